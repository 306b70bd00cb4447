#pragma once

#include <cstdint>

namespace brixa::model {

// A parallax factor as the console holds it: factor x 65536, truncated
// toward zero and held to the 32-bit range (NaN gives 0).
int32_t ParallaxFixed(float factor);

// How far a layer with the given factor has moved when the view has moved
// `scroll` pixels: scroll x ParallaxFixed(factor) / 65536, rounded down, in
// whole numbers, as the console works it out. Every drawing of a layer and
// every look-up of the cell under a point places the layer by this one rule.
int32_t ParallaxOffset(int32_t scroll, float factor);

} // namespace brixa::model
