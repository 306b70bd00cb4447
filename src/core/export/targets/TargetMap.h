#pragma once

#include "export/ExportReduction.h"
#include "export/targets/MapLayout.h"
#include "model/Workspace.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::exporting {

inline constexpr int kPaletteEntries = kMaxPalettes * kPaletteColours; // 256

// One tile layer as screen entries (tile bits 0-9, flips 10-11, bank 12-15).
struct TargetLayer {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint16_t> entries; // row-major

    // The entries in `layout`, padding entries 0.
    std::vector<uint16_t> inLayout(MapLayout layout) const;
};

// What every export target writes from: the map's reduction, its palettes
// encoded and its tile layers as screen entries.
struct TargetMap {
    std::string mapPath;
    std::string mapName; // the map file's name without its extension
    bool reduced = true; // repeated and flipped tiles merged, banks shared
    int paletteCount = 0;
    std::array<uint16_t, kPaletteEntries> palette = {}; // BGR555; banks past the count are 0
    std::vector<UniqueTile> tiles;                      // position = tile number
    std::vector<TargetLayer> layers;                    // the tile layers, bottom first

    // The palette as 8-bit red, green, blue (each 5-bit channel c as c * 8 + c / 4),
    // which converts back to the same colours.
    std::array<uint8_t, kPaletteEntries * 3> rgbPalette() const;
    // Largest layer side in cells.
    int widestLayer() const;
    int tallestLayer() const;
};

// Pixel (x, y) of a reduced tile: its colour 0..15.
inline int tilePixel(const UniqueTile& tile, int x, int y) {
    return int(tile.rows[std::size_t(y)] >> (4 * x)) & 0x0F;
}

// Row y of a reduced tile as 8 one-byte colours (the byte at bits 8x..8x+7
// is pixel x), the tile flipped as a screen entry's bits 10 and 11 say.
uint64_t tileRowBytes(const UniqueTile& tile, int y, bool horizontal, bool vertical);

// The rows of every tile in every flip, looked up by screen entry: the
// pictures of whole layers are drawn from it a cell row at a time.
class TileRowTable {
public:
    explicit TileRowTable(const std::vector<UniqueTile>& tiles);
    // Row y of the cell of `entry`, its bank in the high nibble of each byte.
    uint64_t row(uint16_t entry, int y) const {
        const std::size_t tile = std::min<std::size_t>(entry & 0x3FFu, tileCount_ - 1);
        const std::size_t flip = (entry >> 10) & 3u;
        return rows_[(tile * 4 + flip) * kTileRows + std::size_t(y)] |
               (uint64_t(entry >> 12) * 0x1010101010101010ull);
    }

private:
    std::size_t tileCount_;
    std::vector<uint64_t> rows_;
};

// The files of the tile pages the workspace's map names, in identifier order:
// those that exist (the map holds the pages' pixels, so a page whose file is
// gone is no input of the export).
std::vector<std::string> PageFilesOf(const model::Workspace& workspace);

// Reduces the workspace's map for the targets. False with `refusal` when a
// target cannot hold it: no tile page, tile group 2, more than 16 palettes or
// 1024 tiles, or cells that draw no tile.
bool BuildTargetMap(const model::Workspace& workspace, int saturationDelta, int luminanceDelta,
                    TargetMap& out, std::string& refusal);

} // namespace brixa::exporting
