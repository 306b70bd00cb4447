/*
 * Turns a size typed in some unit into a tile count and a scroll factor, with guards for values
 * that int or float cannot hold.
 */
#include "model/LayerSizeUnit.h"

#include <cmath>
#include <limits>

namespace brixa::model {

namespace {

int truncatedSize(double value) {
    // Converting NaN or an out-of-range double to int is undefined, so these cases are settled
    // before the cast.
    if (std::isnan(value))
        return 0;
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    if (value <= kLow)
        return std::numeric_limits<int>::min();
    if (value >= kHigh)
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(value));
}

// A factor too large for a float becomes an infinity, which no range accepts.
float scrollFactor(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax)
        return std::numeric_limits<float>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace

LayerAxis LayerAxisFromUnit(double value, LayerSizeUnit unit, int primarySize, int screenTiles) {
    switch (unit) {
    case LayerSizeUnit::Parallax: {
        const double span = static_cast<double>(primarySize) - screenTiles;
        // With value 0.5, primary 100 and screen 30, the span is 70 and the size 35 + 30 = 65.
        // Value 1 gives the primary size, value 0 the screen size.
        return {truncatedSize(std::ceil(value * span) + screenTiles), scrollFactor(value)};
    }
    case LayerSizeUnit::Tiles:
        return {truncatedSize(value)};
    case LayerSizeUnit::Screens:
        return {truncatedSize(value * screenTiles)};
    case LayerSizeUnit::Pixels:
        // 20 pixels make 2.5 tiles, truncated to 2.
        return {truncatedSize(value * 0.125)};
    }
    return {};
}

} // namespace brixa::model
