#pragma once

#include "view/DisplayState.h"
#include "view/DrawList.h"

#include <cstdint>

namespace brixa::view {

// A colour setting with its alpha replaced at the moment of use.
inline Colour ColourWithAlpha(const Rgba& colour, uint8_t alpha) {
    return Colour{float(colour.red) / 255.0f, float(colour.green) / 255.0f,
                  float(colour.blue) / 255.0f, float(alpha) / 255.0f};
}

// A translucency setting 0..15 as a drawing alpha.
inline float AlphaFromSetting(uint8_t value) {
    return float(value) * 0.06666f;
}

} // namespace brixa::view
