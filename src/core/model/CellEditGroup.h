#pragma once

#include "model/MapLayer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brixa::model {

// The cells one painting action changed, each saved once with the value it had
// before the action. While the action runs, a bit per cell index (grown up to
// the highest index touched) answers "already saved?" in constant time; when
// the action ends, finish() puts the saved cells in ascending index order and
// drops the bits, so a stored group costs 12 bytes per touched cell.
class CellEditGroup {
public:
    explicit CellEditGroup(MapLayer* layer);

    MapLayer* layer() const { return layer_; }
    // Saves the cell's value unless the index is already saved. True when saved.
    bool save(uint32_t index, const TileCell& before);
    std::size_t size() const { return saved_.size(); }
    // Orders the saved cells by index and releases the lookup bits.
    void finish();
    // Exchanges the saved values with the layer's, in ascending index order:
    // tile, tileset, palette, flags and attribute bits 0-2. Afterwards the
    // group holds what the layer had, so a second exchange takes it back.
    // Returns false, touching nothing, when the layer no longer has the size
    // the group was recorded for.
    bool exchange();
    // Memory the group holds.
    std::size_t bytes() const;

    struct SavedCell {
        uint32_t index;
        TileCell before;
    };
    const std::vector<SavedCell>& savedCells() const { return saved_; }

private:
    MapLayer* layer_;
    uint16_t width_;
    uint16_t height_;
    bool finished_ = false;
    std::vector<SavedCell> saved_;
    std::vector<uint64_t> savedBits_;
};

} // namespace brixa::model
