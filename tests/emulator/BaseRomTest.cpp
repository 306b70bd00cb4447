// The base ROM reads the block the engine appends and draws it: the demo map,
// packed as Run Map packs it, runs in an emulator, and each screen is compared
// pixel by pixel with the picture the map's tile layers make at that view
// position (each layer shifted by the position times its parallax, the first
// layer at the back, colour 0 of the first palette where no layer shows).

#include "Emulator.h"
#include "app/MapFileCommands.h"
#include "export/ExportMap.h"
#include "export/ImageExport.h"
#include "fakes/TempFolder.h"
#include "fakes/TestWorkspace.h"
#include "rom/RomAssembly.h"

#include <cmath>
#include <gtest/gtest.h>

namespace brixa::testing {
namespace {

const std::string kDemoMap = std::string(BRIXA_TEST_DATA) + "/../../examples/demo/demo.brx";
constexpr int kWidth = Emulator::kWidth;
constexpr int kHeight = Emulator::kHeight;
// The demo is 64 x 32 tiles; the view stops one screen before its far edges.
constexpr int kLastX = 64 * 8 - kWidth;
constexpr int kLastY = 32 * 8 - kHeight;

struct LayerPicture {
    model::IndexedImage image;
    float parallaxX = 1.0f;
    float parallaxY = 1.0f;
};

class BaseRomTest : public ::testing::Test {
protected:
    TestWorkspace t;
    TempFolder folder;
    std::string merged = folder.file("merged.gba");

    void SetUp() override { ASSERT_TRUE(app::LoadMap(t.workspace, kDemoMap)); }

    void assemble(rom::RomStart start = {}) {
        layers.clear();
        ASSERT_TRUE(rom::AssembleRomImage(t.workspace, BRIXA_BASE_ROM_PATH, merged, start));
        EXPECT_TRUE(t.services.messages.empty());
        for (const model::MapLayer* layer = t.workspace.project.firstLayer; layer;
             layer = layer->next) {
            if (!layer->isGraphicsLayer())
                continue;
            LayerPicture picture{{}, layer->parallaxX, layer->parallaxY};
            const exporting::LayerPalettes palettes =
                exporting::CollectLayerPalettes(*layer, t.workspace.registry);
            ASSERT_EQ(
                exporting::RenderLayerImage(*layer, t.workspace.registry, palettes, picture.image),
                exporting::LayerRenderResult::Done);
            layers.push_back(std::move(picture));
        }
        const exporting::ExportReduction reduction =
            exporting::reduceMap(t.workspace.project, t.workspace.registry, false);
        ASSERT_FALSE(reduction.uniquePalettes.empty());
        backdrop =
            (*exporting::encodePalette(t.workspace.registry, reduction.uniquePalettes[0], 0, 0))[0];
    }

    std::vector<uint16_t> expectedScreen(int x, int y) const {
        std::vector<uint16_t> screen(std::size_t(kWidth) * kHeight, backdrop);
        for (const LayerPicture& layer : layers) {
            const model::IndexedImage& image = layer.image;
            const int shiftX = int(std::floor(double(x) * layer.parallaxX));
            const int shiftY = int(std::floor(double(y) * layer.parallaxY));
            for (int sy = 0; sy < kHeight; ++sy) {
                for (int sx = 0; sx < kWidth; ++sx) {
                    const int lx = sx + shiftX;
                    const int ly = sy + shiftY;
                    if (lx < 0 || ly < 0 || lx >= image.width || ly >= image.height)
                        continue;
                    const uint8_t index = image.pixels[std::size_t(ly) * image.width + lx];
                    if (model::isTransparentIndex(index))
                        continue;
                    const uint8_t* rgb = image.palette.data() + std::size_t(index) * 3;
                    screen[std::size_t(sy) * kWidth + sx] =
                        exporting::encodePaletteColour(rgb[0], rgb[1], rgb[2], 0, 0);
                }
            }
        }
        return screen;
    }

    // Empty when the screen shows the picture at (x, y), else where it first differs.
    std::string differences(const std::vector<uint16_t>& screen, int x, int y) const {
        const std::vector<uint16_t> expected = expectedScreen(x, y);
        int count = 0;
        std::string first;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (screen[i] == expected[i])
                continue;
            if (count++ == 0)
                first = "pixel (" + std::to_string(i % kWidth) + ", " + std::to_string(i / kWidth) +
                        ") is " + std::to_string(screen[i]) + ", expected " +
                        std::to_string(expected[i]);
        }
        return count ? std::to_string(count) + " pixels differ at view (" + std::to_string(x) +
                           ", " + std::to_string(y) + "); first " + first
                     : std::string();
    }

