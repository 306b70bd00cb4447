#include "view/VisibleCells.h"

#include <algorithm>
#include <cmath>

namespace brixa::view {

namespace {

// One axis: the first cell whose far edge passes the view's near edge, and
// the end after the last cell whose near edge is short of the view's far edge.
void visibleSpan(int cells, float tileSize, float offset, int origin, int viewSize, int& first,
                 int& end) {
    first = offset > float(origin) ? int(std::trunc((offset - float(origin)) / tileSize)) : 0;
    end = cells;
    const float overhang = (float(cells) * tileSize - offset) - float(viewSize - origin);
    if (overhang > 0.0f)
        end = int(std::trunc(std::ceil(float(cells) - overhang / tileSize)));
    first = std::clamp(first, 0, cells);
    end = std::clamp(end, first, cells);
}

} // namespace

CellRange VisibleCells(const model::MapLayer& layer, const LayerPlacement& placement) {
    CellRange range;
    if (placement.tileSize <= 0.0f)
        return range;
    visibleSpan(layer.width, placement.tileSize, placement.offsetX, placement.originX,
                placement.viewWidth, range.firstColumn, range.endColumn);
    visibleSpan(layer.height, placement.tileSize, placement.offsetY, placement.originY,
                placement.viewHeight, range.firstRow, range.endRow);
    return range;
}

} // namespace brixa::view
