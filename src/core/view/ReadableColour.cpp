#include "view/ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace brixa::view {

namespace {

constexpr double kReadable = 4.5;

double linear(float channel) {
    const double c = std::clamp(double(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Colour& colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

} // namespace

double ContrastRatio(const Colour& a, const Colour& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Colour ReadableTextColour(const Colour& background) {
    const Colour candidates[] = {
        {0.0f, 0.2f, 1.0f, 1.0f},   // the hint's own blue
        {0.55f, 0.67f, 1.0f, 1.0f}, // light blue, for dark backgrounds
        {0.0f, 0.1f, 0.55f, 1.0f},  // deep blue, for light ones
    };
    for (const Colour& candidate : candidates)
        if (ContrastRatio(candidate, background) >= kReadable)
            return candidate;
    // One of the two always reaches 4.5:1 against any colour.
    const Colour white{1.0f, 1.0f, 1.0f, 1.0f};
    const Colour black{0.0f, 0.0f, 0.0f, 1.0f};
    return ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
}

} // namespace brixa::view