    std::vector<LayerPicture> layers;
    uint16_t backdrop = 0;
};

TEST_F(BaseRomTest, FirstFrameShowsTheTopLeftOfTheMapWithEveryFlip) {
    // A few cells of the first screen flipped each way, on top of the mirror
    // images the packing finds itself.
    model::MapLayer* ground = t.workspace.project.FindLayerByKind(model::LayerKind::Primary);
    ASSERT_NE(ground, nullptr);
    const uint8_t flips[] = {model::kAttrHFlip, model::kAttrVFlip,
                             model::kAttrHFlip | model::kAttrVFlip};
    for (int x = 0; x < 24; ++x)
        model::CellAt(*ground, x, 12 + x % 6).attributes = flips[x % 3];
    assemble();

    Emulator emulator(merged);
    ASSERT_TRUE(emulator.started());
    emulator.run(4);
    EXPECT_EQ(differences(emulator.screen(), 0, 0), "");
}

TEST_F(BaseRomTest, DPadScrollsEveryLayerByItsParallaxAndStopsAtTheEdges) {
    assemble();
    Emulator emulator(merged);
    ASSERT_TRUE(emulator.started());
    // Far enough right and down to reach both edges, fast.
    emulator.run(60, Emulator::kKeyRight | Emulator::kKeyDown | Emulator::kKeyB);
    EXPECT_EQ(differences(emulator.screen(), kLastX, kLastY), "");

    // Back left at 2 pixels a frame to somewhere off the tile grid; which
    // frame the first step falls on is the program's business, so the screen
    // must show one of the positions the steps reach.
    emulator.run(45, Emulator::kKeyLeft);
    emulator.run(2);
    const std::vector<uint16_t> screen = emulator.screen();
    int shownX = -1;
    for (int x = kLastX; x >= 0 && shownX < 0; x -= 2)
        if (differences(screen, x, kLastY).empty())
            shownX = x;
    EXPECT_GE(shownX, kLastX - 2 * 47);
    EXPECT_LE(shownX, kLastX - 2 * 43);
}

// The image says where the editor's view was; a position past the map's far
// edges stops at them, as scrolling does.
TEST_F(BaseRomTest, StartsAtThePositionTheImageGives) {
    struct Case {
        rom::RomStart start;
        int x;
        int y;
    };
    const Case cases[] = {{{100, 41}, 100, 41}, {{1000, 1000}, kLastX, kLastY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start.x) + ", " + std::to_string(c.start.y));
        assemble(c.start);
        Emulator emulator(merged);
        ASSERT_TRUE(emulator.started());
        emulator.run(4);
        EXPECT_EQ(differences(emulator.screen(), c.x, c.y), "");
    }
}

// Without a collision layer the ground's block is the last one; the image's
// end of data gives its height (32 rows, more than the 26 of the tallest
// other layer, which a reader guessing from the other layers would take).
TEST_F(BaseRomTest, WithoutACollisionLayerTheViewReachesTheLastRow) {
    model::MapProject& project = t.workspace.project;
    model::MapLayer* collision = project.FindLayerByKind(model::LayerKind::Collision);
    ASSERT_NE(collision, nullptr);
    std::unique_ptr<model::MapLayer> removed = project.UnlinkLayer(collision);
    assemble();
    Emulator emulator(merged);
    ASSERT_TRUE(emulator.started());
    emulator.run(60, Emulator::kKeyRight | Emulator::kKeyDown | Emulator::kKeyB);
    EXPECT_EQ(differences(emulator.screen(), kLastX, kLastY), "");
}

TEST(BaseRomAlone, ShowsAPlainScreenWithoutAMap) {
    Emulator emulator(BRIXA_BASE_ROM_PATH);
    ASSERT_TRUE(emulator.started());
    emulator.run(4);
    const std::vector<uint16_t> screen = emulator.screen();
    for (std::size_t i = 1; i < screen.size(); ++i)
        ASSERT_EQ(screen[i], screen[0]) << "pixel " << i;
}

} // namespace
} // namespace brixa::testing
