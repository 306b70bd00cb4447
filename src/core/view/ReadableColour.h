#pragma once

#include "view/DrawList.h"

namespace brixa::view {

// Contrast of two colours as the accessibility guidelines measure it, from
// 1 (the same) to 21 (black on white). Alpha is not looked at.
double ContrastRatio(const Colour& a, const Colour& b);

// The colour to write text in over `background` so that it is readable
// (contrast at least 4.5:1): the program's blue where it stands out, a light
// or a deep blue where that is better, and white or black when no blue does.
Colour ReadableTextColour(const Colour& background);

} // namespace brixa::view
