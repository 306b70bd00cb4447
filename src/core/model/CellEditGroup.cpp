/*
 * Records the old values of the cells an action changes and swaps them with the layer's to undo or
 * redo it. save() collects cells in the order they are touched, finish() sorts them, and
 * exchange() trades each saved value for the current one, so the same group works in both
 * directions.
 */
#include "model/CellEditGroup.h"

#include <algorithm>
#include <bit>

namespace brixa::model {

// The size is noted now so that exchange() can tell whether the layer was resized since.
CellEditGroup::CellEditGroup(MapLayer* layer)
    : layer_(layer), width_(layer ? layer->width : 0), height_(layer ? layer->height : 0) {}

bool CellEditGroup::save(uint32_t index, const TileCell& before) {
    const std::size_t word = index / 64;
    const uint64_t bit = uint64_t(1) << (index % 64);
    // At least doubling keeps repeated growth cheap. Index 1000 needs word 15, so an empty table
    // grows to 16 words.
    if (word >= savedBits_.size())
        savedBits_.resize(std::max(word + 1, savedBits_.size() * 2), 0);
    if (savedBits_[word] & bit)
        return false;
    savedBits_[word] |= bit;
    saved_.push_back({index, before});
    return true;
}

void CellEditGroup::finish() {
    // A second run would find the lookup bits gone, so it must stop here.
    if (finished_)
        return;
    finished_ = true;
    const bool ordered =
        std::is_sorted(saved_.begin(), saved_.end(),
                       [](const SavedCell& a, const SavedCell& b) { return a.index < b.index; });
    if (!ordered) {
        // Each index is saved once, so its rank among the set bits is its place
        // in ascending order: a linear scatter instead of a sort.
        std::vector<uint32_t> bitsBefore(savedBits_.size());
        uint32_t running = 0;
        for (std::size_t word = 0; word < savedBits_.size(); ++word) {
            bitsBefore[word] = running;
            running += uint32_t(std::popcount(savedBits_[word]));
        }
        std::vector<SavedCell> sorted(saved_.size());
        for (const SavedCell& cell : saved_) {
            const std::size_t word = cell.index / 64;
            const uint64_t below = (uint64_t(1) << (cell.index % 64)) - 1;
            // With 70, 3 and 5 saved, word 1 has two bits before it, so 70 goes to place 2; 5 has
            // one lower bit in word 0 and goes to place 1.
            sorted[bitsBefore[word] + uint32_t(std::popcount(savedBits_[word] & below))] = cell;
        }
        saved_ = std::move(sorted);
    }
    saved_.shrink_to_fit();
    savedBits_.clear();
    savedBits_.shrink_to_fit();
}

bool CellEditGroup::exchange() {
    // Never index a grid of another size: the saved indices would land on
    // other cells or past the end.
    if (!layer_ || !layer_->cells || layer_->width != width_ || layer_->height != height_)
        return false;
    finish();
    for (SavedCell& saved : saved_) {
        TileCell& cell = layer_->cells[saved.index];
        const TileCell now = cell;
        cell.tile = saved.before.tile;
        cell.tileset = saved.before.tileset;
        cell.palette = saved.before.palette;
        cell.flags = saved.before.flags;
        // Attribute bits outside kAttrOwnedBits keep the layer's current value.
        cell.attributes = uint8_t((cell.attributes & ~kAttrOwnedBits) |
                                  (saved.before.attributes & kAttrOwnedBits));
        saved.before = now;
    }
    return true;
}

// Counts capacity, not size, so spare room in the vectors is included.
std::size_t CellEditGroup::bytes() const {
    return sizeof(*this) + saved_.capacity() * sizeof(SavedCell) +
           savedBits_.capacity() * sizeof(uint64_t);
}

} // namespace brixa::model
