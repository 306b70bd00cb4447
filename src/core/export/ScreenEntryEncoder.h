#pragma once

#include "export/ExportReduction.h"
#include "model/TileCell.h"
#include "model/TilesetRegistry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace brixa::exporting {

// Turns cells of the tile layers of one tile group into GBA screen entries:
// tile number in bits 0-9, horizontal flip bit 10, vertical flip bit 11,
// palette bank in bits 12-15, each number shifted by its offset. Everything
// the reduction found is laid out once in arrays by tileset identifier, so
// each cell costs one look-up of its tile and one of its palette.
class ScreenEntryEncoder {
public:
    ScreenEntryEncoder(const ExportReduction& reduction, const model::TilesetRegistry& registry,
                       int group, int paletteBankOffset = 0, int tileIndexOffset = 0);

    // The cell's entry; false when its tileset is missing from the registry
    // or has no image, or its tile index lies outside the tileset. Such a cell
    // adds nothing to the reduction; writers count it in tileErrorCount and
    // write nothing for it. A tile the reduction never met gets unique tile 0.
    bool encode(const model::TileCell& cell, uint16_t& entry) const {
        const int id = int(int8_t(cell.tileset));
        if (id <= 0)
            return false;
        const std::vector<uint16_t>& tiles = tiles_[std::size_t(id)];
        const int tile = int(int16_t(cell.tile));
        if (tile < 0 || std::size_t(tile) >= tiles.size())
            return false;
        // The cell's own flip bits (kAttrHFlip, kAttrVFlip) turn the matched flip over.
        entry = uint16_t((tiles[std::size_t(tile)] ^ ((cell.attributes & 0x03u) << 10)) |
                         palettes_[std::size_t(id * kPaletteColours + cellBank(cell))]);
        return true;
    }

private:
    // Per tileset identifier, per tile: tile number and flip bits.
    std::array<std::vector<uint16_t>, model::kMaxTilesetId + 1> tiles_;
    // Per palette key (identifier x 16 + bank): the palette bits.
    std::array<uint16_t, (model::kMaxTilesetId + 1) * kPaletteColours> palettes_{};
};

} // namespace brixa::exporting
