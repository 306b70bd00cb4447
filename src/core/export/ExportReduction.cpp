#include "export/ExportReduction.h"

namespace brixa::exporting {

int32_t ExportReduction::tileNumber(int g, TileKey key) const {
    const auto& matches = group(g).tileMatch;
    auto it = matches.find(key);
    return it == matches.end() ? 0 : it->second.number;
}

FlipCode ExportReduction::tileFlip(int g, TileKey key) const {
    const auto& matches = group(g).tileMatch;
    auto it = matches.find(key);
    return it == matches.end() ? kFlipNone : it->second.flip;
}

int32_t ExportReduction::paletteNumberOf(PaletteKey key) const {
    auto it = paletteNumber.find(key);
    return it == paletteNumber.end() ? 0 : it->second;
}

const model::Tileset* exportableTileset(const model::TilesetRegistry& registry,
                                        const model::TileCell& cell) {
    const model::Tileset* tileset = registry.findByCellId(cell.tileset);
    if (!tileset)
        return nullptr;
    const int tile = int16_t(cell.tile);
    if (tile < 0 || tile >= tileset->tileCount || tileset->image.empty())
        return nullptr;
    return tileset;
}

uint16_t encodeScreenEntry(const ExportReduction& reduction, const model::TileCell& cell, int g,
                           int paletteBankOffset, int tileIndexOffset) {
    const TileKey tileKey = cellTileKey(cell);
    TileMatch match;
    const auto& matches = reduction.group(g).tileMatch;
    if (auto it = matches.find(tileKey); it != matches.end())
        match = it->second;
    const int palette = reduction.paletteNumberOf(cellPaletteKey(cell));
    const unsigned horizontal =
        (match.flip & 1u) ^ ((cell.attributes & model::kAttrHFlip) ? 1u : 0u);
    const unsigned vertical =
        ((match.flip >> 1) & 1u) ^ ((cell.attributes & model::kAttrVFlip) ? 1u : 0u);
    return uint16_t((unsigned(tileIndexOffset + match.number) & 0x3FFu) | horizontal << 10 |
                    vertical << 11 | (unsigned(paletteBankOffset + palette) & 0xFu) << 12);
}

std::optional<std::array<uint16_t, kPaletteColours>>
encodePalette(const model::TilesetRegistry& registry, PaletteKey key, int saturationDelta,
              int luminanceDelta) {
    const model::Tileset* tileset = registry.find(paletteKeyTileset(key));
    if (!tileset)
        return std::nullopt;
    std::array<uint16_t, kPaletteColours> colours{};
    const uint8_t* bank = tileset->image.palette.data() + paletteKeyBank(key) * kPaletteColours * 3;
    for (int i = 0; i < kPaletteColours; ++i) {
        const uint8_t* rgb = bank + i * 3;
        colours[std::size_t(i)] =
            encodePaletteColour(rgb[0], rgb[1], rgb[2], saturationDelta, luminanceDelta);
    }
    return colours;
}

} // namespace brixa::exporting
