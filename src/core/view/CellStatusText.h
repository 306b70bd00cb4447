#pragma once

#include "model/MapLayer.h"
#include "model/MapProject.h"
#include "model/TilesetRegistry.h"

#include <string>

namespace brixa::view {

// The status bar's text for a tile under the pointer on the tile page: the
// tileset's name, the tile's index in decimal and hexadecimal and its palette
// bank, e.g. " grass: tile 37 (0x25), bank 2".
std::string TileStatusText(const model::Tileset& tileset, int tile);

// The status bar's text for a cell under the pointer on the map page: its
// position, then, inside the layer, its layer, tileset and tile, e.g.
// " (12, 5)  ground: grass tile 37 (0x25)".
std::string MapCellStatusText(const model::MapLayer& layer, const model::CellCoord& cell,
                              const model::TilesetRegistry& registry);

} // namespace brixa::view
