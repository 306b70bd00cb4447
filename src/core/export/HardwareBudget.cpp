#include "export/HardwareBudget.h"

#include "export/PaletteReduction.h"

#include <cassert>

namespace brixa::exporting {

namespace {

bool countedLayer(const model::MapLayer& layer) {
    return layer.isGraphicsLayer() && layer.cells;
}

// Adds delta to a reference count; true when it went from 0 to 1 or from 1 to
// 0. Every change is told, so a count never goes below zero.
bool moveCount(uint32_t& refs, int delta) {
    assert((delta > 0 || refs > 0) && "a change to the map was not told");
    if (delta < 0 && refs == 0)
        return false;
    refs = uint32_t(int64_t(refs) + delta);
    return delta > 0 ? refs == 1 : refs == 0;
}

} // namespace

HardwareBudget::HardwareBudget(const model::MapProject& project,
                               const model::TilesetRegistry& registry)
    : project_(project), registry_(registry) {
    recount();
}

void HardwareBudget::clear() {
    for (Group& group : groups_) {
        for (std::vector<uint32_t>& refs : group.keyRefs)
            refs.clear();
        group.orbitRefs.clear();
        group.outsideCells = 0;
    }
    uniqueTiles_ = {};
    for (std::vector<int32_t>& orbits : orbitOfTile_)
        orbits.clear();
    orbitByRows_.clear();
    bankRefs_.fill(0);
    colourClassOfBank_.fill(-1);
    colourClassByColours_.clear();
    colourClassRefs_.clear();
    uniquePalettes_ = 0;
    missingTilesetCells_ = 0;
    emptyCells_ = 0;
    wholeTilesetPalettes_ = 0;
}

void HardwareBudget::recount() {
    clear();
    unoptimised_ = project_.unoptimised;
    groupingUsed_ = false;
    for (const model::MapLayer* layer = project_.firstLayer; layer; layer = layer->next) {
        if (!countedLayer(*layer))
            continue;
        groupingUsed_ = groupingUsed_ || tileGroupOf(*layer) == 2;
        const std::size_t cells = layer->cellCount();
        for (std::size_t i = 0; i < cells; ++i)
            count(*layer, layer->cells[i], +1);
    }
    findWholeTilesetPalettes();
    changed();
}

void HardwareBudget::cellsChanged(const model::MapLayer& layer,
                                  std::span<const model::CellEditGroup::SavedCell> before) {
    if (!countedLayer(layer))
        return;
    for (const model::CellEditGroup::SavedCell& saved : before) {
        assert(saved.index < layer.cellCount() && "a change to the layer was not told");
        count(layer, saved.before, -1);
        count(layer, layer.cells[saved.index], +1);
    }
    findWholeTilesetPalettes();
    changed();
}

void HardwareBudget::changed() {
    ++revision_;
    if (onChange)
        onChange();
}

void HardwareBudget::count(const model::MapLayer& layer, const model::TileCell& cell, int delta) {
    const model::Tileset* tileset = registry_.findByCellId(cell.tileset);
    if (!tileset) {
        (cell.tileset == 0 ? emptyCells_ : missingTilesetCells_) += delta;
        return;
    }
    const int id = cellTilesetId(cell);
    const int g = tileGroupOf(layer);
    countTile(groups_[g == 2 ? 1 : 0], g, id, *tileset, int16_t(cell.tile), delta);
    countPalette(id, *tileset, cellBank(cell), delta);
}

void HardwareBudget::countTile(Group& group, int g, int tilesetId, const model::Tileset& tileset,
                               int tile, int delta) {
    if (tile < 0 || tile >= tileset.tileCount) {
        group.outsideCells += delta;
        return;
    }
    std::vector<uint32_t>& refs = group.keyRefs[std::size_t(tilesetId)];
    if (refs.size() != std::size_t(tileset.tileCount)) {
        // A tileset's change recounts, so only a first count sizes the list.
        assert(refs.empty() && delta > 0 && "a change to a tileset was not told");
        refs.assign(std::size_t(tileset.tileCount), 0);
    }
    if (!moveCount(refs[std::size_t(tile)], delta))
        return;
    const int32_t orbit = orbitOf(tilesetId, tileset, tile);
    if (group.orbitRefs.size() <= std::size_t(orbit))
        group.orbitRefs.resize(orbitByRows_.size(), 0);
    if (moveCount(group.orbitRefs[std::size_t(orbit)], delta))
        uniqueTiles_[g == 2 ? 1 : 0] += delta;
}

void HardwareBudget::countPalette(int tilesetId, const model::Tileset& tileset, int bank,
                                  int delta) {
    const std::size_t key = std::size_t(makePaletteKey(tilesetId, bank));
    if (!moveCount(bankRefs_[key], delta))
        return;
    const int32_t colourClass = colourClassOf(tilesetId, tileset, bank);
    if (moveCount(colourClassRefs_[std::size_t(colourClass)], delta))
        uniquePalettes_ += delta;
}

int32_t HardwareBudget::orbitOf(int tilesetId, const model::Tileset& tileset, int tile) {
    std::vector<int32_t>& orbits = orbitOfTile_[std::size_t(tilesetId)];
    if (orbits.size() != std::size_t(tileset.tileCount)) {
        assert(orbits.empty() && "a change to a tileset was not told");
        orbits.assign(std::size_t(tileset.tileCount), -1);
    }
    int32_t& orbit = orbits[std::size_t(tile)];
    if (orbit < 0) {
        UniqueTile candidate;
        makeUniqueTile(tileset, tile, candidate); // the index lies inside the tileset
        orbit = orbitByRows_.try_emplace(canonicalRows(candidate), int32_t(orbitByRows_.size()))
                    .first->second;
    }
    return orbit;
}

int32_t HardwareBudget::colourClassOf(int tilesetId, const model::Tileset& tileset, int bank) {
    int32_t& colourClass = colourClassOfBank_[std::size_t(makePaletteKey(tilesetId, bank))];
    if (colourClass < 0) {
        colourClass =
            colourClassByColours_
                .try_emplace(visibleColours(tileset, bank), int32_t(colourClassByColours_.size()))
                .first->second;
        colourClassRefs_.resize(colourClassByColours_.size(), 0);
    }
    return colourClass;
}

// Un-optimised maps export the 16 banks of the tileset that the first tile
// layer's first cell names.
void HardwareBudget::findWholeTilesetPalettes() {
    wholeTilesetPalettes_ = 0;
    const model::MapLayer* layer = project_.firstLayer;
    while (layer && !layer->isGraphicsLayer())
        layer = layer->next;
    if (layer && layer->cells && layer->cellCount() > 0 &&
        registry_.findByCellId(layer->cells[0].tileset))
        wholeTilesetPalettes_ = kPaletteColours;
}

int HardwareBudget::paletteCount() const {
    return unoptimised_ ? wholeTilesetPalettes_ : uniquePalettes_;
}

// Without a tile page the export has nothing to export, and the first page
// opened fills the empty cells with its blank tile.
int HardwareBudget::missingCells() const {
    return missingTilesetCells_ + (registry_.hasNonCollision() ? emptyCells_ : 0);
}

int HardwareBudget::paletteErrorCount() const {
    return unoptimised_ ? 0 : missingCells();
}

int HardwareBudget::tileErrorCount() const {
    return missingCells() + groups_[0].outsideCells + groups_[1].outsideCells;
}

} // namespace brixa::exporting
