/*
 * Decides how a layer's cells are counted in a map layout and whether a layer fits the
 * screen-block order. LayoutOrder settles the layout that really applies and the number of
 * entries, and the two refusal functions give the user the reason when a layer is too large.
 */
#include "export/targets/MapLayout.h"

#include "model/MapProject.h"

namespace brixa::exporting {

namespace {

std::size_t wholeBlocks(int side) {
    return (std::size_t(side) + kScreenBlockSide - 1) / kScreenBlockSide;
}

} // namespace

// A layer within one block on both sides is kept as plain cells and not padded. A 40 x 20 layer in
// screen blocks needs 2 x 1 blocks of 32 x 32, so 2048 entries in place of 800.
LayoutOrder::LayoutOrder(int width, int height, MapLayout layout)
    : width_(std::size_t(width)), height_(std::size_t(height)),
      layout_(width > kScreenBlockSide || height > kScreenBlockSide ? layout : MapLayout::Cells) {
    if (layout_ == MapLayout::Cells) {
        count_ = width_ * height_;
        return;
    }
    blocksAcross_ = wholeBlocks(width);
    count_ = blocksAcross_ * wholeBlocks(height) * kScreenBlockSide * kScreenBlockSide;
}

std::string ScreenBlockRefusal(const std::string& layerName, int width, int height) {
    // Both limits are inclusive. The message spells out 64, so it has to change along with
    // kMaxHardwareSide.
    if (width <= kMaxHardwareSide && height <= kMaxHardwareSide)
        return {};
    return "The layer \"" + layerName + "\" is " + std::to_string(width) + " x " +
           std::to_string(height) +
           " cells; in screen-block order a background holds at most 64 x 64 cells, which "
           "the hardware shows as four 32 x 32 blocks. Write it flat (row by row) and stream "
           "it into the screen blocks, or split it into layers of at most 64 x 64.";
}

std::string LayersLayoutRefusal(const model::MapProject& project, MapLayout layout) {
    if (layout != MapLayout::ScreenBlocks)
        return {};
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        // Layers without graphics or cells are passed over, so their size cannot cause a refusal.
        if (!layer->isGraphicsLayer() || !layer->cells)
            continue;
        std::string refusal = ScreenBlockRefusal(layer->nameString(), layer->width, layer->height);
        if (!refusal.empty())
            return refusal;
    }
    return {};
}

} // namespace brixa::exporting
