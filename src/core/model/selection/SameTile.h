#pragma once

#include "model/MapLayer.h"
#include "model/selection/CellSelection.h"

namespace brixa::model {

// Whether two cells show the same tile of the same page; flips count
// unless `ignoreFlips`.
bool SameTile(const TileCell& a, const TileCell& b, bool ignoreFlips);

// The cells of the layer with the tile, page and flips of the cell at
// (x, y): every such cell, or with `connected` only those joined to it
// side by side. Empty outside the layer.
CellSelection SameTileCells(const MapLayer& layer, int x, int y, bool connected);

// Every cell of the layer that shows `tile`.
CellSelection CellsWithTile(const MapLayer& layer, const TileCell& tile, bool ignoreFlips);

} // namespace brixa::model
