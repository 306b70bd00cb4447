#pragma once

// The text forms the TMX and TMJ writers share.

#include "io/tiled/TiledMap.h"
#include "io/tiled/TiledWriting.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io::tiled {

// CSV as Tiled writes it into <data>: a line break, then one row of `width`
// GIDs a line, each row but the last ending in a comma, then a line break.
std::string CsvCells(const std::vector<uint32_t>& gids, int width);

// Base64 of the zlib stream (at the fastest level: maps are large and
// compress well even so) of the words, little-endian: a layer's cells,
// or any list of numbers that DecodeCells("base64", "zlib", ...) reads back.
std::string ZlibBase64Words(const uint32_t* words, std::size_t count);

// The text of each tile layer's cells in that encoding (CSV as CsvCells
// writes it), in the order of the map's layers, an empty text for each
// object layer. The layers are encoded at the same time, one task each.
std::vector<std::string> LayerDataTexts(const TiledMap& map, CellEncoding encoding);

// The shortest text that reads back as the same double ("0.5", "8").
std::string NumberText(double value);

// "#rrggbb".
std::string ColourText(const std::array<uint8_t, 3>& colour);

// The ids a map's "nextlayerid" and "nextobjectid" give: one past the
// largest in use.
int NextLayerId(const TiledMap& map);
int NextObjectId(const TiledMap& map);

// The format version the writers put in their files.
inline constexpr const char* kTiledFormatVersion = "1.8";

} // namespace brixa::io::tiled
