// The map page against the console, pixel for pixel: the demo map's tile
// layers as the map page composes them at zoom 1 into one picture of a view
// the size of the target screen, and the screen of the image Run Map builds
// to start at the same position, both as 15-bit colours. Positions across the
// console's range, with every quarter and half pixel of the back layers'
// parallax, and the sky cleared so that the backdrop shows.

#include "Emulator.h"
#include "app/MapFileCommands.h"
#include "export/PaletteColour.h"
#include "fakes/TempFolder.h"
#include "fakes/TestWorkspace.h"
#include "model/BrushSet.h"
#include "model/Tileset.h"
#include "rom/RomAssembly.h"
#include "view/MapView.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace brixa::testing {
namespace {

const std::string kDemoMap = std::string(BRIXA_TEST_DATA) + "/../../examples/demo/demo.brx";
constexpr int kWidth = Emulator::kWidth;
constexpr int kHeight = Emulator::kHeight;

class MapPageAgainstConsoleTest : public ::testing::Test {
protected:
    TestWorkspace t;
    TempFolder folder;
    model::BrushSet brushes;
    view::DisplayState display;
    view::MapView page{t.workspace, display, brushes};

    void SetUp() override {
        t.workspace.brushes = &brushes;
        ASSERT_TRUE(app::LoadMap(t.workspace, kDemoMap));
        // The tile layers alone, at zoom 1, the frame in the view's corner
        // and the view the frame's size; nothing over the tiles.
        for (model::MapLayer* layer = t.workspace.project.firstLayer; layer; layer = layer->next)
            if (!layer->isGraphicsLayer())
                layer->visible = 0;
        t.workspace.project.showMapGrid = false;
        display.mapZoom = 1.0f;
        display.centreFrameMask = false;
        display.showLayerBounds = false;
        display.showFlags = false;
        page.resize(kWidth, kHeight);
        page.KeepPictures(true);
    }

    // The map page's picture at (x, y), as 15-bit colours, top row first.
    std::vector<uint16_t> mapPage(int x, int y) {
        display.scrollX = x;
        display.scrollY = y;
        const view::DrawList list = page.DrawMapPage();
        std::vector<uint16_t> colours;
        for (const view::DrawOp& op : list.ops) {
            EXPECT_FALSE(std::holds_alternative<view::PictureOp>(op) ||
                         std::holds_alternative<view::QuadBatchOp>(op) ||
                         std::holds_alternative<view::FillRectOp>(op))
                << "the layers and the backdrop are composed whole";
            const auto* pixels = std::get_if<view::ViewPixelsOp>(&op);
            if (!pixels)
                continue;
            EXPECT_EQ(pixels->width, kWidth);
            EXPECT_EQ(pixels->height, kHeight);
            for (int row = kHeight - 1; row >= 0; --row)
                for (int column = 0; column < kWidth; ++column) {
                    const uint8_t* p = pixels->rgba + (std::size_t(row) * kWidth + column) * 4;
                    colours.push_back(exporting::encodePaletteColour(p[0], p[1], p[2], 0, 0));
                }
        }
        return colours;
    }

    std::vector<uint16_t> console(int x, int y) {
        const std::string image = folder.file("merged.gba");
        EXPECT_TRUE(rom::AssembleRomImage(t.workspace, BRIXA_BASE_ROM_PATH, image, {x, y}));
        Emulator emulator(image);
        EXPECT_TRUE(emulator.started());
        emulator.run(4);
        return emulator.screen();
    }

    // Empty when both show the same, else how many pixels differ and where first.
    std::string differences(int x, int y) {
        const std::vector<uint16_t> shown = mapPage(x, y);
        const std::vector<uint16_t> expected = console(x, y);
        if (shown.size() != expected.size())
            return "the map page made no picture of the view";
        int count = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] != expected[i] && count++ == 0)
                first = i;
        if (count == 0)
            return {};
        return std::to_string(count) + " pixels differ at (" + std::to_string(x) + ", " +
               std::to_string(y) + "), first at (" + std::to_string(first % kWidth) + ", " +
               std::to_string(first / kWidth) + ")";
    }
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
