#pragma once

#include "model/Brush.h"
#include "view/DetailShapes.h"

#include <algorithm>
#include <vector>

namespace brixa::view {

// How a brush is laid on the map: mirrored as a whole, and, in pattern mode,
// repeated every brush width and height from an anchor cell.
struct BrushPlacement {
    bool flipH = false;
    bool flipV = false;
    bool patternMode = false;
    int patternAnchorX = 0; // cells of the active layer
    int patternAnchorY = 0;
};

struct CellDelta {
    int dx = 0;
    int dy = 0;
};

// Where brush cell i lands relative to (column, row), the cell under the mouse.
CellDelta CellOffset(const model::Brush& brush, int i, int column, int row,
                     const BrushPlacement& placement);

// One brush cell as it lands on the map.
struct FootprintCell {
    int index = 0; // brush cell
    int dx = 0;
    int dy = 0;
    int column = 0; // column + dx, which may lie outside the layer
    int row = 0;
};

// The cells a stamp of the brush at (column, row) covers, in brush order;
// with a detail shape only those whose offset passes it. The preview and the
// paint both use this, so what is shown is what is painted.
std::vector<FootprintCell> BrushFootprint(const model::Brush& brush, int column, int row,
                                          const BrushPlacement& placement,
                                          const DetailPaintSettings* detailShape);

} // namespace brixa::view
