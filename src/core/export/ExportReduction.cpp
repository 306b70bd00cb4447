/*
 * Answers lookups into a finished reduction and encodes the colours of one of its palettes, with
 * the tileset and bank taken back out of the palette key.
 */
#include "export/ExportReduction.h"

namespace brixa::exporting {

int32_t ExportReduction::tileNumber(int g, TileKey key) const {
    const auto& matches = group(g).tileMatch;
    auto it = matches.find(key);
    // 0 is also the number of the first unique tile, so the result alone does not tell whether the
    // key was met.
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

std::optional<std::array<uint16_t, kPaletteColours>>
encodePalette(const model::TilesetRegistry& registry, PaletteKey key, int saturationDelta,
              int luminanceDelta) {
    const model::Tileset* tileset = registry.find(paletteKeyTileset(key));
    if (!tileset)
        return std::nullopt;
    std::array<uint16_t, kPaletteColours> colours{};
    // A colour takes 3 bytes, so bank 2 starts at byte 2 * 16 * 3 = 96.
    const uint8_t* bank = tileset->image.palette.data() + paletteKeyBank(key) * kPaletteColours * 3;
    for (int i = 0; i < kPaletteColours; ++i) {
        const uint8_t* rgb = bank + i * 3;
        colours[std::size_t(i)] =
            encodePaletteColour(rgb[0], rgb[1], rgb[2], saturationDelta, luminanceDelta);
    }
    return colours;
}

} // namespace brixa::exporting
