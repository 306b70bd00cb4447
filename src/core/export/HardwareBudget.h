#pragma once

#include "export/ExportReduction.h"
#include "export/TileReduction.h"
#include "model/MapProject.h"
#include "model/ProjectChanges.h"
#include "model/TilesetRegistry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace brixa::exporting {

// What the export's reduction would find for the map, kept up to date as the
// user paints: reference counts of the banks and tiles the cells use and of
// the unique palettes and tiles (under flips) they come to, per tile group.
// A cell edit moves a few counters; layer and tileset changes recount. The
// counts equal those of reduceMap (and so the counts report and the export)
// after every change it is told about.
class HardwareBudget : public model::ProjectChangeListener {
public:
    HardwareBudget(const model::MapProject& project, const model::TilesetRegistry& registry);

    // Counts the whole map afresh.
    void recount();

    void cellsChanged(const model::MapLayer& layer,
                      std::span<const model::CellEditGroup::SavedCell> before) override;
    void projectChanged() override { recount(); }

    int paletteCount() const;
    int tileCount(int group) const { return uniqueTiles_[group == 2 ? 1 : 0]; }
    // A tile layer is in tile group 2.
    bool groupingUsed() const { return groupingUsed_; }
    // The reduction's error counters: cells of missing tilesets (palettes,
    // optimised mode only) and cells that draw no tile (tiles). Empty cells
    // (no tileset at all, as on a map made before any tile page was opened)
    // count only once a tile page is there that they could have been filled from.
    int paletteErrorCount() const;
    int tileErrorCount() const;

    // Moves on with every change, so what is worked out from the budget can
    // tell that it is out of date.
    uint64_t revision() const { return revision_; }
    // Called after every change.
    std::function<void()> onChange;

private:
    struct Group {
        std::array<std::vector<uint32_t>, model::kMaxTilesetId + 1> keyRefs; // by tileset, tile
        std::vector<uint32_t> orbitRefs;                                     // by orbit number
        int outsideCells = 0; // tile index outside its tileset
    };

    void clear();
    void count(const model::MapLayer& layer, const model::TileCell& cell, int delta);
    void countTile(Group& group, int g, int tilesetId, const model::Tileset& tileset, int tile,
                   int delta);
    void countPalette(int tilesetId, const model::Tileset& tileset, int bank, int delta);
    int32_t orbitOf(int tilesetId, const model::Tileset& tileset, int tile);
    int32_t colourClassOf(int tilesetId, const model::Tileset& tileset, int bank);
    void findWholeTilesetPalettes();
    void changed();
    int missingCells() const;

    const model::MapProject& project_;
    const model::TilesetRegistry& registry_;
    bool unoptimised_ = false;
    bool groupingUsed_ = false;
    uint64_t revision_ = 0;

    std::array<Group, 2> groups_;
    std::array<int, 2> uniqueTiles_ = {};
    // Orbit number of each tileset tile (-1: not looked at yet), shared by both groups.
    std::array<std::vector<int32_t>, model::kMaxTilesetId + 1> orbitOfTile_;
    std::unordered_map<TileRows, int32_t, TileRowsHash> orbitByRows_;

    std::array<uint32_t, (model::kMaxTilesetId + 1) * kPaletteColours> bankRefs_{};
    std::array<int32_t, (model::kMaxTilesetId + 1) * kPaletteColours> colourClassOfBank_{};
    std::unordered_map<std::string, int32_t> colourClassByColours_;
    std::vector<uint32_t> colourClassRefs_;
    int uniquePalettes_ = 0;
    int missingTilesetCells_ = 0;
    int emptyCells_ = 0;
    int wholeTilesetPalettes_ = 0; // un-optimised: 16 when the first tile layer's tileset exists
};

} // namespace brixa::exporting
