/*
 * Runs the commands that open, remove, count and update tilesets against a workspace whose
 * dialogs, settings, textures and brushes are fakes. A test first queues the files or answers the
 * user would give, then runs the command, then reads back the recorded requests and messages
 * together with the registry, the cells and the modified flag. The collision tileset is registered
 * before each test and takes id 1, so the first page opened becomes tileset 2, and the expected
 * ids all build on that. The update tests extend the same fixture with a loaded page and a layer
 * that shows it.
 */
#include "app/TilesetCommands.h"

#include "base/Allocation.h"
#include "fakes/TilePages.h"
#include "io/ImageFile.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::makeTilePage;

// Pairs of label and patterns parted by bars, with a double bar at the end. The open and the
// update dialog are both held to this one string, so a new image format has to be added here too.
const char* kFilter =
    "All Supported Tileset Formats|*.bmp;*.pcx;*.png|Bitmaps (*.bmp)|*.bmp|ZSoft PCX (*.pcx)|*.pcx|"
    "PNG Images (*.png)|*.png||";

class TilesetCommandsTest : public ::testing::Test {
protected:
    // Allocation faults are global state, so they are reset before and after each test; a failure
    // armed by one test and not used up would otherwise strike the next one.
    void SetUp() override {
        base::AllocationFaults::reset();
        ASSERT_TRUE(testing::registerCollisionTiles(ws()));
        // Registering the collision tiles may leave calls behind; with those gone, calls.front()
        // is the first thing the command under test did.
        t.services.calls.clear();
    }
    void TearDown() override { base::AllocationFaults::reset(); }

    model::Workspace& ws() { return t.workspace; }
    // The fallback text lets a key that was never written be told from one written as an empty
    // string.
    std::string settingString(const char* key) {
        return t.settings.readString("Settings", key, "<unset>");
    }
    // Writes a bitmap of across x down tiles into the test's own folder and returns its path.
    // tileValue maps a tile's index to the value that tile is filled with.
    std::string page(const std::string& name, int across, int down,
                     const std::function<uint8_t(int)>& tileValue) {
        return testing::writeBmp(folder.file(name), makeTilePage(across, down, tileValue));
    }
    // Opens the files through the command and returns how many were registered.
    int open(std::vector<std::string> paths) {
        // The choice has to be queued before the command runs, because the command asks for it at
        // once.
        t.services.chooseFilesNext(std::move(paths));
        return OpenTilesets(ws());
    }

    testing::TempFolder folder;
    testing::TilesetWorkspace t;
};

TEST_F(TilesetCommandsTest, OpenTilesetsAsksForSeveralFilesAndRemembersTheFolder) {
    t.settings.writeString("Settings", "LastTilesetPath", "/last/place");
    const std::string a = page("a.bmp", 2, 1, [](int) { return 1; });
    const std::string b = page("b.bmp", 1, 1, [](int) { return 2; });
    EXPECT_EQ(open({a, b}), 2);

    ASSERT_EQ(t.services.fileDialogs.size(), 1u);
    const platform::FileDialogRequest& request = t.services.fileDialogs[0];
    // The dialog comes before any other recorded call, and it is the one for several files;
    // unoptimised mode uses openFile instead.
    EXPECT_EQ(t.services.calls.front(), "openFiles");
    EXPECT_EQ(request.title, "Open Tilesets");
    EXPECT_EQ(request.filter, kFilter);
    EXPECT_EQ(request.defaultExtension, ".bmp");
    EXPECT_EQ(request.startFolder, "/last/place");

    // What is remembered is the folder of the chosen files, replacing the /last/place the dialog
    // started in.
    EXPECT_EQ(settingString("LastTilesetPath"), folder.path().string());
    EXPECT_EQ(ws().registry.find(2)->name, "a");
    EXPECT_EQ(ws().registry.find(3)->name, "b");
    // One wait cursor covers both files, and a depth of 0 shows that it was ended again.
    EXPECT_EQ(t.services.waitCursorUses, 1);
    EXPECT_EQ(t.services.waitCursorDepth, 0);
    // The tilesets are stored with the map, and opened together they are one step.
    EXPECT_TRUE(ws().project.modified);
    EXPECT_EQ(ws().undo.undoName(), "Add Tileset");
    model::UndoLastEdit(ws());
    EXPECT_EQ(ws().registry.find(2), nullptr);
    EXPECT_EQ(ws().registry.find(3), nullptr);
    EXPECT_TRUE(t.services.messages.empty());
}

