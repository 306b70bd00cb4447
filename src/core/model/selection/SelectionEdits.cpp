/*
 * Writes selections and clips into map layers through a CellEditStep, one for each edit however
 * many layers it touches. clearCells() and placeClip() work on a step handed to them, which lets
 * FloatingCells::place() clear the old cells and write the new ones together. ReplaceTile() scans
 * the layers itself and can change the collision layer along the way. The counts returned cover
 * the cells for which write() gave true.
 */
#include "model/selection/SelectionEdits.h"

#include "model/CellEditStep.h"
#include "model/CollisionFlipMaps.h"
#include "model/MapProject.h"
#include "model/TilesetRegistry.h"
#include "model/selection/SameTile.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace brixa::model {

namespace {

int clearCells(CellEditStep& step, const std::vector<MapLayer*>& layers,
               const CellSelection& selection) {
    int written = 0;
    for (MapLayer* layer : layers) {
        if (!layer->cells)
            continue;
        // The layer and the selection may differ in size; cells outside either one are not
        // touched.
        const int height = std::min(int(layer->height), selection.height());
        const int width = std::min(int(layer->width), selection.width());
        for (int y = 0; y < height; ++y) {
            const uint64_t* words = selection.row(y);
            for (int w = 0; w < selection.wordsPerRow(); ++w) {
                // Each round drops the lowest set bit, so the loop runs once per selected cell:
                // 0b10100 gives x = 2, then x = 4.
                for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                    const int x = w * 64 + std::countr_zero(bits);
                    if (x < width && step.write(*layer, x, y, TileCell{}))
                        ++written;
                }
            }
        }
    }
    return written;
}

int placeClip(CellEditStep& step, const std::vector<MapLayer*>& targets, const CellClip& clip,
              int x, int y) {
    int written = 0;
    // Layers pair up by position, and those past the end of the shorter list are left out.
    for (std::size_t i = 0; i < clip.layers.size() && i < targets.size(); ++i) {
        MapLayer& layer = *targets[i];
        const std::vector<TileCell>& cells = clip.layers[i].cells;
        for (int row = 0; row < clip.height; ++row)
            for (int column = 0; column < clip.width; ++column)
                if (clip.holds(column, row) &&
                    step.write(
                        layer, x + column, y + row,
                        cells[std::size_t(row) * std::size_t(clip.width) + std::size_t(column)]))
                    ++written;
    }
    return written;
}

// The collision cell under a primary cell painted with `cell`, as the brush
// paints it.
void followCollision(CellEditStep& step, const CollisionFollower& follower, int x, int y,
                     const TileCell& cell) {
    if (!follower.layer || !follower.registry || !follower.flips)
        return;
    // The collision cell keeps its shape when the page is not found, has no collision set, or has
    // a set too short for this tile number.
    const Tileset* page = follower.registry->findByCellId(cell.tileset);
    const Tileset* shapes = follower.registry->firstCollision();
    if (!page || !shapes || !page->hasCollisionSet || cell.tile >= page->collisionSet.size())
        return;
    step.change(*follower.layer, x, y, [&](TileCell& shape) {
        shape.tile =
            follower.flips->flipped(page->collisionSet[cell.tile], cell.attributes & kAttrHFlip,
                                    cell.attributes & kAttrVFlip);
        // The mirroring is already in the shape number that flipped() gave, so the flip bits are
        // cleared. The other attribute bits and the flags stay.
        shape.attributes &= uint8_t(~(kAttrHFlip | kAttrVFlip));
        shape.palette = cell.palette;
        shape.tileset = uint8_t(shapes->id);
    });
}

} // namespace

int DeleteCells(UndoHistory& history, const std::vector<MapLayer*>& layers,
                const CellSelection& selection, const std::string& name) {
    if (layers.empty())
        return 0;
    CellEditStep step(history, *layers.front(), name);
    return clearCells(step, layers, selection);
}

int PlaceClip(UndoHistory& history, const std::vector<MapLayer*>& targets, const CellClip& clip,
              int x, int y, const std::string& name) {
    if (targets.empty() || clip.empty())
        return 0;
    CellEditStep step(history, *targets.front(), name);
    return placeClip(step, targets, clip, x, y);
}

