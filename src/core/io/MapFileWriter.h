#pragma once

#include "base/ByteWriter.h"
#include "io/FileBytes.h"
#include "io/MapFileFormat.h"
#include "model/MapProject.h"
#include "model/TilesetRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// The file's header, up to and with the layer count, under the first line of `version`.
void WriteMapFileHeader(base::ByteWriter& out, const MapFileHeader& header, int32_t layerCount,
                        int version);

// The whole file in the layout of MapVersionFor(layers): header, the layers in the given
// order (bottom first), then the tilesets in the given order.
void WriteMapFile(base::ByteWriter& out, const MapFileHeader& header,
                  const std::vector<const model::MapLayer*>& layers,
                  const std::vector<const model::Tileset*>& tilesets,
                  const std::vector<model::KeptProperty>& kept = {});

// The project's layers from the bottom up and every registered tileset in
// identifier order, the collision tileset included.
void WriteMapFile(base::ByteWriter& out, const model::MapProject& project,
                  const model::TilesetRegistry& registry);

// The same bytes in memory, for tests and snapshots.
std::vector<uint8_t> EncodeMapFile(const MapFileHeader& header,
                                   const std::vector<const model::MapLayer*>& layers,
                                   const std::vector<const model::Tileset*>& tilesets,
                                   const std::vector<model::KeptProperty>& kept = {});
std::vector<uint8_t> EncodeMapFile(const model::MapProject& project,
                                   const model::TilesetRegistry& registry);

// Saves the project at `path` with WriteFileAtomically, streamed: the map is
// never held a second time in memory.
bool SaveMapFile(const std::string& path, const model::MapProject& project,
                 const model::TilesetRegistry& registry, std::string& message,
                 AtomicWriteFailure* failure = nullptr);

} // namespace brixa::io
