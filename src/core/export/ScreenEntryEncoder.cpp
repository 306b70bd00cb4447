/*
 * Builds the lookup tables from which `encode` assembles a screen entry. The constructor first
 * gives each usable tile and palette key a default, then overwrites those the reduction numbered.
 * Offsets are applied here, once, so `encode` only flips and joins bits.
 */
#include "export/ScreenEntryEncoder.h"

namespace brixa::exporting {

namespace {

// The sum wraps at 10 bits: offset 1000 plus tile 30 is 1030, stored as 6. The flip code lands in
// bits 10 and 11, where `encode` can XOR the cell's own flips.
uint16_t tileBits(int tileIndexOffset, int32_t number, FlipCode flip) {
    return uint16_t((unsigned(tileIndexOffset + number) & 0x3FFu) | unsigned(flip & 3u) << 10);
}

uint16_t paletteBits(int paletteBankOffset, int32_t number) {
    return uint16_t((unsigned(paletteBankOffset + number) & 0xFu) << 12);
}

} // namespace

ScreenEntryEncoder::ScreenEntryEncoder(const ExportReduction& reduction,
                                       const model::TilesetRegistry& registry, int group,
                                       int paletteBankOffset, int tileIndexOffset) {
    // Tilesets that are missing or have no image or tiles keep an empty list, which is how
    // `encode` recognises their cells and fails.
    for (int id = 1; id <= model::kMaxTilesetId; ++id) {
        const model::Tileset* tileset = registry.findByCellId(uint8_t(id));
        if (tileset && !tileset->image.empty() && tileset->tileCount > 0)
            tiles_[std::size_t(id)].assign(std::size_t(tileset->tileCount),
                                           tileBits(tileIndexOffset, 0, kFlipNone));
    }
    // Keys hold id << 22 plus the tile index; the reduction only holds indices
    // inside their tileset.
    for (const auto& [key, match] : reduction.group(group).tileMatch) {
        const uint32_t id = uint32_t(key) >> 22;
        const uint32_t tile = uint32_t(key) & 0x3FFFFFu;
        if (id < tiles_.size() && tile < tiles_[id].size())
            tiles_[id][tile] = tileBits(tileIndexOffset, match.number, match.flip);
    }
    // Keys the reduction never numbered fall back to palette 0 plus the offset.
    palettes_.fill(paletteBits(paletteBankOffset, 0));
    for (const auto& [key, number] : reduction.paletteNumber) {
        if (key >= 0 && std::size_t(key) < palettes_.size())
            palettes_[std::size_t(key)] = paletteBits(paletteBankOffset, number);
    }
}

} // namespace brixa::exporting
