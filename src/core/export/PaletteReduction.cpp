#include "export/PaletteReduction.h"

#include "export/TileCellWalk.h"

#include <array>
#include <string>
#include <unordered_map>

namespace brixa::exporting {

std::string visibleColours(const model::Tileset& tileset, int bank) {
    const auto* colours = reinterpret_cast<const char*>(tileset.image.palette.data());
    return std::string(colours + (bank * kPaletteColours + 1) * 3, (kPaletteColours - 1) * 3);
}

namespace {

// Matches banks against the unique palettes. Every unique palette comes from a
// registered tileset, so the first list entry with the same visible colours is
// the first entry of the linear comparison; a hash of the colours finds it.
class PaletteMatcher {
public:
    explicit PaletteMatcher(ExportReduction& reduction) : reduction_(reduction) {}

    void matchPalette(const model::Tileset& tileset, int tilesetId, int bank) {
        const PaletteKey key = makePaletteKey(tilesetId, bank);
        // Cells name tilesets 1..127, so every key has a place in `seen_`.
        if (seen_[std::size_t(key)])
            return;
        seen_[std::size_t(key)] = true;
        if (reduction_.paletteNumber.contains(key))
            return; // a key always finds the same palette again
        const int next = reduction_.paletteCount();
        auto [it, added] = firstWithColours_.try_emplace(visibleColours(tileset, bank), next);
        if (added)
            reduction_.uniquePalettes.push_back(key);
        reduction_.paletteNumber[key] = it->second;
    }

private:
    ExportReduction& reduction_;
    std::unordered_map<std::string, int32_t> firstWithColours_;
    std::array<bool, (model::kMaxTilesetId + 1) * kPaletteColours> seen_{};
};

int reduceWholeTileset(ExportReduction& reduction, const model::MapProject& project,
                       const model::TilesetRegistry& registry) {
    const model::MapLayer* layer = project.firstLayer;
    while (layer && !layer->isGraphicsLayer())
        layer = layer->next;
    if (!layer || layer->cellCount() == 0)
        return 0;
    const model::TileCell& first = layer->cells[0];
    if (!registry.findByCellId(first.tileset))
        return 0;
    const int id = cellTilesetId(first);
    for (int bank = 0; bank < kPaletteColours; ++bank) {
        const PaletteKey key = makePaletteKey(id, bank);
        reduction.uniquePalettes.push_back(key);
        reduction.paletteNumber[key] = bank;
    }
    return reduction.paletteCount();
}

int reduceUsedBanks(ExportReduction& reduction, const model::MapProject& project,
                    const model::TilesetRegistry& registry) {
    PaletteMatcher matcher(reduction);
    walkTileCells(
        project, registry, [](const model::MapLayer&) { return true; },
        [&] { ++reduction.paletteErrorCount; },
        [&](const model::TileCell& cell, const model::Tileset& tileset, int tilesetId) {
            matcher.matchPalette(tileset, tilesetId, cellBank(cell));
        });
    return reduction.paletteCount();
}

} // namespace

int reducePalettes(ExportReduction& reduction, const model::MapProject& project,
                   const model::TilesetRegistry& registry, bool unoptimised) {
    return unoptimised ? reduceWholeTileset(reduction, project, registry)
                       : reduceUsedBanks(reduction, project, registry);
}

} // namespace brixa::exporting
