/*
 * Tests two ways of bringing a layer in from outside: straight from an image file, and through the
 * dialog model that finds arrays in C source. Image import loads the file as a tileset and adds a
 * layer that shows its tiles in page order. The dialog tests stop before the import itself: they
 * queue a file choice or set a path, scan the file, and check the array names and messages that
 * result.
 */
#include "layers/ImportLayer.h"

#include "core/model/LayerFixtures.h"
#include "fakes/TilePages.h"
#include "layers/ImportSourceDialogModel.h"

#include <fstream>
#include <gtest/gtest.h>

namespace brixa::layers {
namespace {

using model::CellAt;
using model::LayerKind;
using model::MapLayer;
using model::fixtures::Fixture;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;
using Names = std::vector<std::string>;

struct ImportFixture : Fixture {
    ImportFixture() {
        t.textures.nextName = 100;
        // Collision tiles are registered up front, so firstNonCollision has a tileset to skip in
        // the tests below. EXPECT is used because googletest's ASSERT macros cannot be used in a
        // constructor.
        EXPECT_TRUE(testing::registerCollisionTiles(ws()));
        primary = create("main", 30, 20, LayerKind::Primary);
    }
    testing::TempFolder folder;
    MapLayer* primary;
};

TEST(ImportLayerFromImage, LaysTheWholeTilePageOutAsANewLayer) {
    ImportFixture f;
    // Tile t starts with a pixel whose high nibble is t mod 16.
    const std::string path = testing::writeBmp(
        f.folder.file("page.bmp"),
        testing::makeTilePage(32, 32, [](int tile) { return uint8_t((tile % 16) << 4 | 1); }));

    MapLayer* layer = ImportLayerFromImageFile(f.ws(), path);
    ASSERT_NE(layer, nullptr);
    const model::Tileset* tileset = f.ws().registry.firstNonCollision();
    ASSERT_NE(tileset, nullptr);
    EXPECT_EQ(tileset->tileCount, 1024);
    EXPECT_EQ(f.project().firstLayer, layer);
    // Unlike a layer added with the add-layer dialog, an imported one does not become the active
    // layer.
    EXPECT_EQ(f.project().activeLayer, f.primary);
    EXPECT_EQ(layer->nameString(), "BMP_tilepage");
    EXPECT_EQ(layer->kind, LayerKind::Secondary);
    EXPECT_EQ(layer->width, 32);
    EXPECT_EQ(layer->height, 32);
    EXPECT_EQ(layer->parallaxX, 1.0f);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Cells run through the page row by row, and the palette follows from the tile's
            // pixels: at x 5, y 1 the tile is 1 * 32 + 5 = 37, whose first pixel is 5 << 4 | 1 =
            // 0x51, so palette 5. The low two attribute bits are the flips.
            const model::TileCell& cell = CellAt(*layer, x, y);
            ASSERT_EQ(cell.tile, y * 32 + x);
            ASSERT_EQ(cell.tileset, tileset->id);
            ASSERT_EQ(cell.palette, (y * 32 + x) % 16);
            ASSERT_EQ(cell.attributes & 3, 0);
        }
    }
    EXPECT_TRUE(f.ws().undo.CanUndo());
}

TEST(ImportLayerFromImage, AnImageThatCannotBeReadAddsNothing) {
    ImportFixture f;
    // Counted after the fixture has registered its collision tiles, so the comparison shows that
    // the failed load left no tileset behind.
    const std::size_t tilesets = f.ws().registry.size();
    EXPECT_EQ(ImportLayerFromImageFile(f.ws(), f.folder.file("missing.bmp")), nullptr);
    EXPECT_EQ(f.ws().registry.size(), tilesets);
    EXPECT_EQ(f.project().layerCount(), 1);
    ASSERT_EQ(f.services().messages.size(), 1u);
    EXPECT_EQ(f.services().messages[0].caption, "Brixa v0.99 - Tile Load Error");
}

TEST(ImportSourceDialog, ScanListsTheArraysThatHoldValuesAndPicksTheOneForTheRow) {
    ImportFixture f;
    const std::string path = f.folder.file("map.h");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before browse scans it. mapData[64] = {} counts as holding values, while palette[256]
    // without an initialiser does not.
    std::ofstream(path) << "extern const u16 mapData[];\nconst u16 palette[256];\n"
                           "const u16 first[2] = {1, 2};\nconst u16 mapData[64] = {};\n"
                           "const u16 first[1] = {3};\n";
    ImportSourceDialogModel model(f.ws());
    EXPECT_EQ(ImportSourceDialogModel::caption("Brixa v0.99"),
              "Brixa v0.99 - Import Layer from C Source");
    EXPECT_FALSE(model.okEnabled());
    f.services().chooseFileNext(path);
    ASSERT_TRUE(model.browse(ImportSourceDialogModel::MapDataRow));
    EXPECT_EQ(f.services().fileDialogs.back().title, "Load Header");
    EXPECT_EQ(f.services().fileDialogs.back().filter, "Source Files (.h,.c,.cpp)|*.h;*.cpp;*.c||");
    EXPECT_EQ(f.services().fileDialogs.back().defaultExtension, ".h");

    // Browsing scanned the file: declarations without values are left out,
    // a name defined twice is listed once, and the map row takes the map.
    const ImportSourceDialogModel::SourceRow& row = model.rows[ImportSourceDialogModel::MapDataRow];
    EXPECT_EQ(row.arrayNames, (Names{"first", "mapData"}));
    EXPECT_EQ(row.arrayName, "mapData");
    EXPECT_TRUE(model.rows[ImportSourceDialogModel::PaletteRow].arrayNames.empty());
    EXPECT_EQ(model.pagePath, f.folder.file("map_page.png"));
}

TEST(ImportSourceDialog, ScanReportsAMissingEmptyOrUnreadableFile) {
    ImportFixture f;
    const std::string empty = f.folder.file("empty.c");
    // The braces make a temporary that creates the empty file and closes it; with parentheses the
    // line would declare a variable called empty.
    std::ofstream{empty};
    ImportSourceDialogModel model(f.ws());
    // Row 1 starts with a known list, to show that a failed scan keeps the names found earlier.
    model.rows[1].arrayNames = {"old"};
    EXPECT_FALSE(model.scan(0));
    model.rows[0].path = f.folder.file("none.c");
    EXPECT_FALSE(model.scan(0));
    model.rows[0].path = f.folder.path().string(); // a folder is not a file
    EXPECT_FALSE(model.scan(0));
    model.rows[1].path = empty;
    EXPECT_FALSE(model.scan(1));
    EXPECT_EQ(model.rows[1].arrayNames, Names{"old"});
    EXPECT_EQ(f.services().messages,
              (std::vector<RecordedMessage>{
                  {"Brixa v0.99", "Specify a file first", MessageIcon::None, MessageButtons::Ok},
                  {"Brixa v0.99", "File not found", MessageIcon::None, MessageButtons::Ok},
                  {"Brixa v0.99", "File not found", MessageIcon::None, MessageButtons::Ok},
                  {"Brixa v0.99", "File <" + empty + "> is empty!", MessageIcon::None,
                   MessageButtons::Ok}}));
}

} // namespace
} // namespace brixa::layers