TEST_F(TilesetCommandsTest, ThePageJustAddedIsTheChosenOne) {
    const std::string a = page("a.bmp", 2, 1, [](int) { return 1; });
    const std::string b = folder.file("b.png");
    std::string message;
    ASSERT_TRUE(io::WriteImageFile(b, makeTilePage(1, 1, [](int) { return 2; }), message));
    EXPECT_EQ(open({a}), 1);
    EXPECT_EQ(ws().project.activeTilesetId, 2);
    // The last page that loads is chosen; a refused one changes nothing.
    EXPECT_EQ(open({b, folder.file("missing.bmp")}), 1);
    EXPECT_EQ(ws().project.activeTilesetId, 3);
    EXPECT_EQ(ws().registry.find(3)->name, "b");
    // The same path loaded a second time is not matched to tileset 2; it becomes a tileset of its
    // own with the next free id, 4.
    EXPECT_EQ(LoadTilesetFiles(ws(), {a}), 1);
    EXPECT_EQ(ws().project.activeTilesetId, 4);
}

TEST_F(TilesetCommandsTest, OpenTilesetsStartsInTheDefaultFolderWhenAsked) {
    // With the flag set, DefTilesetPath wins over LastTilesetPath although both are filled in.
    t.settings.writeInt("Settings", "UseDefTilesetPath", 1);
    t.settings.writeString("Settings", "DefTilesetPath", "/default/tiles");
    t.settings.writeString("Settings", "LastTilesetPath", "/last/place");
    EXPECT_EQ(open({}), 0);
    EXPECT_EQ(t.services.fileDialogs[0].startFolder, "/default/tiles");
    EXPECT_EQ(settingString("LastTilesetPath"), "/last/place"); // cancel remembers nothing
    // Only the collision tileset is registered, as before the cancelled dialog.
    EXPECT_EQ(ws().registry.size(), 1u);
}

TEST_F(TilesetCommandsTest, OpenTilesetsReportsAFileThatCannotBeReadAndGoesOn) {
    ASSERT_NE(model::CreateLayer(ws(), "p", 4, 4, 1, 1, model::LayerKind::Primary, false), nullptr);
    // Cleared after the layer is made, so that the check at the end speaks of the opening alone.
    ws().project.modified = false;
    const std::string good = page("good.bmp", 1, 1, [](int) { return 3; });
    // upper.BMP is never written to disk, yet the complaint is about its type: the name is judged
    // before the file is opened, and the extension has to be in lower case. The refused file uses
    // up no id, so good.bmp still becomes tileset 2.
    EXPECT_EQ(open({folder.file("upper.BMP"), good}), 1);
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0],
              (testing::RecordedMessage{"Brixa v0.99 - Tile Load Error", "Unknown file type.",
                                        MessageIcon::Warning, MessageButtons::Ok}));
    EXPECT_EQ(ws().registry.find(2)->name, "good");
    EXPECT_TRUE(ws().project.modified);
}

TEST_F(TilesetCommandsTest, OpenTilesetsStopsWhenNoTilesetRecordCanBeMade) {
    const std::string a = page("a.bmp", 1, 1, [](int) { return 1; });
    // Only one allocation is made to fail, so a second attempt would succeed. A result of 0 with a
    // single message therefore proves that the command gave up after the first file and did not
    // try the next.
    base::AllocationFaults::failNext(1);
    EXPECT_EQ(open({a, a}), 0);
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].text,
              "Textures allocation failed.\n\nThe application will continue, but you may not be "
              "able to load any additional textures.");
    EXPECT_EQ(ws().registry.size(), 1u);
}

TEST_F(TilesetCommandsTest, UnoptimisedModeAllowsOneTilesetBesidesTheCollisionTiles) {
    ws().project.unoptimised = true;
    const std::string a = page("a.bmp", 1, 1, [](int) { return 1; });
    // This mode picks a single file, so the answer is queued for the one-file dialog and the
    // open() helper cannot be used.
    t.services.chooseFileNext(a);
    EXPECT_EQ(OpenTilesets(ws()), 1); // the collision tileset does not count
    EXPECT_EQ(t.services.calls.front(), "openFile");

    // The second attempt is turned down before any dialog. The list of file dialogs is not cleared
    // here, so its size stays at the 1 left by the first attempt.
    t.services.calls.clear();
    EXPECT_EQ(OpenTilesets(ws()), 0);
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0],
              (testing::RecordedMessage{
                  "Brixa v0.99",
                  "Unoptimized mode only allows one tileset to be loaded at a time.  Collision "
                  "tiles Do Not count as a regular texture tileset.",
                  MessageIcon::Information, MessageButtons::Ok}));
    EXPECT_EQ(t.services.fileDialogs.size(), 1u); // no second dialog
}

