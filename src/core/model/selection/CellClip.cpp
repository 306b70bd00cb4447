/*
 * Copies the selected rectangle from several layers into a clip and mirrors such clips in place.
 * The clip's mask and each layer's cells share one row-by-row layout, so a single index addresses
 * the same position in all of them.
 */
#include "model/selection/CellClip.h"

#include "model/CollisionFlipMaps.h"
#include "model/MapProject.h"

#include <algorithm>

namespace brixa::model {

CellClip CopyCells(const std::vector<const MapLayer*>& layers, const CellSelection& selection) {
    CellClip clip;
    const std::optional<CellRect> bounds = selection.bounds();
    if (!bounds || layers.empty())
        return clip;
    clip.width = bounds->width;
    clip.height = bounds->height;
    const std::size_t count = std::size_t(clip.width) * std::size_t(clip.height);
    // The clip covers the whole bounding rectangle; the mask marks which of its cells were really
    // selected.
    clip.mask.assign(count, 0);
    for (int y = 0; y < clip.height; ++y)
        for (int x = 0; x < clip.width; ++x)
            clip.mask[std::size_t(y) * std::size_t(clip.width) + std::size_t(x)] =
                selection.contains(bounds->x + x, bounds->y + y) ? 1 : 0;
    for (const MapLayer* layer : layers) {
        ClipLayer& out = clip.layers.emplace_back();
        out.kind = layer->kind;
        out.cells.assign(count, TileCell{});
        // The blank entry stays, so clip layers match the given layers one for one.
        if (!layer->cells)
            continue;
        // Columns past the layer's edge stay blank: bounds at x 6, 4 wide, on a layer 8 wide give
        // 8 here, so two cells are copied per row.
        const int right = std::min(bounds->x + clip.width, int(layer->width));
        for (int y = 0; y < clip.height && bounds->y + y < layer->height; ++y) {
            if (bounds->x >= right)
                break;
            const TileCell* from = &CellAt(*layer, bounds->x, bounds->y + y);
            std::copy(from, from + (right - bounds->x),
                      out.cells.begin() + std::ptrdiff_t(y) * clip.width);
        }
    }
    return clip;
}

namespace {

template <typename Swap>
void flipClip(CellClip& clip, const CollisionFlipMaps& collisionFlips, bool horizontal,
              Swap&& mirrorIndex) {
    const std::size_t count = clip.mask.size();
    auto mirror = [&](auto& values) {
        // Read from a copy, since writing in place would overwrite values not yet moved.
        auto copy = values;
        for (std::size_t i = 0; i < count; ++i)
            values[mirrorIndex(i)] = copy[i];
    };
    mirror(clip.mask);
    for (ClipLayer& layer : clip.layers) {
        mirror(layer.cells);
        for (std::size_t i = 0; i < count; ++i) {
            // The mask is already mirrored, so it matches the cells' new places.
            if (!clip.mask[i])
                continue;
            TileCell& cell = layer.cells[i];
            // Collision cells change to their mirrored tile, while others toggle a flip bit, which
            // a second flip clears again.
            if (layer.kind == LayerKind::Collision)
                cell.tile = collisionFlips.flipped(cell.tile, horizontal, !horizontal);
            else
                cell.attributes ^= horizontal ? kAttrHFlip : kAttrVFlip;
        }
    }
}

} // namespace

void FlipClipHorizontally(CellClip& clip, const CollisionFlipMaps& collisionFlips) {
    const auto w = std::size_t(clip.width);
    // With width 4, index 5 is row 1, column 1 and maps to 4 + 2 = 6.
    flipClip(clip, collisionFlips, true,
             [w](std::size_t i) { return i / w * w + (w - 1 - i % w); });
}

void FlipClipVertically(CellClip& clip, const CollisionFlipMaps& collisionFlips) {
    const auto w = std::size_t(clip.width), h = std::size_t(clip.height);
    flipClip(clip, collisionFlips, false,
             [w, h](std::size_t i) { return (h - 1 - i / w) * w + i % w; });
}

} // namespace brixa::model
