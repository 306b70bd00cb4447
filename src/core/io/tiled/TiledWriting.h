#pragma once

// Writing Tiled's files: maps as TMX (XML) or TMJ (JSON), and the TSX or
// TSJ tilesets they name. What ReadTiledMap reads of a written map is the
// map that was written.

#include "io/tiled/TiledMap.h"

#include <optional>
#include <string>

namespace brixa::io::tiled {

enum class MapFormat { Tmx, Tmj };

// How a tile layer's cells are written: CSV, or base64 of the zlib stream of
// their little-endian 32-bit GIDs.
enum class CellEncoding { Csv, Zlib };

// The format a file's extension names: .tmx, or .tmj (also .json); nothing
// for any other.
std::optional<MapFormat> MapFormatOf(const std::string& path);

// False with `message` when the extension of a map's path names no format.
bool CheckTiledMapPath(const std::string& path, std::string& message);

// The text of a fixed-size map (every tile layer starting at cell 0, 0).
// Tilesets with a source are only named; WriteTiledMap writes their files.
std::string EncodeTmx(const TiledMap& map, CellEncoding encoding);
std::string EncodeTmj(const TiledMap& map, CellEncoding encoding);
// The text of a tileset file.
std::string EncodeTsx(const Tileset& tileset);
std::string EncodeTsj(const Tileset& tileset);

// Writes the map at `path` in the format its extension names, after every
// external tileset at its source (relative to the map, .tsx or .tsj), each
// file atomically. False with `message` (naming the file) when a file cannot
// be written, an extension names no format or the map is infinite.
bool WriteTiledMap(const std::string& path, const TiledMap& map, CellEncoding encoding,
                   std::string& message);

// The steps of WriteTiledMap, for a caller that does other work between
// them: the map's text in the format `path` names (checked before); the
// external tilesets' files; a text written atomically.
std::string EncodeTiledMap(const std::string& path, const TiledMap& map, CellEncoding encoding);
bool WriteTilesetFiles(const std::string& path, const TiledMap& map, std::string& message);
bool WriteTextFile(const std::string& path, const std::string& text, std::string& message);

} // namespace brixa::io::tiled