// A primary layer of `cells` cells that all name tileset `id`; the first
// `blank` show tile 1 (blank in the pages below), the rest tile 0.
model::MapLayer* layerUsing(model::Workspace& ws, int id, int cells, int blank) {
    // One row, as wide as the number of cells, so the index in the loop is also the column.
    model::MapLayer* layer =
        model::CreateLayer(ws, "p", cells, 1, 1, 1, model::LayerKind::Primary, false);
    for (int i = 0; i < cells; ++i) {
        layer->cells[i].tileset = uint8_t(id);
        layer->cells[i].tile = i < blank ? 1 : 0;
        // A marker value: 0 after a removal shows that the cell was rewritten, and 7 after a
        // refusal shows that it was left alone.
        layer->cells[i].palette = 7;
    }
    return layer;
}

// The arguments are the total and the blank count, and the text subtracts them: 5 and 2 leave 3.
// Each count picks its own singular or plural, and a blank count of 0 drops the middle paragraph
// altogether.
TEST_F(TilesetCommandsTest, RemoveQuestionTakesTheSingularOrPluralForms) {
    EXPECT_EQ(RemoveTilesetQuestion({5, 2}),
              "5 map tiles are using this tileset.  Removing this tileset will cause those tiles "
              "to be be zeroed out.\n\n2 of these map tiles are using empty tiles from this "
              "tileset, leaving 3 tiles with (potentially) unique tile data\n\nContinue and "
              "remove this tileset?");
    EXPECT_EQ(RemoveTilesetQuestion({1, 1}),
              "1 map tile is using this tileset.  Removing this tileset will cause that tile to "
              "be be zeroed out.\n\n1 of these map tiles is using an empty tile from this "
              "tileset, leaving 0 tiles with (potentially) unique tile data\n\nContinue and "
              "remove this tileset?");
    EXPECT_EQ(RemoveTilesetQuestion({3, 0}),
              "3 map tiles are using this tileset.  Removing this tileset will cause those tiles "
              "to be be zeroed out.\n\nContinue and remove this tileset?");
}

TEST_F(TilesetCommandsTest, RemoveCountsCellsAndZeroesThemOutAfterYes) {
    // Tile 1 is blank; tile 0 is not.
    ASSERT_EQ(open({page("a.bmp", 2, 1, [](int tile) { return tile == 1 ? 0 : 0x35; })}), 1);
    ASSERT_EQ(open({page("b.bmp", 1, 1, [](int) { return 1; })}), 1);
    // Five cells use tileset 2 and the first two show its blank tile 1, which gives the {5, 2}
    // expected in the question below.
    model::MapLayer* layer = layerUsing(ws(), 2, 5, 2);
    model::MapLayer* collision =
        model::CreateLayer(ws(), "c", 5, 1, 1, 1, model::LayerKind::Collision, false);
    collision->cells[0].tileset = 2; // collision layers are not counted or changed
    // Opening b.bmp made tileset 3 the active one, so the tileset to remove has to be chosen
    // again.
    ws().project.activeTilesetId = 2;
    ws().project.modified = false;

    t.services.answerNext(MessageAnswer::Yes);
    EXPECT_TRUE(RemoveActiveTileset(ws()));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].caption, "Brixa v0.99 - Remove Tileset");
    EXPECT_EQ(t.services.messages[0].text, RemoveTilesetQuestion({5, 2}));
    EXPECT_EQ(t.services.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(t.services.messages[0].buttons, MessageButtons::YesNo);

    // Zeroed out means tile 0 of the collision tileset, id 1, and not tileset 0. Cells that showed
    // a blank tile are rewritten just like the others.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(layer->cells[i].tileset, 1);
        EXPECT_EQ(layer->cells[i].tile, 0);
        EXPECT_EQ(layer->cells[i].palette, 0); // bank of collision tile 0
    }
    EXPECT_EQ(collision->cells[0].tileset, 2);
    EXPECT_EQ(ws().registry.find(2), nullptr);
    // The choice moves on to the next tileset that is left, from 2 to 3.
    EXPECT_EQ(ws().project.activeTilesetId, 3);
    EXPECT_EQ(t.brushes.destroyed, (std::vector<int>{2}));
    EXPECT_TRUE(ws().project.modified);
    EXPECT_TRUE(ws().project.tilesetLoaded); // b is still there

    // The last regular tileset: nobody uses it, so no question; wraps to the first.
    EXPECT_TRUE(RemoveActiveTileset(ws()));
    EXPECT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(ws().project.activeTilesetId, 1);
    // The collision tileset is still registered but does not count as a loaded one.
    EXPECT_FALSE(ws().project.tilesetLoaded);
}

