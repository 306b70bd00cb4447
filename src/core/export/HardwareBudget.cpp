/*
 * Keeps running totals of the distinct tiles and palettes a map uses by moving reference counts
 * instead of scanning the map again. The counts have two levels: a cell moves the count of its
 * tile or bank, and only when that appears or disappears does the count of its class of
 * look-alikes move, which in turn moves the unique total. A full recount adds each cell of the
 * graphics layers; an edit takes off a cell's old value and adds its new one through the same
 * path. Class numbers are remembered until the next recount, so a changed tileset needs one.
 */
#include "export/HardwareBudget.h"

#include "export/PaletteReduction.h"

#include <algorithm>
#include <string_view>
#include <cassert>

namespace brixa::exporting {

namespace {

// The full recount and the cell edits share this test, so an edit never takes off a layer that was
// not added.
bool countedLayer(const model::MapLayer& layer) {
    return layer.isGraphicsLayer() && layer.cells;
}

// Adds delta to a reference count; true when it went from 0 to 1 or from 1 to
// 0. Every change is told, so a count never goes below zero.
bool moveCount(uint32_t& refs, int delta) {
    assert((delta > 0 || refs > 0) && "a change to the map was not told");
    if (delta < 0 && refs == 0)
        return false;
    // Widened to a signed type so that a delta of -1 subtracts: 3 becomes 2.
    refs = uint32_t(int64_t(refs) + delta);
    // Holds for steps of one: 0 to 1 and 1 to 0 are reported, 1 to 2 is not. A step of two from 0
    // would land on 2 and go unreported.
    return delta > 0 ? refs == 1 : refs == 0;
}

bool isDeep(model::BackgroundKind kind) {
    return kind != model::BackgroundKind::Regular4;
}

using TileBytes = std::array<uint8_t, model::kTilePixels>;

// The tile turned as the flip bits say: pixel (x, y) from (7 - x or x, 7 - y or y).
TileBytes oriented(const TileBytes& tile, bool hflip, bool vflip) {
    TileBytes out;
    // With hflip alone, the first output byte comes from tile byte 7; with vflip alone, from byte
    // 56.
    for (int y = 0; y < model::kTileSize; ++y)
        for (int x = 0; x < model::kTileSize; ++x)
            out[std::size_t(y * model::kTileSize + x)] =
                tile[std::size_t((vflip ? 7 - y : y) * model::kTileSize + (hflip ? 7 - x : x))];
    return out;
}

} // namespace

std::size_t HardwareBudget::TileBytesHash::operator()(const TileBytes& bytes) const {
    return std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

HardwareBudget::HardwareBudget(const model::MapProject& project,
                               const model::TilesetRegistry& registry)
    : project_(project), registry_(registry) {
    // Also sets the class table to -1; its initial zeros would otherwise read as class 0 for each
    // bank.
    recount();
}

void HardwareBudget::clear() {
    for (Group& group : groups_) {
        // An empty list is what countTile() takes as not yet sized, so the lists are emptied
        // rather than zeroed.
        for (std::vector<uint32_t>& refs : group.keyRefs)
            refs.clear();
        group.orbitRefs.clear();
        group.outsideCells = 0;
    }
    uniqueTiles_ = {};
    for (std::vector<int32_t>& orbits : orbitOfTile_)
        orbits.clear();
    orbitByRows_.clear();
    deepOrbitOfTile_.clear();
    deepOrbitByBytes_.clear();
    flippedCells_.clear();
    bankRefs_.fill(0);
    deepBankRefs_.fill(0);
    deepColourClassRefs_.clear();
    uniqueDeepPalettes_ = 0;
    // -1 marks a bank not looked at yet, as 0 is a valid class number.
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
    // Copied here and not in cellsChanged(), so switching the mode shows up after the next
    // recount.
    unoptimised_ = project_.unoptimised;
    groupingUsed_ = false;
    kindsUsed_ = {};
    for (const model::MapLayer* layer = project_.firstLayer; layer; layer = layer->next) {
        if (!countedLayer(*layer))
            continue;
        groupingUsed_ = groupingUsed_ || tileGroupOf(*layer) == 2;
        kindsUsed_[std::size_t(layer->background)] = true;
        const std::size_t cells = layer->cellCount();
        for (std::size_t i = 0; i < cells; ++i)
            count(*layer, layer->cells[i], +1);
    }
    findWholeTilesetPalettes();
    changed();
}

// Expects the layer to hold the new cells already: the old values come from `before`, the new ones
// from the layer. An index must come once, or its present value is added twice.
void HardwareBudget::cellsChanged(const model::MapLayer& layer,
                                  std::span<const model::CellEditGroup::SavedCell> before) {
    if (!countedLayer(layer))
        return;
    for (const model::CellEditGroup::SavedCell& saved : before) {
        assert(saved.index < layer.cellCount() && "a change to the layer was not told");
        count(layer, saved.before, -1);
        count(layer, layer.cells[saved.index], +1);
    }
    // The edit may have touched the first cell of the first layer, which decides this count.
    findWholeTilesetPalettes();
    changed();
}

void HardwareBudget::changed() {
    // Raised before the callback, so a listener that reads the revision sees the new one.
    ++revision_;
    if (onChange)
        onChange();
}

void HardwareBudget::count(const model::MapLayer& layer, const model::TileCell& cell, int delta) {
    // Counted before the tileset is looked up, so flipped cells of missing tilesets are included.
    // A cell flipped both ways counts once.
    if (cell.attributes & (model::kAttrHFlip | model::kAttrVFlip))
        flippedCells_[&layer] += delta;
    const model::Tileset* tileset = registry_.findByCellId(cell.tileset);
    if (!tileset) {
        (cell.tileset == 0 ? emptyCells_ : missingTilesetCells_) += delta;
        return;
    }
    const int id = cellTilesetId(cell);
    const int bank = cellBank(cell);
    // The cast turns a stored index of 0xFFFF into -1, which countTile() books as outside the
    // tileset.
    countTile(slotOf(layer.background, tileGroupOf(layer)), id, *tileset, int16_t(cell.tile), bank,
              delta);
    // The bank counts even if the tile index is outside. Cells of 256-colour layers go into both
    // palette counts.
    countPalette(id, *tileset, bank, false, delta);
    if (isDeep(layer.background))
        countPalette(id, *tileset, bank, true, delta);
}

void HardwareBudget::countTile(int slot, int tilesetId, const model::Tileset& tileset, int tile,
                               int bank, int delta) {
    // A slot is kind * 2, plus 1 for group 2, so slot 3 is kind 1 in group 2 and halving it gives
    // the kind back.
    Group& group = groups_[std::size_t(slot)];
    if (tile < 0 || tile >= tileset.tileCount) {
        group.outsideCells += delta;
        return;
    }
    // A 256-colour tile differs with its bank, which gives its pixels' high nibble.
    const auto kind = model::BackgroundKind(slot / 2);
    const bool deep = isDeep(kind);
    const std::size_t keys = std::size_t(tileset.tileCount) * (deep ? kPaletteColours : 1);
    std::vector<uint32_t>& refs = group.keyRefs[std::size_t(tilesetId)];
    if (refs.size() != keys) {
        // A tileset's change recounts, so only a first count sizes the list.
        assert(refs.empty() && delta > 0 && "a change to a tileset was not told");
        refs.assign(keys, 0);
    }
    // With 16 banks to a tile, tile 5 in bank 3 has key 83.
    const std::size_t key = deep ? std::size_t(tile * kPaletteColours + bank) : std::size_t(tile);
    // Another cell still uses this tile, or used it before, so the orbit counts stay as they are.
    if (!moveCount(refs[key], delta))
        return;
    const int32_t orbit =
        deep ? deepOrbitOf(tilesetId, tileset, tile, bank, kind != model::BackgroundKind::Affine)
             : orbitOf(tilesetId, tileset, tile);
    // Orbit numbers are shared between groups, so a new number for this group may lie well past
    // the end of its list.
    if (group.orbitRefs.size() <= std::size_t(orbit))
        group.orbitRefs.resize(deep ? deepOrbitByBytes_.size() : orbitByRows_.size(), 0);
    // An orbit counts tiles, not cells. If tiles 4 and 9 mirror each other, its count is 2 and
    // adds one unique tile; it leaves the total when both are gone.
    if (moveCount(group.orbitRefs[std::size_t(orbit)], delta))
        uniqueTiles_[std::size_t(slot)] += delta;
}

void HardwareBudget::countPalette(int tilesetId, const model::Tileset& tileset, int bank, bool deep,
                                  int delta) {
    const std::size_t key = std::size_t(makePaletteKey(tilesetId, bank));
    // Ten cells with the same bank add one reference to its colour class.
    if (!moveCount((deep ? deepBankRefs_ : bankRefs_)[key], delta))
        return;
    const int32_t colourClass = colourClassOf(tilesetId, tileset, bank);
    std::vector<uint32_t>& classRefs = deep ? deepColourClassRefs_ : colourClassRefs_;
    if (classRefs.size() <= std::size_t(colourClass))
        classRefs.resize(colourClassByColours_.size(), 0);
    if (moveCount(classRefs[std::size_t(colourClass)], delta))
        (deep ? uniqueDeepPalettes_ : uniquePalettes_) += delta;
}

int32_t HardwareBudget::deepOrbitOf(int tilesetId, const model::Tileset& tileset, int tile,
                                    int bank, bool underFlips) {
    // Bit 0 is the flip flag, then come the bank, the tile from bit 8 and the tileset from bit 40.
    // Tile 2 in bank 3 under flips gives 512 + 6 + 1 = 519 in the low bits.
    const uint64_t key = uint64_t(uint8_t(tilesetId)) << 40 | uint64_t(tile) << 8 |
                         uint64_t(bank) << 1 | (underFlips ? 1 : 0);
    const auto known = deepOrbitOfTile_.find(key);
    if (known != deepOrbitOfTile_.end())
        return known->second;
    uint8_t pixels[model::kTilePixels] = {};
    model::GetTilePixels(tileset, tile, pixels); // the index lies inside the tileset
    TileBytes bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Index 5 in bank 3 becomes 0x35, but index 0 stays 0 in any bank, so a fully transparent
        // tile is one tile whatever its bank.
        const int index = pixels[i] & 0x0F;
        bytes[i] = uint8_t(index != 0 ? bank << 4 | index : 0);
    }
    // Mirrored tiles have the same four orientations, so the smallest of them is the same
    // whichever one is stored.
    if (underFlips)
        bytes = std::min({bytes, oriented(bytes, true, false), oriented(bytes, false, true),
                          oriented(bytes, true, true)});
    // The size is read before the insertion, so new orbits are numbered 0, 1, 2 without gaps;
    // bytes already known keep their number.
    const int32_t orbit =
        deepOrbitByBytes_.try_emplace(bytes, int32_t(deepOrbitByBytes_.size())).first->second;
    deepOrbitOfTile_.emplace(key, orbit);
    return orbit;
}

int HardwareBudget::flippedCells(const model::MapLayer& layer) const {
    const auto found = flippedCells_.find(&layer);
    return found == flippedCells_.end() ? 0 : found->second;
}

int32_t HardwareBudget::orbitOf(int tilesetId, const model::Tileset& tileset, int tile) {
    std::vector<int32_t>& orbits = orbitOfTile_[std::size_t(tilesetId)];
    if (orbits.size() != std::size_t(tileset.tileCount)) {
        assert(orbits.empty() && "a change to a tileset was not told");
        orbits.assign(std::size_t(tileset.tileCount), -1);
    }
    // A reference into the table, so the number found below is stored for the next call.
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
        // Grows with the classes, so any class number handed out has a counter here; the
        // 256-colour list is grown in countPalette() instead.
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
    // Only this first layer is asked: if it has no cells or its tileset is missing, the count
    // stays 0 even when later layers would do.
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
    // With 3 cells of missing tilesets and 5 empty ones this is 3 before a tile page is opened and
    // 8 after.
    return missingTilesetCells_ + (registry_.hasNonCollision() ? emptyCells_ : 0);
}

int HardwareBudget::paletteErrorCount() const {
    return unoptimised_ ? 0 : missingCells();
}

int HardwareBudget::tileErrorCount() const {
    int outside = 0;
    // Summed over both groups of each background kind.
    for (const Group& group : groups_)
        outside += group.outsideCells;
    return missingCells() + outside;
}

} // namespace brixa::exporting
