#pragma once

#include "model/Brush.h"
#include "view/DrawList.h"

namespace brixa::view {

// The outline of the union of a brush's cells: the cell edges that no
// neighbouring cell shares, each cell 8 x scale pixels, shifted by the offset.
// Lines are 2 pixels wide from scale 2 on. Nothing for a missing or empty brush.
void DrawCellOutline(DrawList& list, const model::Brush* brush, float scale, float offsetX,
                     float offsetY, const Colour& colour);

} // namespace brixa::view
