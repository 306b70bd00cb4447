/*
 * Converts 8-bit RGB to a 15-bit colour, with optional saturation and lightness shifts. The
 * channels are cut to 5 bits first, and only a non-zero delta sends them through `toHls`, which
 * yields whole degrees and percents. The shifted values then become two bounds, from which
 * `hueToValue` picks each channel and `toChannel` scales it back to 0..31.
 */
#include "export/PaletteColour.h"

#include <algorithm>

namespace brixa::exporting {

namespace {

// Every intermediate is a float on its own line: results must not depend on
// extended precision or fused operations.
struct Hls {
    int hue = 0;        // degrees, 0..360
    int saturation = 0; // percent, 0..100
    int lightness = 0;  // percent, 0..100
};

// Hue is counted in sixths of a turn, with an offset chosen by the largest and smallest channel,
// then cut to whole degrees. Pure red gives 5 + 1 = 6 sixths, so its hue is 360, not 0. Greys keep
// hue 0 and saturation 0.
Hls toHls(int r5, int g5, int b5) {
    const float scale = 0.032258064f;
    const float r = float(r5) * scale;
    const float g = float(g5) * scale;
    const float b = float(b5) * scale;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float sum = max + min;
    float l = sum / 2.0f;
    float h = 0.0f;
    float s = 0.0f;
    int hue = 0;
    if (l <= 0.0f) {
        l = 0.0f;
    } else {
        const float d = max - min;
        if (d > 0.0f) {
            if (l <= 0.5f) {
                s = d / sum;
            } else {
                const float rest = 2.0f - max;
                const float denominator = rest - min;
                s = d / denominator;
            }
            const float rc = (max - r) / d;
            const float gc = (max - g) / d;
            const float bc = (max - b) / d;
            if (r == max)
                h = (g == min) ? 5.0f + bc : 1.0f - gc;
            else if (g == max)
                h = (b == min) ? 1.0f + rc : 3.0f - bc;
            else
                h = (r == min) ? 3.0f + gc : 5.0f - rc;
            const float sixth = h * (1.0f / 6.0f);
            const float degrees = sixth * 360.0f;
            hue = int(degrees);
        }
    }
    const float saturationPercent = s * 100.0f;
    // The extra 0.01 makes up for truncation here and in `toChannel`: grey 16 gives 52 percent and
    // returns as 16, where 51 percent would return as 15. White passes 100 this way and is
    // clamped.
    const float lightnessShifted = l + 0.01f;
    const float lightnessPercent = lightnessShifted * 100.0f;
    Hls out;
    out.hue = std::clamp(hue, 0, 360);
    out.saturation = std::clamp(int(saturationPercent), 0, 100);
    out.lightness = std::clamp(int(lightnessPercent), 0, 100);
    return out;
}

// Follows one channel round the hue circle: it climbs from m1 to m2 in the first sixth, holds m2
// until one half, falls back by two thirds and then stays at m1. One wrap is enough because
// callers pass a hue of 0 to 1 moved by at most a third.
float hueToValue(float m1, float m2, float t) {
    if (t < 0.0f)
        t += 1.0f;
    else if (t > 1.0f)
        t -= 1.0f;
    const float span = m2 - m1;
    const float t6 = 6.0f * t;
    if (t6 < 1.0f) {
        const float step = span * t6;
        return m1 + step;
    }
    if (2.0f * t < 1.0f)
        return m2;
    if (3.0f * t < 2.0f) {
        const float left = (2.0f / 3.0f) - t;
        const float partial = span * left;
        const float step = partial * 6.0f;
        return m1 + step;
    }
    return m1;
}

int toChannel(float value) {
    const float scaled = value * 31.0f;
    return std::clamp(int(scaled), 0, 31);
}

} // namespace

uint16_t encodePaletteColour(uint8_t red, uint8_t green, uint8_t blue, int saturationDelta,
                             int luminanceDelta) {
    int r = red >> 3;
    int g = green >> 3;
    int b = blue >> 3;
    // Zero deltas must skip the round trip, as whole degrees and percents lose detail: red 31,
    // green 29, blue 0 would come back with green 28.
    if (saturationDelta != 0 || luminanceDelta != 0) {
        Hls hls = toHls(r, g, b);
        hls.saturation = std::clamp(hls.saturation + saturationDelta, 0, 100);
        hls.lightness = std::clamp(hls.lightness + luminanceDelta, 0, 100);
        const float l = float(hls.lightness) * 0.01f;
        if (hls.saturation == 0) {
            r = g = b = toChannel(l);
        } else {
            const float s = float(hls.saturation) * 0.01f;
            float m2;
            // m2 is the largest channel value and m1 the smallest, placed evenly about the
            // lightness: l 0.5 with s 1 gives 1 and 0.
            if (l >= 0.5f) {
                const float sum = l + s;
                const float product = l * s;
                m2 = sum - product;
            } else {
                const float factor = 1.0f + s;
                m2 = l * factor;
            }
            const float twiceL = 2.0f * l;
            const float m1 = twiceL - m2;
            const float t0 = float(hls.hue) * (1.0f / 360.0f);
            const float third = 1.0f / 3.0f;
            r = toChannel(hueToValue(m1, m2, t0 + third));
            g = toChannel(hueToValue(m1, m2, t0));
            b = toChannel(hueToValue(m1, m2, t0 - third));
        }
    }
    return uint16_t(b << 10 | g << 5 | r);
}

} // namespace brixa::exporting
