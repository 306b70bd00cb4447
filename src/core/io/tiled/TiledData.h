#pragma once

// Steps the TMX and TMJ readers share: a layer's cells from their encoded
// text, colours, sizes within bounds, paths relative to the file.

#include "io/tiled/TiledMap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixa::io::tiled {

// The most cells a layer or chunk may have: a side of the console's largest
// streamed maps and then some, far below what would exhaust memory.
inline constexpr int64_t kMaxLayerCells = int64_t(1) << 26;
inline constexpr int kMaxLayerSide = 65535;

// `cells` GIDs from a <data> text or a TMJ "data" string: "csv" (decimal
// numbers separated by commas and blanks) or "base64" (little-endian 32-bit
// words, optionally "zlib", "gzip" or "zstd" compressed). False with
// `message` when the text cannot be read or holds another number of cells.
bool DecodeCells(std::string_view encoding, std::string_view compression, std::string_view text,
                 std::size_t cells, std::vector<uint32_t>& gids, std::string& message);

// A layer's encoded cells, decoded once the whole file has been read.
struct PendingCells {
    std::size_t layer = 0; // its index in the map's layers
    std::string_view encoding;
    std::string_view compression;
    std::string_view text; // valid while the parsed file lives
    std::size_t cells = 0;
};

// Decodes every layer's cells into its GIDs, each layer in a task of its
// own. False with the message of the first layer (in order) that fails.
bool DecodePendingCells(const std::vector<PendingCells>& pending, TiledMap& map,
                        std::string& message);

// "#rrggbb", "rrggbb" or "#aarrggbb" (the alpha dropped).
std::optional<std::array<uint8_t, 3>> ParseColour(std::string_view text);

// A size read from a file, checked: each side 1 .. kMaxLayerSide and the
// area at most kMaxLayerCells. `what` names it in the message.
bool CheckArea(int64_t width, int64_t height, const std::string& what, std::string& message);

// `path` as seen from the folder of `file` (kept as it is when absolute).
std::string RelativeTo(const std::string& file, const std::string& path);

// Copies `chunk` (width x height GIDs whose top-left cell is (x, y) in map
// tiles) into the layer, whose cells start at (layer.originX, layer.originY).
void PlaceChunk(Layer& layer, int x, int y, int width, int height,
                const std::vector<uint32_t>& chunk);

// Group layers pass on their offsets, opacity, visibility, lock and parallax.
struct GroupState {
    bool visible = true;
    bool locked = false;
    double opacity = 1.0;
    double offsetX = 0;
    double offsetY = 0;
    double parallaxX = 1.0;
    double parallaxY = 1.0;
};
GroupState Within(const GroupState& group, const Layer& layer);
void ApplyGroup(const GroupState& group, Layer& layer);

// Checks what the readers need of a tileset: a tile size, a count, a page.
bool CheckTileset(const Tileset& tileset, std::string& message);

} // namespace brixa::io::tiled
