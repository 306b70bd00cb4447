#pragma once

#include "model/MapLayer.h"
#include "model/Tileset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// The .cll file read beside an image: the directory (blanks at either end
// removed, backslashes turned into slashes), the file name without its
// extension and ".cll"; letter case kept. "Maps/Tiles.bmp" -> "Maps/Tiles.cll".
std::string CollisionSetReadPath(const std::string& imagePath);
// The .cll file written: the file name lowercased, then every ".bmp" (or,
// failing that, every ".pcx", or every ".png") in it replaced by ".cll", else
// ".cll" appended.
// The folders keep their case: on a case-sensitive file system a lowercased
// folder is another folder. "Maps/Tiles.bmp" -> "Maps/tiles.cll".
std::string CollisionSetWritePath(const std::string& imagePath);

// Fills tileset.collisionSet from the .cll beside tileset.path when its size
// in tiles matches the image; silent on every failure (a missing, short or
// mismatched file loads nothing and leaves the tileset as it was).
bool LoadCollisionSet(model::Tileset& tileset);

// The bytes of a .cll: int32 width and height in tiles, then one value per tile.
std::vector<uint8_t> EncodeCollisionSet(int32_t widthInTiles, int32_t heightInTiles,
                                        const uint8_t* values);

// Writes a .cll to `path` (replacing it only once all is written); false
// with `message` when it cannot be written.
bool WriteCollisionSet(const std::string& path, int32_t widthInTiles, int32_t heightInTiles,
                       const std::vector<uint8_t>& values, std::string& message);
// The tileset's collision set, tiles across x tiles down.
bool WriteCollisionSet(const model::Tileset& tileset, const std::string& path,
                       std::string& message);
// A collision layer: the low 8 bits of every cell's tile, row by row.
bool WriteCollisionSet(const model::MapLayer& layer, const std::string& path, std::string& message);

} // namespace brixa::io
