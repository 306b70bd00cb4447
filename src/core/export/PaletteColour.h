#pragma once

#include <cstdint>

namespace brixa::exporting {

// A GBA 15-bit colour (blue << 10 | green << 5 | red) from an 8-bit RGB colour.
// With both deltas 0 the channels are simply cut to 5 bits; otherwise the
// colour goes through HLS, the saturation and luminance percentages are moved
// by the deltas, and it comes back. Every step runs in single precision so the
// result is the same on every machine.
uint16_t encodePaletteColour(uint8_t red, uint8_t green, uint8_t blue, int saturationDelta,
                             int luminanceDelta);

} // namespace brixa::exporting