CellSelection ClipCells(const CellClip& clip, int x, int y, int width, int height) {
    // A clip may hang over the edge: set() ignores cells off the grid, so only the part on it is
    // selected.
    CellSelection cells(width, height);
    for (int row = 0; row < clip.height; ++row)
        for (int column = 0; column < clip.width; ++column)
            if (clip.holds(column, row))
                cells.set(x + column, y + row, true);
    return cells;
}

FloatingCells::FloatingCells(std::vector<MapLayer*> targets, CellClip clip, int x, int y,
                             std::string name)
    : targets_(std::move(targets)), clip_(std::move(clip)), x_(x), y_(y), name_(std::move(name)) {}

FloatingCells FloatingCells::Lift(std::vector<MapLayer*> layers, const CellSelection& selection) {
    // A vector of plain pointers does not convert to one of pointers to const. This copy also
    // stays whole when `layers` is moved below.
    const std::vector<const MapLayer*> sources(layers.begin(), layers.end());
    // With nothing selected there are no bounds, and the corner falls back to (0, 0).
    const CellRect bounds = selection.bounds().value_or(CellRect{});
    FloatingCells lifted(std::move(layers), CopyCells(sources, selection), bounds.x, bounds.y,
                         "Move");
    // The origin is what makes place() clear the old cells; a pasted clip has none and only
    // writes.
    lifted.origin_ = selection;
    return lifted;
}

void FloatingCells::flipHorizontally(const CollisionFlipMaps& collisionFlips) {
    FlipClipHorizontally(clip_, collisionFlips);
}

void FloatingCells::flipVertically(const CollisionFlipMaps& collisionFlips) {
    FlipClipVertically(clip_, collisionFlips);
}

int FloatingCells::place(UndoHistory& history) const {
    if (targets_.empty() || clip_.empty())
        return 0;
    CellEditStep step(history, *targets_.front(), name_);
    // Clearing has to come first, because the old and new places can overlap. When columns 0..2
    // move right by one, clearing afterwards would wipe columns 1 and 2 just written. The clip
    // holds its own cells, so nothing is lost here. The cleared cells are not in the count
    // returned.
    if (origin_)
        clearCells(step, targets_, *origin_);
    return placeClip(step, targets_, clip_, x_, y_);
}

int ReplaceTile(UndoHistory& history, const std::vector<MapLayer*>& layers,
                const TileReplacement& replacement) {
    if (layers.empty())
        return 0;
    constexpr uint8_t flips = kAttrHFlip | kAttrVFlip;
    CellEditStep step(history, *layers.front(), "Replace Tile");
    int written = 0;
    for (MapLayer* layer : layers) {
        if (!layer->cells || !layer->isGraphicsLayer())
            continue;
        for (int y = 0; y < layer->height; ++y) {
            for (int x = 0; x < layer->width; ++x) {
                if (replacement.within && !replacement.within->contains(x, y))
                    continue;
                const TileCell& cell =
                    std::as_const(*layer).cells[std::size_t(y) * layer->width + std::size_t(x)];
                if (!SameTile(cell, replacement.from, replacement.ignoreFlips))
                    continue;
                TileCell next = replacement.to;
                next.flags = cell.flags;
                // With ignoreFlips, a cell flipped left to right stays so whatever flips `to` has;
                // otherwise it gets those of `to`. The other attribute bits come from the cell in
                // both cases.
                const uint8_t keptFlips =
                    replacement.ignoreFlips ? cell.attributes & flips : next.attributes & flips;
                next.attributes = uint8_t((cell.attributes & ~flips) | keptFlips);
                // A cell that already equals the result is neither written nor counted, and its
                // collision cell is left alone too.
                if (next == cell || !step.write(*layer, x, y, next))
                    continue;
                ++written;
                // `next` is passed rather than `to`, so the collision shape is mirrored by the
                // flips the cell ends up with. Collision changes do not add to the count.
                if (layer->kind == LayerKind::Primary)
                    followCollision(step, replacement.collision, x, y, next);
            }
        }
    }
    return written;
}

} // namespace brixa::model
