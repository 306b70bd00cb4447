#pragma once

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "io/MapFileFormat.h"
#include "io/MapLayerRecord.h"
#include "model/Tileset.h"

#include <memory>
#include <string>

namespace brixa::io {

inline constexpr const char* kTilesetsAllocationFailedText =
    "Tilesets allocation failed.\n\nThe application will continue, but you may not be able to "
    "load any additional textures.";

// Reads one tileset record with its collision set and pixels. Lengths and
// sizes are checked against what is left before anything is allocated; a
// record is either read completely or not at all. The tile metrics are
// computed from the image size, not taken from the file. `number` is the
// 1-based position of the record, for messages.
BlockReadResult ReadTilesetRecord(base::ByteReader& reader, PixelFormat format, int number,
                                  std::unique_ptr<model::Tileset>& out, std::string& message);

// Writes a tileset record with pixel data format 2.
void WriteTilesetRecord(base::ByteWriter& writer, const model::Tileset& tileset);

// Bytes WriteTilesetRecord adds for the tileset.
std::size_t TilesetRecordSize(const model::Tileset& tileset);

} // namespace brixa::io
