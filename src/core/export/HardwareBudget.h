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
// after every change it is told about. Tiles are counted apart for each
// background kind, as each kind's layers share a tile set of their own: the
// 16-colour ones by their 4-bit pixels under flips, the 256-colour ones by
// their 8-bit pixels (the bank in the high nibble), under flips on regular
// layers and as they are on affine ones, which cannot flip.
class HardwareBudget : public model::ProjectChangeListener {
public:
    HardwareBudget(const model::MapProject& project, const model::TilesetRegistry& registry);

    // Counts the whole map afresh.
    void recount();

    void cellsChanged(const model::MapLayer& layer,
                      std::span<const model::CellEditGroup::SavedCell> before) override;
    void projectChanged() override { recount(); }

    // The banks all the layers' cells use, whatever their kind.
    int paletteCount() const;
    // Regular 16-colour layers' unique tiles in a group.
    int tileCount(int group) const { return tileCount(model::BackgroundKind::Regular4, group); }
    int tileCount(model::BackgroundKind kind, int group) const {
        return uniqueTiles_[slotOf(kind, group)];
    }
    // The banks the cells of 256-colour layers (regular 8-bit and affine)
    // use: laid end to end, they fill 16 entries each of the one palette.
    int deepPaletteCount() const { return uniqueDeepPalettes_; }
    // Cells of the layer drawn flipped.
    int flippedCells(const model::MapLayer& layer) const;
    // A tile layer is in tile group 2.
    bool groupingUsed() const { return groupingUsed_; }
    // A graphics layer is of the kind.
    bool kindUsed(model::BackgroundKind kind) const { return kindsUsed_[std::size_t(kind)]; }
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

    using TileBytes = std::array<uint8_t, model::kTilePixels>;
    struct TileBytesHash {
        std::size_t operator()(const TileBytes& bytes) const;
    };
    // One tile set for each kind and group: kind * 2, + 1 for group 2.
    static constexpr int kSlots = model::kBackgroundKindCount * 2;
    static int slotOf(model::BackgroundKind kind, int group) {
        return int(kind) * 2 + (group == 2 ? 1 : 0);
    }

    void clear();
    void count(const model::MapLayer& layer, const model::TileCell& cell, int delta);
    void countTile(int slot, int tilesetId, const model::Tileset& tileset, int tile, int bank,
                   int delta);
    void countPalette(int tilesetId, const model::Tileset& tileset, int bank, bool deep, int delta);
    int32_t orbitOf(int tilesetId, const model::Tileset& tileset, int tile);
    int32_t deepOrbitOf(int tilesetId, const model::Tileset& tileset, int tile, int bank,
                        bool underFlips);
    int32_t colourClassOf(int tilesetId, const model::Tileset& tileset, int bank);
    void findWholeTilesetPalettes();
    void changed();
    int missingCells() const;

    const model::MapProject& project_;
    const model::TilesetRegistry& registry_;
    bool unoptimised_ = false;
    bool groupingUsed_ = false;
    std::array<bool, model::kBackgroundKindCount> kindsUsed_ = {};
    uint64_t revision_ = 0;

    std::array<Group, kSlots> groups_;
    std::array<int, kSlots> uniqueTiles_ = {};
    // Orbit number of each tileset tile (-1: not looked at yet), shared by both groups.
    std::array<std::vector<int32_t>, model::kMaxTilesetId + 1> orbitOfTile_;
    std::unordered_map<TileRows, int32_t, TileRowsHash> orbitByRows_;
    // 256-colour tiles: the orbit of each (tileset, tile, bank, under flips)
    // looked at, and the orbits by their smallest orientation's bytes.
    std::unordered_map<uint64_t, int32_t> deepOrbitOfTile_;
    std::unordered_map<TileBytes, int32_t, TileBytesHash> deepOrbitByBytes_;
    std::unordered_map<const model::MapLayer*, int> flippedCells_;

    std::array<uint32_t, (model::kMaxTilesetId + 1) * kPaletteColours> bankRefs_{};
    std::array<int32_t, (model::kMaxTilesetId + 1) * kPaletteColours> colourClassOfBank_{};
    std::unordered_map<std::string, int32_t> colourClassByColours_;
    std::vector<uint32_t> colourClassRefs_;
    int uniquePalettes_ = 0;
    std::array<uint32_t, (model::kMaxTilesetId + 1) * kPaletteColours> deepBankRefs_{};
    std::vector<uint32_t> deepColourClassRefs_;
    int uniqueDeepPalettes_ = 0;
    int missingTilesetCells_ = 0;
    int emptyCells_ = 0;
    int wholeTilesetPalettes_ = 0; // un-optimised: 16 when the first tile layer's tileset exists
};

} // namespace brixa::exporting
