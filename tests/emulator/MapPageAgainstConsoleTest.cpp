// The map page against the console, pixel for pixel: the demo map's tile
// layers as the map page composes them at zoom 1 into one picture of a view
// the size of the target screen, and the screen of the image Run Map builds
// to start at the same position, both as 15-bit colours. Positions across the
// console's range, with every quarter and half pixel of the back layers'
// parallax, and the sky cleared so that the backdrop shows.

#include "Emulator.h"
#include "MapPagePicture.h"
#include "app/MapFileCommands.h"
#include "fakes/TempFolder.h"
#include "fakes/TestWorkspace.h"
#include "model/Tileset.h"
#include "rom/RomAssembly.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace brixa::testing {
namespace {

const std::string kDemoMap = std::string(BRIXA_TEST_DATA) + "/../../examples/demo/demo.brx";
class MapPageAgainstConsoleTest : public ::testing::Test {
protected:
    TestWorkspace t;
    TempFolder folder;
    MapPagePicture page{t.workspace};

    void SetUp() override {
        ASSERT_TRUE(app::LoadMap(t.workspace, kDemoMap));
        page.showTileLayersAlone();
    }

    std::vector<uint16_t> console(int x, int y) {
        const std::string image = folder.file("merged.gba");
        EXPECT_TRUE(rom::AssembleRomImage(t.workspace, BRIXA_BASE_ROM_PATH, image, {x, y}));
        Emulator emulator(image);
        EXPECT_TRUE(emulator.started());
        emulator.run(4);
        return emulator.screen();
    }

    std::string differences(int x, int y) { return page.differences(console(x, y), x, y); }
};

TEST_F(MapPageAgainstConsoleTest, EqualAtEveryFractionOfTheBackLayersAcrossTheRange) {
    // Every sky cell a tile of no pixel from the ground's page: where the
    // hills and the ground leave pixels clear, the backdrop shows.
    model::MapProject& project = t.workspace.project;
    model::MapLayer* sky = project.firstLayer;
    ASSERT_TRUE(sky && sky->isGraphicsLayer());
    ASSERT_EQ(sky->parallaxX, 0.25f);
    const model::MapLayer* ground = project.FindLayerByKind(model::LayerKind::Primary);
    std::optional<model::TileCell> blank;
    for (std::size_t i = 0; i < ground->cellCount() && !blank; ++i) {
        const model::TileCell& cell = ground->cells[i];
        const model::Tileset* tiles = t.workspace.registry.findByCellId(cell.tileset);
        if (tiles && tiles->drawsNothing(int(cell.tile)))
            blank = cell;
    }
    ASSERT_TRUE(blank);

    // The demo is 64 x 32 tiles: the console scrolls up to (272, 96).
    const int columns[] = {0,   1,   2,   3,   4,   5,   6,   7,   37,  64,  101,
                           138, 199, 255, 265, 266, 267, 268, 269, 270, 271, 272};
    const int rows[] = {0, 1, 2, 3, 4, 5, 6, 7, 21, 50, 89, 93, 94, 95, 96};
    for (const bool cleared : {false, true}) {
        if (cleared) {
            for (std::size_t i = 0; i < sky->cellCount(); ++i)
                sky->cells[i] = *blank;
            t.workspace.changes.projectChanged();
        }
        for (const int y : rows)
            for (const int x : columns)
                EXPECT_EQ(differences(x, y), "") << (cleared ? "sky cleared" : "demo");
    }
}

} // namespace
} // namespace brixa::testing
