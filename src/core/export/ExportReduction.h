#pragma once

#include "export/PaletteColour.h"
#include "model/MapLayer.h"
#include "model/TileCell.h"
#include "model/TilesetRegistry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace brixa::exporting {

// tileset id x 16 + palette bank.
using PaletteKey = int32_t;
// tileset id x 4194304 (id << 22) + tile index taken as a signed 16-bit value.
using TileKey = int32_t;

inline constexpr int kPaletteColours = 16;
inline constexpr int kTileRows = 8;
inline constexpr int kMaxPalettes = 16;
inline constexpr int kMaxTiles = 1024;
inline constexpr int kMaxGroup2Tiles = 768;

// How a map tile relates to its unique tile.
using FlipCode = uint8_t;
inline constexpr FlipCode kFlipNone = 0;
inline constexpr FlipCode kFlipHorizontal = 1;
inline constexpr FlipCode kFlipVertical = 2;
inline constexpr FlipCode kFlipBoth = 3;

// The tileset id a cell names (its 8-bit field read as signed).
inline int cellTilesetId(const model::TileCell& cell) {
    return int(int8_t(cell.tileset));
}
// The cell's palette bank; only the low 4 bits exist on the hardware.
inline int cellBank(const model::TileCell& cell) {
    return cell.palette & 0x0F;
}

inline PaletteKey makePaletteKey(int tilesetId, int bank) {
    return tilesetId * 16 + bank;
}
inline PaletteKey cellPaletteKey(const model::TileCell& cell) {
    return makePaletteKey(cellTilesetId(cell), cellBank(cell));
}
inline int paletteKeyTileset(PaletteKey key) {
    return key >> 4;
}
inline int paletteKeyBank(PaletteKey key) {
    return key & 0x0F;
}

inline TileKey makeTileKey(int tilesetId, int tile) {
    return TileKey(uint32_t(tilesetId) * 4194304u + uint32_t(int32_t(int16_t(tile))));
}
inline TileKey cellTileKey(const model::TileCell& cell) {
    return makeTileKey(cellTilesetId(cell), cell.tile);
}

// Tile group of a tile layer: 1, or 2 when its tileGroup2 flag is set.
inline int tileGroupOf(const model::MapLayer& layer) {
    return layer.tileGroup2 ? 2 : 1;
}

// One reduced tile. rows[y] holds row y (top first) with pixel x in bits
// 4x..4x+3 (its low 4 bits): the GBA 4-bit tile layout, written as two 16-bit
// halves, low half first. mirrored holds the same rows with the pixels reversed.
struct UniqueTile {
    uint32_t checksum = 0; // sum of the low 4 bits of the 64 pixels
    std::array<uint32_t, kTileRows> rows = {};
    std::array<uint32_t, kTileRows> mirrored = {};
    friend bool operator==(const UniqueTile&, const UniqueTile&) = default;
};

// Where a map tile went: its unique tile number within the group and the flip
// that turns the unique tile into it.
struct TileMatch {
    int32_t number = 0;
    FlipCode flip = kFlipNone;
    friend bool operator==(const TileMatch&, const TileMatch&) = default;
};

// The reduction of one tile group.
struct TileGroupReduction {
    std::vector<UniqueTile> uniqueTiles; // position = unique tile number
    std::unordered_map<TileKey, TileMatch> tileMatch;

    int tileCount() const { return int(uniqueTiles.size()); }
};

// The unique palettes and tiles of a map, built fresh for one export and
// discarded afterwards. Groups are numbered 1 and 2.
struct ExportReduction {
    std::vector<PaletteKey> uniquePalettes; // position = unique palette number
    std::unordered_map<PaletteKey, int32_t> paletteNumber;
    std::array<TileGroupReduction, 2> tileGroups;
    int paletteErrorCount = 0;
    int tileErrorCount = 0;
    bool groupingUsed = false;

    int paletteCount() const { return int(uniquePalettes.size()); }
    TileGroupReduction& group(int g) { return tileGroups[g == 2 ? 1 : 0]; }
    const TileGroupReduction& group(int g) const { return tileGroups[g == 2 ? 1 : 0]; }
    int tileCount(int g) const { return group(g).tileCount(); }

    // Lookups that give 0 for a key the reduction never met.
    int32_t tileNumber(int g, TileKey key) const;
    FlipCode tileFlip(int g, TileKey key) const;
    int32_t paletteNumberOf(PaletteKey key) const;
};

// The 16 encoded colours of a unique palette; nothing when its tileset can no
// longer be found.
std::optional<std::array<uint16_t, kPaletteColours>>
encodePalette(const model::TilesetRegistry& registry, PaletteKey key, int saturationDelta,
              int luminanceDelta);

} // namespace brixa::exporting
