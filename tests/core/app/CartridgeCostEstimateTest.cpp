/*
 * Checks a map costing that reports through a callback against the same costing done directly by
 * the test. Map fills a project and a tileset registry, start() is handed both, and the test
 * blocks on a future until the callback has run, and only then reads latest(). The two starts in a
 * row come last, over figures already in place.
 */
#include "app/CartridgeCostEstimate.h"

#include "core/export/ReductionFixture.h"

#include <future>
#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using namespace exporting::fixture;
using compress::Choice;

struct Map {
    model::MapProject project;
    model::TilesetRegistry registry;

    Map() {
        model::Tileset& tiles = addTileset(registry, 2, 4, 1);
        fillBank(tiles, 0, 1);
        setTile(tiles, 1, asymmetricPixels(0));
        model::MapLayer& layer = addLayer(project, model::LayerKind::Primary, 100, 40);
        // The second argument is 1 at cells 0, 7, 14 and so on, and 0 between them, so the cells
        // repeat in runs of seven.
        for (std::size_t i = 0; i < layer.cellCount(); ++i)
            layer.cells[i] = cell(2, int(i % 7 == 0));
    }

    std::size_t costed(Choice choice) const {
        return exporting::CostOnCartridge(exporting::GatherCartridgeAssets(project, registry, {}),
                                          choice)
            .totalBytes;
    }
};

// The worker costs the map as it was at the start, and of two starts in a
// row keeps the second's figures.
TEST(CartridgeCostEstimate, KeepsTheFiguresOfTheNewestStart) {
    Map map;
    CartridgeCostEstimate estimate;
    EXPECT_FALSE(estimate.latest());

    std::promise<void> first;
    estimate.start(map.project, map.registry, {}, Choice::Rle, [&] { first.set_value(); });
    first.get_future().wait();
    ASSERT_TRUE(estimate.latest());
    EXPECT_EQ(estimate.latest()->totalBytes, map.costed(Choice::Rle));

    std::promise<void> second;
    // This callback does nothing, so only the Lz77 start can end the wait below.
    estimate.start(map.project, map.registry, {}, Choice::None, [] {});
    estimate.start(map.project, map.registry, {}, Choice::Lz77, [&] { second.set_value(); });
    second.get_future().wait();
    ASSERT_TRUE(estimate.latest());
    EXPECT_EQ(estimate.latest()->totalBytes, map.costed(Choice::Lz77));
    EXPECT_NE(map.costed(Choice::Lz77), map.costed(Choice::None));
}

} // namespace
} // namespace brixa::app
