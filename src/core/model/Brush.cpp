/*
 * Keeps a brush as parallel arrays in which entries 0 to cellCount - 1 are in use and no two share
 * a position. Adding appends at the end and removing fills the gap with the last entry, so the
 * order of cells is not stable. Both keep separate counts of collision and ordinary cells and then
 * refresh the bounds and centre.
 */
#include "model/Brush.h"

#include "model/Tileset.h"
#include "model/TilesetRegistry.h"

#include <algorithm>

namespace brixa::model {

int Brush::findCell(int x, int y) const {
    for (int i = 0; i < cellCount; ++i) {
        if (cellX[std::size_t(i)] == x && cellY[std::size_t(i)] == y)
            return i;
    }
    return -1;
}

void AddTilesetCell(Brush& brush, int column, int row, const Tileset& tileset) {
    // Tiles are numbered row by row: with 8 tiles across, column 3 of row 2 is tile 19.
    AddCell(brush, column, row, tileset.tilesAcrossCount() * row + column, false, false, tileset);
}

void AddCell(Brush& brush, int x, int y, int tile, bool hflip, bool vflip, const Tileset& tileset) {
    // A full brush or an occupied position is ignored without notice, so the first cell placed at
    // a position stays until it is removed.
    if (brush.cellCount >= kBrushCapacity || brush.findCell(x, y) >= 0)
        return;
    const std::size_t i = std::size_t(brush.cellCount);
    brush.cellX[i] = x;
    brush.cellY[i] = y;
    brush.cellTile[i] = int16_t(tile);
    brush.cellTileset[i] = tileset.id;
    brush.cellPalette[i] = int16_t(TilePaletteBank(tileset, tile));
    brush.cellHflip[i] = hflip ? 1 : 0;
    brush.cellVflip[i] = vflip ? 1 : 0;
    ++brush.cellCount;
    if (tileset.isCollisionTileset)
        ++brush.collisionCount;
    else
        ++brush.normalCount;
    UpdateBounds(brush);
}

void RemoveCell(Brush& brush, int x, int y, const TilesetRegistry& registry, bool skipBounds) {
    const int found = brush.findCell(x, y);
    if (found < 0)
        return;
    const std::size_t i = std::size_t(found);
    if (const Tileset* tileset = registry.find(brush.cellTileset[i])) {
        if (tileset->isCollisionTileset)
            --brush.collisionCount;
        else
            --brush.normalCount;
    }
    --brush.cellCount;
    const std::size_t last = std::size_t(brush.cellCount);
    // Every parallel array must be copied here, or the moved cell would mix its data with that of
    // the removed one.
    if (i != last) {
        brush.cellX[i] = brush.cellX[last];
        brush.cellY[i] = brush.cellY[last];
        brush.cellTile[i] = brush.cellTile[last];
        brush.cellTileset[i] = brush.cellTileset[last];
        brush.cellPalette[i] = brush.cellPalette[last];
        brush.cellHflip[i] = brush.cellHflip[last];
        brush.cellVflip[i] = brush.cellVflip[last];
    }
    // With skipBounds set, the bounds and centre stay out of date until UpdateBounds runs, which
    // lets several removals share one pass.
    if (!skipBounds)
        UpdateBounds(brush);
}

void UpdateBounds(Brush& brush) {
    // An empty brush resets only its centre; the minimum and maximum keep their earlier values, so
    // test cellCount before using them.
    if (brush.cellCount < 1) {
        brush.centreX = 0;
        brush.centreY = 0;
        return;
    }
    brush.minX = brush.minY = 99999;
    brush.maxX = brush.maxY = -99999;
    // The centre is the average of the cell positions, not the middle of the bounds. Cells at x =
    // -3 and x = 0 give -3 / 2 = -1.
    int64_t sumX = 0;
    int64_t sumY = 0;
    for (std::size_t i = 0; i < std::size_t(brush.cellCount); ++i) {
        brush.minX = std::min(brush.minX, brush.cellX[i]);
        brush.minY = std::min(brush.minY, brush.cellY[i]);
        brush.maxX = std::max(brush.maxX, brush.cellX[i]);
        brush.maxY = std::max(brush.maxY, brush.cellY[i]);
        sumX += brush.cellX[i];
        sumY += brush.cellY[i];
    }
    // Integer division truncates toward zero, as the centre must.
    brush.centreX = int32_t(sumX / brush.cellCount);
    brush.centreY = int32_t(sumY / brush.cellCount);
}

void ClearBrush(Brush& brush) {
    // The array entries stay in place but no longer count, and the bounds and centre are not
    // refreshed here.
    brush.cellCount = 0;
    brush.normalCount = 0;
    brush.collisionCount = 0;
}

} // namespace brixa::model
