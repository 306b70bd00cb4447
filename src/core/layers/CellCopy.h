#pragma once

#include "model/TileCell.h"

namespace brixa::layers {

// What layer operations move between cells: tile, tileset, palette, flags and
// the flip and preview bits. The other attribute bits belong to the target.
inline void CopyCellContent(model::TileCell& to, const model::TileCell& from) {
    to.tile = from.tile;
    to.tileset = from.tileset;
    to.palette = from.palette;
    to.flags = from.flags;
    to.attributes = uint8_t((to.attributes & ~model::kAttrOwnedBits) |
                            (from.attributes & model::kAttrOwnedBits));
}

// Empties a cell the same way: its owned attribute bits are cleared.
inline void ClearCellContent(model::TileCell& cell) {
    cell.tile = 0;
    cell.tileset = 0;
    cell.palette = 0;
    cell.flags = 0;
    cell.attributes = uint8_t(cell.attributes & ~model::kAttrOwnedBits);
}

} // namespace brixa::layers
