#include "app/TilesetReload.h"

#include "app/TilesetCommands.h"
#include "fakes/TilePages.h"
#include "io/ImageFile.h"
#include "io/TilePagePath.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using testing::makeTilePage;

// A 4 x 2 tile page saved as PNG and loaded as tileset 2, and a 4 x 1 layer
// whose cells show tiles 0, 3, 5 and 7 of it.
class TilesetReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::registerCollisionTiles(ws()));
        save(makeTilePage(4, 2, [](int tile) { return uint8_t(tile + 1); }));
        ASSERT_EQ(LoadTilesetFiles(ws(), {path}), 1);
        id = ws().project.activeTilesetId;
        layer =
            model::CreateLayer(ws(), "ground", 4, 1, 1.0f, 1.0f, model::LayerKind::Primary, true);
        ASSERT_TRUE(layer);
        const int tiles[4] = {0, 3, 5, 7};
        for (int x = 0; x < 4; ++x)
            model::CellAt(*layer, x, 0) = {uint16_t(tiles[x]), uint8_t(id), 0, 0, 0, 0};
        t.services.messages.clear();
    }

    model::Workspace& ws() { return t.workspace; }
    void save(const model::IndexedImage& image) {
        std::string message;
        ASSERT_TRUE(io::WriteImageFile(path, image, message)) << message;
    }
    const model::Tileset& page() { return *ws().registry.find(id); }
    // Each cell's (tileset, tile).
    std::vector<std::pair<int, int>> cells() {
        std::vector<std::pair<int, int>> out;
        for (int x = 0; x < 4; ++x)
            out.emplace_back(model::CellAt(*layer, x, 0).tileset, model::CellAt(*layer, x, 0).tile);
        return out;
    }

    testing::TilesetWorkspace t;
    testing::TempFolder folder;
    std::string path = folder.file("page.png");
    int id = 0;
    model::MapLayer* layer = nullptr;
    TilesetReloader reloader;
};

TEST_F(TilesetReloadTest, NewPixelsReplaceThePageKeepingEveryCellAndUndoBringsThemBack) {
    const std::vector<std::pair<int, int>> before = cells();
    const std::vector<uint8_t> oldPixels = page().image.pixels;
    // The artist repaints the page taller: every tile's colour moves on by 16 (another bank).
    const model::IndexedImage repainted =
        makeTilePage(4, 3, [](int tile) { return uint8_t(tile + 17); });
    save(repainted);
    EXPECT_EQ(reloader.reload(ws(), id), ReloadOutcome::Reloaded);
    EXPECT_EQ(page().image.pixels, repainted.pixels);
    EXPECT_EQ(page().tileCount, 12);
    EXPECT_EQ(page().id, id);
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(model::CellAt(*layer, 1, 0).palette, 1); // the bank of tile 3's new colour 20
    EXPECT_TRUE(t.services.messages.empty());
    EXPECT_TRUE(ws().project.modified);

    model::UndoLastEdit(ws());
    EXPECT_EQ(page().image.pixels, oldPixels);
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(model::CellAt(*layer, 1, 0).palette, 0);
    model::RedoLastEdit(ws());
    EXPECT_EQ(page().image.pixels, repainted.pixels);

    // Saving the same page again changes nothing and makes no step.
    EXPECT_EQ(reloader.reload(ws(), id), ReloadOutcome::Unchanged);
    model::UndoLastEdit(ws());
    EXPECT_EQ(page().image.pixels, oldPixels);
}

TEST_F(TilesetReloadTest, AnUnreadablePageIsToldOnceAndKeepsTheOldPixels) {
    const std::vector<uint8_t> oldPixels = page().image.pixels;
    testing::writeBytes(path, {0x89, 'P', 'N', 'G'});
    EXPECT_EQ(reloader.reload(ws(), id), ReloadOutcome::Unreadable);
    EXPECT_EQ(reloader.reload(ws(), id), ReloadOutcome::Unreadable);
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].text,
              "The tile page <" + path +
                  "> was changed on disk but cannot be read; the editor keeps the page it "
                  "had.\n\nThe file <" +
                  path + "> is not a valid .png file!");
    EXPECT_EQ(page().image.pixels, oldPixels);

    // Readable again, then broken again: told again.
    save(makeTilePage(4, 2, [](int tile) { return uint8_t(tile + 2); }));
    EXPECT_EQ(reloader.reload(ws(), id), ReloadOutcome::Reloaded);
    testing::writeBytes(path, {});
    EXPECT_EQ(reloader.reload(ws(), id), ReloadOutcome::Unreadable);
    EXPECT_EQ(t.services.messages.size(), 2u);
}

// A map made elsewhere names its page relative to itself: the page beside the
// map is read, whatever the folder the editor was started from.
TEST_F(TilesetReloadTest, APageNamedRelativeToTheMapIsReadFromTheMapsFolder) {
    ws().project.path = folder.file("level.brx");
    ws().registry.find(id)->path = "page.png";
    const model::IndexedImage repainted =
        makeTilePage(4, 2, [](int tile) { return uint8_t(tile + 17); });
    save(repainted);
    EXPECT_EQ(reloader.reload(ws(), id), ReloadOutcome::Reloaded);
    EXPECT_EQ(page().image.pixels, repainted.pixels);
    EXPECT_TRUE(t.services.messages.empty());

    // A name that is a full path stays as it is; without a map path the name is taken as given.
    EXPECT_EQ(io::TilePageFile(path, "/elsewhere/level.brx"), path);
    EXPECT_EQ(io::TilePageFile("art/page.png", "/maps/level.brx"), "/maps/art/page.png");
    EXPECT_EQ(io::TilePageFile("page.png", ""), "page.png");
}

TEST_F(TilesetReloadTest, APageThatWouldDropUsedTilesAsksFirst) {
    // 4 x 1: tiles 5 and 7 are gone.
    const model::IndexedImage shorter =
        makeTilePage(4, 1, [](int tile) { return uint8_t(tile + 9); });
    save(shorter);
    t.services.answerNext(MessageAnswer::No);
    EXPECT_EQ(reloader.reload(ws(), id), ReloadOutcome::Declined);
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(t.services.messages[0].text,
              "The tile page <" + path +
                  "> was changed on disk and now holds 4 tiles instead of 8.  2 map tiles use "
                  "tiles it no longer has and would show nothing.\n\nUse the new page anyway?");
    EXPECT_EQ(page().tileCount, 8);

    t.services.answerNext(MessageAnswer::Yes);
    EXPECT_EQ(reloader.reload(ws(), id), ReloadOutcome::Reloaded);
    EXPECT_EQ(page().image.pixels, shorter.pixels);
    EXPECT_EQ(model::CellAt(*layer, 3, 0).tile, 7); // the cell keeps its tile number
    EXPECT_TRUE(t.services.allAnswersUsed());

    // A page that loses only tiles no cell uses does not ask.
    model::CellAt(*layer, 1, 0).tile = 0;
    model::CellAt(*layer, 2, 0).tile = 1;
    model::CellAt(*layer, 3, 0).tile = 2;
    save(makeTilePage(3, 1, [](int tile) { return uint8_t(tile + 3); }));
    EXPECT_EQ(reloader.reload(ws(), id), ReloadOutcome::Reloaded);
    EXPECT_EQ(t.services.messages.size(), 2u);
    EXPECT_EQ(reloader.reload(ws(), 99), ReloadOutcome::NoTileset);
}

} // namespace
} // namespace brixa::app
