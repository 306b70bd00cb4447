#pragma once

#include "io/MapFileFormat.h"
#include "model/MapProject.h"
#include "model/TilesetRegistry.h"

#include <cstdint>
#include <vector>

namespace brixa::io {

// The whole file in the version 7 layout: header, the layers in the given
// order (bottom first), then the tilesets in the given order.
std::vector<uint8_t> EncodeMapFile(const MapFileHeader& header,
                                   const std::vector<const model::MapLayer*>& layers,
                                   const std::vector<const model::Tileset*>& tilesets);

// The project's layers from the bottom up and every registered tileset in
// identifier order, the collision tileset included.
std::vector<uint8_t> EncodeMapFile(const model::MapProject& project,
                                   const model::TilesetRegistry& registry);

} // namespace brixa::io
