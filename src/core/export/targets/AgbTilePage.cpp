#include "export/targets/AgbTilePage.h"

#include <unordered_map>

namespace brixa::exporting {

AgbTilePage MakeAgbTilePage(const TargetMap& map) {
    AgbTilePage page;
    // Tile number and bank (entry without its flips) -> page tile, first seen first.
    std::unordered_map<uint16_t, uint32_t> placed;
    std::vector<uint16_t> order;
    for (const TargetLayer& layer : map.layers) {
        std::vector<AgbCell>& cells = page.layers.emplace_back();
        cells.reserve(layer.entries.size());
        for (uint16_t entry : layer.entries) {
            const uint16_t key = entry & 0xF3FFu;
            const auto [at, added] = placed.try_emplace(key, uint32_t(order.size()));
            if (added)
                order.push_back(key);
            cells.push_back({at->second, (entry & 0x400u) != 0, (entry & 0x800u) != 0});
        }
    }
    const int rows = (int(order.size()) + kAgbPageTilesAcross - 1) / kAgbPageTilesAcross;
    model::IndexedImage& image = page.image;
    image.width = kAgbPageTilesAcross * 8;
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
