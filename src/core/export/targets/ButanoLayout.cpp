/*
 * Works out the padded size at which Butano takes a layer, the reasons to refuse a map, and the
 * cells rearranged for that size. The tile estimate and the cell order both depend on the size
 * ButanoSizeOf picks. That function rounds past the upper limit without complaint, so
 * ButanoSizeRefusal has to be asked separately.
 */
#include "export/targets/ButanoLayout.h"

#include <algorithm>

namespace brixa::exporting {

namespace {

constexpr int kMaxBigSide = 2048; // 16384 pixels

// Rounds up to whole screen blocks: 65 cells give (65 + 31) / 32 * 32 = 96.
int wholeBlocks(int side) {
    return (side + kScreenBlockSide - 1) / kScreenBlockSide * kScreenBlockSide;
}

} // namespace

ButanoSize ButanoSizeOf(const TargetLayer& layer) {
    ButanoSize size;
    size.big = layer.width > kMaxHardwareSide || layer.height > kMaxHardwareSide;
    if (size.big) {
        size.width = wholeBlocks(layer.width);
        size.height = wholeBlocks(layer.height);
    } else {
        size.width = layer.width > kScreenBlockSide ? kMaxHardwareSide : kScreenBlockSide;
        size.height = layer.height > kScreenBlockSide ? kMaxHardwareSide : kScreenBlockSide;
    }
    return size;
}

std::string ButanoSizeRefusal(const TargetLayer& layer) {
    if (layer.width <= kMaxBigSide && layer.height <= kMaxBigSide)
        return {};
    return "The layer \"" + layer.name + "\" is " + std::to_string(layer.width) + " x " +
           std::to_string(layer.height) +
           " cells; a Butano background is at most 2048 cells (16384 pixels) on each side.";
}

std::string ButanoTileRefusal(const TargetMap& map) {
    std::size_t tiles = 0;
    if (map.reduced) {
        // 1024 tiles that include an all-zero one fit; 1024 without one count as 1025 and are
        // refused.
        const bool hasEmpty =
            std::any_of(map.tiles.begin(), map.tiles.end(), [](const UniqueTile& t) {
                return std::all_of(t.rows.begin(), t.rows.end(),
                                   [](uint32_t row) { return row == 0; });
            });
        tiles = map.tiles.size() + (hasEmpty ? 0 : 1);
    } else {
        for (const TargetLayer& layer : map.layers) {
            const ButanoSize size = ButanoSizeOf(layer);
            // The largest layer counts, not the sum. Even the smallest padded size, 32 x 32, gives
            // 1025, so an unreduced map with a layer is refused.
            tiles = std::max(tiles, std::size_t(size.width) * std::size_t(size.height) + 1);
        }
    }
    if (tiles <= std::size_t(kMaxTiles))
        return {};
    return "Butano's converter would make " + std::to_string(tiles) +
           " tiles of the map (its empty tile 0 included); a background holds 1024. Use the "
           "tiles variant, which keeps Brixa's reduction.";
}

// `size` must be at least the layer's on both sides, or the row copies run into the next row or
// past the end.
std::vector<uint16_t> ButanoCells(const TargetLayer& layer, const ButanoSize& size) {
    TargetLayer padded;
    padded.width = size.width;
    padded.height = size.height;
    padded.entries.assign(std::size_t(size.width) * std::size_t(size.height), 0);
    for (int y = 0; y < layer.height; ++y)
        std::copy_n(layer.entries.begin() + std::ptrdiff_t(y) * layer.width, layer.width,
                    padded.entries.begin() + std::ptrdiff_t(y) * size.width);
    return padded.inLayout(size.big ? MapLayout::Cells : MapLayout::ScreenBlocks);
}

} // namespace brixa::exporting
