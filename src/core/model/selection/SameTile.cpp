/*
 * Finds the cells of a layer that match a given one, either over the whole grid or by spreading
 * out from a start cell. Both searches use SameTile(), which looks at tile, tileset and flips, so
 * cells that differ only in palette or flags still match. Each result has the layer's own grid
 * size, as unite() and subtract() need.
 */
#include "model/selection/SameTile.h"

#include "model/MapProject.h"

#include <vector>

namespace brixa::model {

bool SameTile(const TileCell& a, const TileCell& b, bool ignoreFlips) {
    constexpr uint8_t flips = kAttrHFlip | kAttrVFlip;
    return a.tile == b.tile && a.tileset == b.tileset &&
           (ignoreFlips || (a.attributes & flips) == (b.attributes & flips));
}

CellSelection CellsWithTile(const MapLayer& layer, const TileCell& tile, bool ignoreFlips) {
    CellSelection cells(layer.width, layer.height);
    if (!layer.cells)
        return cells;
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x)
            if (SameTile(CellAt(layer, x, y), tile, ignoreFlips))
                cells.set(x, y, true);
    return cells;
}

CellSelection SameTileCells(const MapLayer& layer, int x, int y, bool connected) {
    if (!layer.cells || x < 0 || y < 0 || x >= layer.width || y >= layer.height)
        return CellSelection(layer.width, layer.height);
    const TileCell seed = CellAt(layer, x, y);
    if (!connected)
        return CellsWithTile(layer, seed, false);
    CellSelection cells(layer.width, layer.height);
    std::vector<CellCoord> pending{{x, y}};
    cells.set(x, y, true);
    while (!pending.empty()) {
        // Taken by value, since pop_back() destroys the element.
        const CellCoord at = pending.back();
        pending.pop_back();
        const CellCoord sides[] = {
            {at.x - 1, at.y}, {at.x + 1, at.y}, {at.x, at.y - 1}, {at.x, at.y + 1}};
        for (const CellCoord& next : sides) {
            if (next.x < 0 || next.y < 0 || next.x >= layer.width || next.y >= layer.height ||
                cells.contains(next.x, next.y) ||
                !SameTile(CellAt(layer, next.x, next.y), seed, false))
                continue;
            // Cells are marked when they are queued, not when they are taken off, so each enters
            // `pending` at most once and the loop ends.
            cells.set(next.x, next.y, true);
            pending.push_back(next);
        }
    }
    return cells;
}

} // namespace brixa::model
