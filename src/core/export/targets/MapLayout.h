#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace brixa::model {
class MapProject;
}

namespace brixa::exporting {

// The order a layer's screen entries are written in.
enum class MapLayout {
    Cells,        // row-major over the whole layer, as the map holds them
    ScreenBlocks, // 32 x 32 blocks left to right, then top to bottom, each row-major
};

// The hardware shows at most 2 x 2 screen blocks of a regular background.
inline constexpr int kScreenBlockSide = 32;
inline constexpr int kMaxHardwareSide = 64;

// Walks the entries of a width x height layer in a layout. Screen-block
// order applies to layers wider or taller than one block (a layer of one
// block is the same row by row); the layer is then padded with empty entries
// to whole blocks, so each block starts where the hardware looks for it.
class LayoutOrder {
public:
    LayoutOrder(int width, int height, MapLayout layout);

    // The layout the entries are written in.
    MapLayout layout() const { return layout_; }
    // Entries written, padding included.
    std::size_t count() const { return count_; }
    // The cell (row-major index into the layer) of written entry `i`, or -1
    // for padding.
    std::ptrdiff_t cellOf(std::size_t i) const {
        if (layout_ == MapLayout::Cells)
            return std::ptrdiff_t(i);
        const std::size_t block = i / (kScreenBlockSide * kScreenBlockSide);
        const std::size_t within = i % (kScreenBlockSide * kScreenBlockSide);
        const std::size_t x =
            (block % blocksAcross_) * kScreenBlockSide + within % kScreenBlockSide;
        const std::size_t y =
            (block / blocksAcross_) * kScreenBlockSide + within / kScreenBlockSide;
        if (x >= width_ || y >= height_)
            return -1;
        return std::ptrdiff_t(y * width_ + x);
    }

private:
    std::size_t width_;
    std::size_t height_;
    MapLayout layout_;
    std::size_t blocksAcross_ = 1;
    std::size_t count_;
};

// Why a layer cannot be written in screen-block order for the hardware
// (wider or taller than 64 cells); empty when it can.
std::string ScreenBlockRefusal(const std::string& layerName, int width, int height);

// ScreenBlockRefusal for the first tile layer of the project that has one,
// when `layout` is screen-block order; empty when every layer can be written.
std::string LayersLayoutRefusal(const model::MapProject& project, MapLayout layout);

} // namespace brixa::exporting
