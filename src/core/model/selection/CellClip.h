#pragma once

#include "model/MapLayer.h"
#include "model/selection/CellSelection.h"

#include <cstdint>
#include <vector>

namespace brixa::model {

struct CollisionFlipMaps;

// The cells of one layer inside a clip, row-major, width x height.
struct ClipLayer {
    LayerKind kind = LayerKind::Primary;
    std::vector<TileCell> cells;
    friend bool operator==(const ClipLayer&, const ClipLayer&) = default;
};

// Cells taken from one or several layers: the bounding rectangle of a
// selection, with a mask of the cells the selection held (the others are
// left alone when the clip lands).
struct CellClip {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> mask; // width x height, 1 for a cell of the clip
    std::vector<ClipLayer> layers;

    bool empty() const { return width <= 0 || height <= 0 || layers.empty(); }
    bool holds(int x, int y) const {
        return mask[std::size_t(y) * std::size_t(width) + std::size_t(x)] != 0;
    }
    friend bool operator==(const CellClip&, const CellClip&) = default;
};

// The selected cells of each layer, in the order given; empty when nothing
// is selected. Layers of another size than the selection give their cells
// where they have them and the empty cell elsewhere.
CellClip CopyCells(const std::vector<const MapLayer*>& layers, const CellSelection& selection);

// Mirrors the clip left to right (or top to bottom) and flips each cell with
// it, so it shows the mirrored picture: tile layers toggle the cell's flip
// bit, the collision layer takes the mirrored shape from `collisionFlips`.
void FlipClipHorizontally(CellClip& clip, const CollisionFlipMaps& collisionFlips);
void FlipClipVertically(CellClip& clip, const CollisionFlipMaps& collisionFlips);

} // namespace brixa::model