TEST_F(TilesetCommandsTest, RemoveAsksTheSingularFormsAndNoKeepsEverything) {
    ASSERT_EQ(open({page("a.bmp", 2, 1, [](int tile) { return tile == 1 ? 0 : 0x35; })}), 1);
    // A single cell on the blank tile gives the counts {1, 1}, which call for the singular
    // wording.
    model::MapLayer* layer = layerUsing(ws(), 2, 1, 1);
    ws().project.activeTilesetId = 2;

    t.services.answerNext(MessageAnswer::No);
    EXPECT_FALSE(RemoveActiveTileset(ws()));
    EXPECT_EQ(t.services.messages[0].text, RemoveTilesetQuestion({1, 1}));
    EXPECT_NE(ws().registry.find(2), nullptr);
    EXPECT_EQ(layer->cells[0].tileset, 2);
    EXPECT_EQ(layer->cells[0].palette, 7);
    EXPECT_TRUE(t.brushes.destroyed.empty());
}

// The page has two tiles, 0 and 1, and neither is blank. Cell 2 stays on tile 0 and counts as
// real, while the two cells set to 2 and 0xFFFF lie outside the page, so 2 of the 3 are blank. The
// bounds have to be checked before any pixels are looked up.
TEST_F(TilesetCommandsTest, CountsTilesOutsideTheTilesetAsEmpty) {
    ASSERT_EQ(open({page("a.bmp", 2, 1, [](int) { return 9; })}), 1);
    model::MapLayer* layer = layerUsing(ws(), 2, 3, 0);
    layer->cells[0].tile = 2;      // past the last tile
    layer->cells[1].tile = 0xFFFF; // -1 as a signed index
    const TilesetUse use = CountTilesetUse(ws(), *ws().registry.find(2));
    EXPECT_EQ(use.total, 3);
    EXPECT_EQ(use.blank, 2);
}

TEST_F(TilesetCommandsTest, TheCollisionTilesetCannotBeRemoved) {
    // Nothing was opened, so the collision tileset is the active one. It is refused with a plain
    // message and no question, whether or not cells use it.
    EXPECT_FALSE(RemoveActiveTileset(ws()));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0],
              (testing::RecordedMessage{"Brixa v0.99 - Remove Tileset",
                                        "Collision tilesets cannot be removed from a project.",
                                        MessageIcon::Warning, MessageButtons::Ok}));
    EXPECT_NE(ws().registry.find(1), nullptr);
}

// Starts each test with old.bmp loaded as tileset 2 and a layer showing it, and with the modified
// flag cleared, so that whatever is set afterwards comes from the update. The base SetUp has to
// run first because it registers the collision tiles that take id 1.
class UpdateTilesetTest : public TilesetCommandsTest {
protected:
    void SetUp() override {
        TilesetCommandsTest::SetUp();
        // 128 x 64: 16 x 8 tiles of bank 1.
        oldPath = page("old.bmp", 16, 8, [](int) { return 0x11; });
        ASSERT_EQ(open({oldPath}), 1);
        ws().project.activeTilesetId = 2;
        layer = model::CreateLayer(ws(), "p", 2, 1, 1, 1, model::LayerKind::Primary, false);
        // A cell's palette is the bank of its tile's colour, the value divided by 16: 0x11 is 17,
        // so bank 1. The default 0x21 of updateWith is 33, so bank 2, and a refreshed cell can be
        // told from an old one.
        layer->cells[0].palette = 1;
        ws().project.modified = false;
    }
    // Sizes are in tiles of 8 pixels, so 16 x 12 makes an image of 128 x 96. The page is filled
    // with one value, so each of its tiles has the same bank.
    bool updateWith(int across, int down, uint8_t value = 0x21) {
        t.services.chooseFileNext(page("new.bmp", across, down, [=](int) { return value; }));
        return UpdateActiveTileset(ws());
    }

    std::string oldPath;
    model::MapLayer* layer = nullptr;
};

