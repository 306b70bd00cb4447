/*
 * Replaces a connected region of cells, working from a list of seed cells instead of recursion, so
 * a large region does not deepen the call stack. Each seed taken off the list is widened to a run,
 * the run is written through one cell-edit step, and the rows above and below are searched for new
 * seeds. A matcher built from the start cell decides what belongs, and a mark per cell keeps
 * finished cells out.
 */
#include "view/FloodFill.h"

#include "model/CellEditStep.h"
#include "view/BlankTileCache.h"

#include <vector>

namespace brixa::view {

namespace {

class RegionMatch {
public:
    RegionMatch(const model::TilesetRegistry& registry, const model::MapLayer& layer,
                const model::TileCell& target)
        : blanks_(registry), target_(target),
          collision_(layer.kind == model::LayerKind::Collision) {
        targetBlank_ = blanks_.isBlank(target.tileset, target.tile);
    }

    bool operator()(const model::TileCell& cell) {
        if (collision_ && cell.flags != target_.flags)
            return false;
        if (cell.tile == target_.tile && cell.tileset == target_.tileset &&
            cell.palette == target_.palette)
            return true;
        // Palettes are not compared between blanks, so a blank start cell also takes in blank
        // tiles with another tileset or palette.
        return targetBlank_ && blanks_.isBlank(cell.tileset, cell.tile);
    }

private:
    BlankTileCache blanks_;
    model::TileCell target_;
    bool collision_;
    bool targetBlank_ = false;
};

void overwrite(model::TileCell& cell, const FillTile& with, bool collisionLayer) {
    cell.tile = with.tile;
    cell.tileset = with.tileset;
    if (collisionLayer) {
        cell.palette = 0;
        return;
    }
    cell.palette = with.palette;
    // Just the two flip bits are rewritten; the cell's other attribute bits stay.
    cell.attributes = uint8_t(cell.attributes & ~(model::kAttrHFlip | model::kAttrVFlip));
    if (with.hflip)
        cell.attributes |= model::kAttrHFlip;
    if (with.vflip)
        cell.attributes |= model::kAttrVFlip;
}

} // namespace

std::size_t FloodFill(model::Workspace& workspace, model::MapLayer& layer, int column, int row,
                      const FillTile& replacement) {
    if (!layer.cells || column < 0 || row < 0 || column >= layer.width || row >= layer.height)
        return 0;
    const int width = layer.width;
    const int height = layer.height;
    // A copy, because the first run overwrites the start cell.
    const model::TileCell target = model::CellAt(layer, column, row);
    // Flips are not compared, so a replacement that differs only in its flips changes nothing.
    if (target.tileset == replacement.tileset && target.tile == replacement.tile &&
        target.palette == replacement.palette)
        return 0;

    platform::ScopedWaitCursor wait(workspace.services);
    RegionMatch matches(workspace.registry, layer, target);
    const bool collisionLayer = layer.kind == model::LayerKind::Collision;

    // Span by span: each seed grows into the run of matching cells on its
    // row, which is filled at once; the runs above and below it leave one seed
    // each. `done` keeps every cell to one visit, also when a blank
    // replacement would match the cells it has just filled.
    std::vector<uint8_t> done(layer.cellCount(), 0);
    const model::CellGrid& cells = layer.cells;
    auto open = [&](std::size_t index) { return !done[index] && matches(cells[index]); };
    auto at = [width](int x, int y) {
        return std::size_t(y) * std::size_t(width) + std::size_t(x);
    };
    std::vector<std::pair<int, int>> seeds{{column, row}};

    model::CellEditStep step(workspace.undo, layer, "Fill");
    std::size_t filled = 0;
    while (!seeds.empty()) {
        const auto [x, y] = seeds.back();
        seeds.pop_back();
        // Two runs can queue the same cell, or a run can fill a cell that is still queued. A seed
        // needs no new match: it matched when queued, and the fill changes a cell only in the run
        // that marks it.
        if (done[at(x, y)])
            continue;
        int left = x;
        while (left > 0 && open(at(left - 1, y)))
            --left;
        int right = x;
        while (right < width - 1 && open(at(right + 1, y)))
            ++right;
        for (int i = left; i <= right; ++i) {
            step.change(
                i, y, [&](model::TileCell& cell) { overwrite(cell, replacement, collisionLayer); });
            done[at(i, y)] = 1;
        }
        filled += std::size_t(right - left + 1);
        for (const int next : {y - 1, y + 1}) {
            if (next < 0 || next >= height)
                continue;
            // The first open cell of each stretch is queued: with 2, 3 and 5 open under a run from
            // 2 to 5, the seeds are 2 and 5. Each can grow past this run's ends once taken.
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool isOpen = open(at(i, next));
                if (isOpen && !inRun)
                    seeds.emplace_back(i, next);
                inRun = isOpen;
            }
        }
    }
    return filled;
}

} // namespace brixa::view
