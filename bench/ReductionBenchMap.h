#pragma once

// A large map for the reduction and budget benchmarks: three layers drawn
// from a 1024-tile tileset (about a third of its tiles are mirror images of
// others) with random flips and 8 palette banks.

#include "core/export/ReductionFixture.h"

#include <random>
#include <vector>

namespace brixa::bench {

using namespace brixa::exporting::fixture;

struct BenchMap {
    model::MapProject project;
    model::TilesetRegistry registry;
    int64_t cells = 0;

    explicit BenchMap(int side) {
        std::mt19937 rng(1234);
        auto pick = [&rng](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(rng);
        };
        model::Tileset& tiles = addTileset(registry, 2, 32, 32);
        std::vector<Pixels> made;
        for (int tile = 0; tile < tiles.tileCount; ++tile) {
            Pixels pixels{};
            if (!made.empty() && pick(0, 2) == 0) {
                pixels = mirrorPixels(made[std::size_t(pick(0, int(made.size()) - 1))],
                                      pick(0, 1) == 1, pick(0, 1) == 1);
            } else {
                for (uint8_t& p : pixels)
                    p = uint8_t(pick(0, 15));
            }
            setTile(tiles, tile, pixels);
            made.push_back(pixels);
        }
        for (int bank = 0; bank < 16; ++bank)
            fillBank(tiles, bank, bank % 8);
        project.tilesetLoaded = true;
        for (int n = 0; n < 3; ++n) {
            model::MapLayer& layer =
                addLayer(project, n == 0 ? model::LayerKind::Primary : model::LayerKind::Secondary,
                         side, side);
            for (std::size_t i = 0; i < layer.cellCount(); ++i)
                layer.cells[i] =
                    cell(2, pick(0, tiles.tileCount - 1), pick(0, 7), uint8_t(pick(0, 3)));
            cells += int64_t(layer.cellCount());
        }
    }
};

// Built once per side, 256 or 1024.
inline BenchMap& benchMap(int side) {
    static BenchMap small(256);
    static BenchMap large(1024);
    return side == 256 ? small : large;
}

} // namespace brixa::bench
