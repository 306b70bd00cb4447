#pragma once

// Reading Tiled's files: maps as TMX (XML) or TMJ (JSON), and the TSX or
// TSJ tilesets they name, whichever format each file has.

#include "io/tiled/TiledMap.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace brixa::io::tiled {

// Reads the map at `path` and every external tileset it names (paths
// relative to the map). The format follows the content: a TMX file starts
// with '<', a TMJ file with '{'. False with `message` (naming the file and
// what is wrong) for anything that cannot be read; `map` is then left as it was.
bool ReadTiledMap(const std::string& path, TiledMap& map, std::string& message);

// The same for bytes already read; `path` names the file and is where
// relative paths start.
bool ParseTmx(const uint8_t* data, std::size_t size, const std::string& path, TiledMap& map,
              std::string& message);
bool ParseTmj(const uint8_t* data, std::size_t size, const std::string& path, TiledMap& map,
              std::string& message);
bool ParseTsx(const uint8_t* data, std::size_t size, const std::string& path, Tileset& tileset,
              std::string& message);
bool ParseTsj(const uint8_t* data, std::size_t size, const std::string& path, Tileset& tileset,
              std::string& message);

// An external tileset `source` named by the map at `mapPath`.
bool ReadExternalTileset(const std::string& mapPath, const std::string& source, Tileset& tileset,
                         std::string& message);

} // namespace brixa::io::tiled
