/*
 * Collects the distinct tile and bank pairs that the map's layers draw and paints each one once on
 * an indexed page. The first pass numbers the pairs and writes the cells together, so `order` is
 * complete before the page height is worked out. The second pass paints by walking `order`, which
 * makes a cell's tile number its place on the page.
 */
#include "export/targets/AgbTilePage.h"

#include <algorithm>

namespace brixa::exporting {

AgbTilePage MakeAgbTilePage(const TargetMap& map) {
    AgbTilePage page;
    // Tile number and bank (the entry without its flips) -> page tile, first seen first.
    constexpr uint32_t kUnplaced = UINT32_MAX;
    std::vector<uint32_t> placed(0x10000, kUnplaced);
    std::vector<uint16_t> order;
    for (const TargetLayer& layer : map.layers) {
        std::vector<AgbCell>& cells = page.layers.emplace_back(layer.entries.size());
        for (std::size_t i = 0; i < layer.entries.size(); ++i) {
            const uint16_t entry = layer.entries[i];
            // Clearing bits 10 and 11 drops the flips, so 0x5C03 and 0x5003 share one page tile.
            const uint16_t key = entry & 0xF3FFu;
            uint32_t& tile = placed[key];
            if (tile == kUnplaced) {
                tile = uint32_t(order.size());
                order.push_back(key);
            }
            cells[i] = tile | (entry & 0x400u ? kAgbFlipHorizontal : 0) |
                       (entry & 0x800u ? kAgbFlipVertical : 0);
        }
    }
    // Rounds up: 17 tiles give (17 + 15) / 16 = 2 rows.
    const int rows = (int(order.size()) + kAgbPageTilesAcross - 1) / kAgbPageTilesAcross;
    model::IndexedImage& image = page.image;
    image.width = kAgbPageTilesAcross * 8;
    // A map without cells still gets one blank tile row, not an image of height 0.
    image.height = std::max(rows, 1) * 8;
    image.pixels.assign(std::size_t(image.width) * std::size_t(image.height), 0);
    const auto palette = map.rgbPalette();
    std::copy(palette.begin(), palette.end(), image.palette.begin());
    const TileRowTable table(map.tiles);
    for (std::size_t n = 0; n < order.size(); ++n) {
        const int left = int(n % kAgbPageTilesAcross) * 8;
        const int top = int(n / kAgbPageTilesAcross) * 8;
        for (int y = 0; y < 8; ++y) {
            const uint64_t bytes = table.row(order[n], y);
            uint8_t* row = image.pixels.data() + std::size_t(top + y) * std::size_t(image.width) +
                           std::size_t(left);
            for (int x = 0; x < 8; ++x)
                row[x] = uint8_t(bytes >> (8 * x));
        }
    }
    return page;
}

} // namespace brixa::exporting
