#pragma once

#include "model/Workspace.h"

#include <cstddef>
#include <cstdint>

namespace brixa::view {

// What a fill writes into each cell it reaches.
struct FillTile {
    uint8_t tileset = 0; // low 8 bits of the tileset identifier
    uint16_t tile = 0;
    uint8_t palette = 0;
    bool hflip = false; // not used on a collision layer
    bool vflip = false;
};

// Fills the region of `layer` around (column, row): every cell reachable
// through up, down, left and right neighbours that match the start cell,
// that is hold its tileset, tile and palette, or, when the start tile is a
// blank tile of a registered tileset, any blank tile of a registered tileset.
// On a collision layer a neighbour must also carry the start cell's flags;
// there the palette becomes 0 and the flips are kept. The whole region is one
// undo group on the workspace's history, however large; the project is
// marked modified. Nothing happens outside the layer or when the start cell
// already holds the replacement's tileset, tile and palette. Returns the
// number of cells written.
std::size_t FloodFill(model::Workspace& workspace, model::MapLayer& layer, int column, int row,
                      const FillTile& replacement);

} // namespace brixa::view
