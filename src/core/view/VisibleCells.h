#pragma once

#include "model/MapLayer.h"

namespace brixa::view {

// The cells of a layer that lie inside the view, as half-open column and row
// ranges; empty ranges when the layer is out of sight.
struct CellRange {
    int firstColumn = 0;
    int endColumn = 0;
    int firstRow = 0;
    int endRow = 0;

    bool empty() const { return firstColumn >= endColumn || firstRow >= endRow; }
};

// Where a layer sits on the map page and what of it the view shows: the
// tile side in view pixels, the parallax offset, the frame origin and the
// view size.
struct LayerPlacement {
    float tileSize = 16.0f;
    float offsetX = 0.0f; // scroll x parallax
    float offsetY = 0.0f;
    int originX = 0;
    int originY = 0;
    int viewWidth = 0;
    int viewHeight = 0;
};

CellRange VisibleCells(const model::MapLayer& layer, const LayerPlacement& placement);

} // namespace brixa::view
