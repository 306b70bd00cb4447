#pragma once

#include "view/DrawList.h"

#include <optional>

namespace brixa::view {

// The view pixels an op may touch, for a projection whose view corner is
// (left, top): the bounds of its corners, grown by what line ends and widths
// may reach beyond them. Null for ops whose extent is not known from their
// geometry (text, pictures, state changes).
std::optional<PixelRect> ExtentInView(const DrawOp& op, float left, float top);

} // namespace brixa::view
