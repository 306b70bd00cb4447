/*
 * Fills an ExportReduction by walking the project's graphics layers in list order, so unique
 * palettes and tiles are numbered by first use. linearReduce runs the palette pass and then a tile
 * pass for each group; a match function either finds an earlier entry or appends a new one. An
 * entry's number is its index in the unique list, so entries are appended and never moved. Cells
 * that cannot be resolved raise an error count instead.
 */
#pragma once

// The reduction done the plain way: every cell compared against every stored
// palette and tile, in order, with no index and no memo. The tests check the
// hashed reduction against it and the reduction benchmark times both.

#include "export/ExportReduction.h"
#include "model/MapProject.h"

namespace brixa::reference {

using exporting::ExportReduction;
using exporting::UniqueTile;

// Packs one 8x8 tile into a 32-bit word per row, four bits per pixel. When the tile index is
// rejected it returns false and leaves out unchanged.
inline bool linearPackTile(const model::Tileset& tileset, int tile, UniqueTile& out) {
    uint8_t pixels[64];
    if (!model::GetTilePixels(tileset, tile, pixels))
        return false;
    out = UniqueTile{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const uint32_t value = pixels[y * 8 + x] & 0x0F;
            // The sum of all 64 nibbles is at most 960 and is the same for every mirror image, so
            // it can rule out a tile before any flip is tried.
            out.checksum += value;
            // The leftmost pixel lands in the lowest nibble: a row of 1 to 8 packs to 0x87654321,
            // and to 0x12345678 in mirrored.
            out.rows[y] |= value << (4 * x);
            out.mirrored[y] |= value << (4 * (7 - x));
        }
    }
    return true;
}

inline bool linearSameVisibleColours(const model::Tileset& a, int bankA, const model::Tileset& b,
                                     int bankB) {
    // Colour 0 is transparent and is skipped, so banks differing only there count as equal.
    for (int colour = 1; colour < 16; ++colour) {
        for (int channel = 0; channel < 3; ++channel) {
            if (a.image.palette[std::size_t((bankA * 16 + colour) * 3 + channel)] !=
                b.image.palette[std::size_t((bankB * 16 + colour) * 3 + channel)])
                return false;
        }
    }
    return true;
}

inline void linearMatchPalette(ExportReduction& reduction, const model::TilesetRegistry& registry,
                               const model::Tileset& tileset, int tilesetId, int bank) {
    // The bank sits in the low four bits, so entry >> 4 and entry & 0x0F undo the key, also for
    // negative ids: -56 and bank 3 give -893, which splits back into -56 and 3.
    const int key = tilesetId * 16 + bank;
    for (std::size_t n = 0; n < reduction.uniquePalettes.size(); ++n) {
        const int entry = reduction.uniquePalettes[n];
        const model::Tileset* other = registry.find(entry >> 4);
        if (entry == key ||
            (other && linearSameVisibleColours(*other, entry & 0x0F, tileset, bank))) {
            reduction.paletteNumber[key] = int32_t(n);
            return;
        }
    }
    reduction.uniquePalettes.push_back(key);
    reduction.paletteNumber[key] = int32_t(reduction.uniquePalettes.size() - 1);
}

inline void linearReducePalettes(ExportReduction& reduction, const model::MapProject& project,
                                 const model::TilesetRegistry& registry) {
    if (project.unoptimised) {
        const model::MapLayer* layer = project.firstLayer;
        while (layer && !layer->isGraphicsLayer())
            layer = layer->next;
        // Leaves the palette list empty and counts no error when the first cell of the first
        // graphics layer has no tileset.
        if (!layer || layer->cellCount() == 0 || !registry.findByCellId(layer->cells[0].tileset))
            return;
        // Cell ids are read as signed bytes, so 200 becomes -56. The keys must use the same signed
        // value throughout.
        const int id = int8_t(layer->cells[0].tileset);
        for (int bank = 0; bank < 16; ++bank) {
            reduction.uniquePalettes.push_back(id * 16 + bank);
            reduction.paletteNumber[id * 16 + bank] = bank;
        }
        return;
    }
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (!layer->isGraphicsLayer())
            continue;
        for (std::size_t i = 0; i < layer->cellCount(); ++i) {
            const model::TileCell& cell = layer->cells[i];
            const model::Tileset* tileset = registry.findByCellId(cell.tileset);
            if (!tileset) {
                // Counts cells, not tilesets: two cells naming the same missing tileset add 2.
                ++reduction.paletteErrorCount;
                continue;
            }
            linearMatchPalette(reduction, registry, *tileset, int8_t(cell.tileset),
                               cell.palette & 0x0F);
        }
    }
}

inline void linearMatchTile(exporting::TileGroupReduction& group, int tileKey,
                            const UniqueTile& candidate) {
    for (std::size_t j = 0; j < group.uniqueTiles.size(); ++j) {
        const UniqueTile& stored = group.uniqueTiles[j];
        if (stored.checksum != candidate.checksum)
            continue;
        // Bit 0 of flip is horizontal and bit 1 vertical. Trying 0 first gives a symmetric tile
        // the lowest flip that fits.
        for (int flip = 0; flip < 4; ++flip) {
            bool all = true;
            for (int k = 0; k < 8 && all; ++k) {
                const uint32_t want = flip == 0   ? candidate.rows[k]
                                      : flip == 1 ? candidate.mirrored[k]
                                      : flip == 2 ? candidate.rows[7 - k]
                                                  : candidate.mirrored[7 - k];
                all = stored.rows[k] == want;
            }
            if (all) {
                group.tileMatch[tileKey] = {int32_t(j), uint8_t(flip)};
                return;
            }
        }
    }
    group.uniqueTiles.push_back(candidate);
    group.tileMatch[tileKey] = {int32_t(group.uniqueTiles.size() - 1), 0};
}

inline void linearReduceTiles(ExportReduction& reduction, const model::MapProject& project,
                              const model::TilesetRegistry& registry, int g) {
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (!layer->isGraphicsLayer() || (layer->tileGroup2 ? 2 : 1) != g)
            continue;
        for (std::size_t i = 0; i < layer->cellCount(); ++i) {
            const model::TileCell& cell = layer->cells[i];
            const model::Tileset* tileset = registry.findByCellId(cell.tileset);
            UniqueTile candidate;
            if (!tileset || !linearPackTile(*tileset, int16_t(cell.tile), candidate)) {
                ++reduction.tileErrorCount;
                continue;
            }
            // The factor is 2 to the 22nd, which keeps the signed 16-bit tile index clear of the
            // tileset id: tileset 2, tile 3 gives 8388611.
            const int tileKey = int8_t(cell.tileset) * 4194304 + int16_t(cell.tile);
            linearMatchTile(reduction.group(g), tileKey, candidate);
        }
    }
}

inline ExportReduction linearReduce(const model::MapProject& project,
                                    const model::TilesetRegistry& registry, bool withGroup2) {
    ExportReduction reduction;
    reduction.groupingUsed = withGroup2;
    linearReducePalettes(reduction, project, registry);
    linearReduceTiles(reduction, project, registry, 1);
    // Without group 2 its layers add no tiles and no tile errors, though the palette pass has
    // already taken in their banks.
    if (withGroup2)
        linearReduceTiles(reduction, project, registry, 2);
    return reduction;
}

} // namespace brixa::reference
