/*
 * Works out which map cells a brush covers when stamped at a given cell. BrushFootprint asks
 * CellOffset for each brush cell's offset, drops those a detail shape rejects, and adds the rest
 * to the stamp's position without clipping to a layer.
 */
#include "view/BrushFootprint.h"

#include "base/WholeNumbers.h"

namespace brixa::view {

CellDelta CellOffset(const model::Brush& brush, int i, int column, int row,
                     const BrushPlacement& placement) {
    const int sx = placement.flipH ? -1 : 1;
    const int sy = placement.flipV ? -1 : 1;
    const int x = brush.cellX[std::size_t(i)];
    const int y = brush.cellY[std::size_t(i)];
    // Outside pattern mode, mirroring turns about the brush's centre: a cell 2 right of it lands 2
    // left.
    if (!placement.patternMode)
        return {(x - brush.centreX) * sx, (y - brush.centreY) * sy};
    const int width = brush.maxX - brush.minX + 1;
    const int height = brush.maxY - brush.minY + 1;
    // For a brush 3 wide with minX and centreX 0, anchor 10 and column 11, cell 0 gives -1,
    // wrapped to 2, so it lands on column 13, one repeat from the anchor.
    const int tx =
        base::Wrapped((x - brush.minX) + (placement.patternAnchorX - column) * sx, width);
    const int ty = base::Wrapped((y - brush.minY) + (placement.patternAnchorY - row) * sy, height);
    return {(tx + brush.minX - brush.centreX) * sx, (ty + brush.minY - brush.centreY) * sy};
}

std::vector<FootprintCell> BrushFootprint(const model::Brush& brush, int column, int row,
                                          const BrushPlacement& placement,
                                          const DetailPaintSettings* detailShape) {
    std::vector<FootprintCell> cells;
    cells.reserve(std::size_t(std::max<int>(brush.cellCount, 0)));
    for (int i = 0; i < brush.cellCount; ++i) {
        const CellDelta delta = CellOffset(brush, i, column, row, placement);
        if (detailShape && !detailShape->Passes(delta.dx, delta.dy))
            continue;
        cells.push_back({i, delta.dx, delta.dy, column + delta.dx, row + delta.dy});
    }
    return cells;
}

} // namespace brixa::view