TEST_F(UpdateTilesetTest, ATallerImageOfTheSameWidthReplacesTheTileset) {
    EXPECT_EQ(layer->cells[0].tileset, 2);
    EXPECT_TRUE(updateWith(16, 12));

    const platform::FileDialogRequest& request = t.services.fileDialogs.back();
    EXPECT_EQ(request.title, "Update Tileset");
    EXPECT_EQ(request.filter, kFilter);
    EXPECT_EQ(request.defaultExtension, ".bmp");
    // The dialog opens on the file the tileset came from, as long as that file still exists.
    EXPECT_EQ(request.initialFile, oldPath);

    const model::Tileset* updated = ws().registry.find(2);
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(updated->name, "new");
    EXPECT_EQ(updated->image.height, 96);
    // The page is replaced under its old id and not added beside it, so cells that name tileset 2
    // need no change but their bank.
    EXPECT_EQ(ws().registry.size(), 2u);
    EXPECT_EQ(layer->cells[0].palette, 2); // the new image's bank
    EXPECT_TRUE(ws().project.modified);
    EXPECT_TRUE(t.textures.deleted.empty()) << "the old texture stays while undo can use it";
    EXPECT_TRUE(t.brushes.destroyed.empty());
    EXPECT_TRUE(t.services.messages.empty());

    // One undo brings back the old image, its size and the cells' banks.
    model::UndoLastEdit(ws());
    EXPECT_EQ(ws().registry.find(2)->path, oldPath);
    EXPECT_NE(ws().registry.find(2)->image.height, 96);
    EXPECT_NE(layer->cells[0].palette, 2);
    model::RedoLastEdit(ws());
    EXPECT_EQ(ws().registry.find(2)->image.height, 96);
    EXPECT_EQ(layer->cells[0].palette, 2);
    EXPECT_TRUE(t.brushes.destroyed.empty());
    // The undo step holds the old texture. Dropping the history releases it, and exactly one
    // deletion shows that the texture now in use was not touched.
    ws().undo.ClearHistory();
    EXPECT_EQ(t.textures.deleted.size(), 1u); // the old texture, once nothing can bring it back
}

TEST_F(UpdateTilesetTest, RefusesANarrowerOrShorterImage) {
    // Each size breaks one rule only, against the old 16 x 8: 15 x 12 is tall enough but too
    // narrow, and 16 x 4 has the right width but is too short.
    for (auto [across, down] : {std::pair{15, 12}, std::pair{16, 4}}) {
        t.services.messages.clear();
        EXPECT_FALSE(updateWith(across, down)) << across << "x" << down;
        ASSERT_EQ(t.services.messages.size(), 1u);
        EXPECT_EQ(t.services.messages[0],
                  (testing::RecordedMessage{
                      "Brixa v0.99 - Update Tileset",
                      "The new tileset must be of the same width as the old tileset and the new "
                      "tileset must be of the same height OR greater.",
                      MessageIcon::Warning, MessageButtons::Ok}));
        EXPECT_EQ(ws().registry.find(2)->name, "old");
        EXPECT_EQ(layer->cells[0].palette, 1);
    }
    // A refused update leaves no trace, neither in the tileset and the cells nor in the modified
    // flag.
    EXPECT_FALSE(ws().project.modified);
}

TEST_F(UpdateTilesetTest, KeepsTheOldTilesetWhenTheTextureIsRefused) {
    t.textures.refuse = true;
    // The same size as the old page is allowed, so the update gets past the size check and fails
    // at the texture.
    EXPECT_FALSE(updateWith(16, 8));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].caption, "Brixa v0.99 - Tile Load Error");
    EXPECT_EQ(t.services.messages[0].text.rfind("Texture upload failed.", 0), 0u);
    EXPECT_EQ(ws().registry.find(2)->name, "old");
}

TEST_F(UpdateTilesetTest, StartsInTheTilesetFolderWhenTheOldFileIsGone) {
    std::filesystem::remove(oldPath);
    t.settings.writeString("Settings", "LastTilesetPath", "/some/where");
    // Stands for a cancelled dialog; the test is about where the dialog starts and not about an
    // update.
    t.services.chooseFileNext(std::nullopt);
    EXPECT_FALSE(UpdateActiveTileset(ws()));
    EXPECT_EQ(t.services.fileDialogs.back().initialFile, "");
    EXPECT_EQ(t.services.fileDialogs.back().startFolder, "/some/where");
}

TEST_F(UpdateTilesetTest, UpdatingTheCollisionTilesetKeepsItTheProjectsCollisionTileset) {
    ws().project.activeTilesetId = 1;
    t.services.chooseFileNext(page("shapes.bmp", 8, 4, [](int) { return 1; }));
    EXPECT_TRUE(UpdateActiveTileset(ws()));
    const model::Tileset* collision = ws().registry.find(1);
    ASSERT_NE(collision, nullptr);
    // The project keeps its own pointer to the collision tileset besides the registry's entry, so
    // an update has to leave both on the same object.
    EXPECT_EQ(ws().project.collisionTileset, collision);
    EXPECT_TRUE(collision->isCollisionTileset);
    EXPECT_EQ(collision->name, "shapes");
}

} // namespace
} // namespace brixa::app
