// The main window's own commands: opening maps by path, dropped files, the
// tool modes, the layer bar, Undo, the window's start and its close.

#include "app/FrameCommands.h"

#include "app/MapFileCommands.h"
#include "app/RecentFiles.h"
#include "app/Startup.h"
#include "fakes/RecordingSinks.h"
#include "fakes/TempFolder.h"
#include "fakes/TestEditor.h"
#include "fakes/TilePages.h"
#include "io/CollisionTileset.h"
#include "model/ProjectEditing.h"

#include <fstream>
#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using platform::Key;
using platform::KeyChord;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;

// Each test gets its own temporary folder, an editor built on fakes, and a layer bar that records
// the calls made to it. A test sets up the project, queues the answers that message boxes and file
// dialogs will give, runs a command, then reads back what the fakes recorded.
class FrameCommandsTest : public ::testing::Test {
protected:
    // The workspace is pointed at the recording bar in place of the editor's own, so tests can
    // compare the bar's calls by name. This has to happen before a layer is added, or the calls
    // would go to the other bar.
    FrameCommandsTest() { workspace().layerBar = &layerBar; }

    model::Workspace& workspace() { return t.editor.workspace; }
    model::MapProject& project() { return workspace().project; }
    testing::FakeServices& services() { return t.services; }

    // Adding the layer also marks the project as modified and leaves an "Add Layer" step to undo.
    // The closing and undo tests build on both effects, and tests that need an unmodified project
    // clear the flag afterwards.
    model::MapLayer* addLayer(const char* name = "Ground") {
        return model::CreateLayer(workspace(), name, 30, 20, 1.0f, 1.0f, model::LayerKind::Primary,
                                  true);
    }
    // A saved one-layer map at `name` in the temporary folder; the editor's
    // project is left empty again.
    std::string savedMap(const char* name) {
        // The map is written by a second editor, so messages and titles from the save land in that
        // editor's fakes and the tests can compare complete message lists.
        testing::TestEditor writer;
        model::CreateLayer(writer.editor.workspace, "Saved", 30, 20, 1.0f, 1.0f,
                           model::LayerKind::Primary, true);
        // The path is set before saving so that the save has a name to write to.
        writer.editor.workspace.project.path = folder.file(name);
        // EXPECT, not ASSERT, because ASSERT cannot return from a function that gives back a
        // value. A failed save is reported, and the path is still returned.
        EXPECT_TRUE(SaveMap(writer.editor.workspace, false));
        return folder.file(name);
    }
    // Writes a bitmap of two tiles side by side. The fill function gives tile 0 the value 1 and
    // tile 1 the value 2, so the tiles differ from each other.
    std::string tilePage(const char* name) {
        return testing::writeBmp(folder.file(name),
                                 testing::makeTilePage(2, 1, [](int i) { return uint8_t(i + 1); }));
    }
    // Counts the registered tilesets apart from collision ones, which share the registry and would
    // otherwise make the number depend on whether a collision set is loaded.
    int tilePagesLoaded() {
        int count = 0;
        for (const auto& [id, tileset] : workspace().registry)
            count += tileset->isCollisionTileset ? 0 : 1;
        return count;
    }

    // Declared before the editor, so it is destroyed after it and the folder outlives whatever the
    // editor still refers to there.
    testing::TempFolder folder;
    testing::TestEditor t;
    testing::RecordingLayerBar layerBar;
    // A reference into t, so it has to stay declared after t.
    Editor& e = t.editor;
};

TEST_F(FrameCommandsTest, OpeningAMapBeforeTheViewExistsIsRefused) {
    const std::string path = savedMap("early.brx");
    // Apart from the missing view the set-up is that of a normal open, so the refusal can only
    // come from this flag.
    e.viewExists = false;
    EXPECT_FALSE(OpenMapFile(e, path));
    EXPECT_EQ(services().messages,
              (std::vector<RecordedMessage>{{"Brixa v0.99",
                                             "Bad, bad, m_wndView is not initialized yet? ",
                                             MessageIcon::Error, MessageButtons::Ok}}));
    // Neither the title nor the project was touched, so the refusal comes before any part of the
    // map is taken over.
    EXPECT_TRUE(services().windowTitles.empty());
    EXPECT_EQ(project().firstLayer, nullptr);
}

TEST_F(FrameCommandsTest, OpeningAMapNamesItInTheTitle) {
    const std::string path = savedMap("level.brx");
    EXPECT_TRUE(OpenMapFile(e, path));
    ASSERT_NE(project().firstLayer, nullptr);
    // The last title is compared, not the whole list, so titles set on the way do not matter.
    EXPECT_EQ(services().windowTitles.back(), "Brixa v0.99 - " + path);
}

TEST_F(FrameCommandsTest, DroppingThreeMapsWarnsOnceAndOpensTheFirst) {
    const std::string first = savedMap("first.brx");
    // The second and third maps are never written to disk. Only their names are needed, since the
    // drop goes no further than the first.
    DropFiles(e, {first, folder.file("second.brx"), folder.file("third.brx")});
    EXPECT_EQ(services().messages,
              (std::vector<RecordedMessage>{
                  {"Brixa v0.99",
                   "Brixa only supports drag and drop for one map at a time.\n\nOnly the first map "
                   "in the list will be opened.",
                   MessageIcon::Warning, MessageButtons::Ok}}));
    EXPECT_EQ(project().path, first);
}

TEST_F(FrameCommandsTest, ADroppedTiledMapOpensAsANewMapThatSavesOnlyAsBrx) {
    // The Tiled map names its image without a folder, so the bitmap has to lie beside it before
    // the drop.
    tilePage("tiles.bmp");
    const std::string tmx = folder.file("level.tmx");
    // The stream is a temporary that closes at the end of this statement, so the text is
    // completely on disk before the drop reads it.
    std::ofstream(tmx) << R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">
 <tileset firstgid="1" name="tiles" tilewidth="8" tileheight="8"><image source="tiles.bmp"/></tileset>
 <layer id="1" name="Ground" width="2" height="1"><data encoding="csv">2,1</data></layer>
</map>)";
    DropFiles(e, {tmx});
    EXPECT_TRUE(services().messages.empty());
    ASSERT_NE(project().firstLayer, nullptr);
    EXPECT_EQ(project().firstLayer->nameString(), "Ground");
    // Tiled numbers tiles from firstgid, here 1. The data "2,1" therefore becomes tile 2 - 1 = 1
    // in the first cell and 1 - 1 = 0 in the second.
    EXPECT_EQ(project().firstLayer->cells[0].tile, 1);
    EXPECT_EQ(project().firstLayer->cells[1].tile, 0);
    EXPECT_EQ(tilePagesLoaded(), 1);
    // The project takes no path from the Tiled file and counts as modified. That is why the save
    // below has to ask for a name, even though the title and the recent files show the .tmx.
    EXPECT_EQ(project().path, "");
    EXPECT_TRUE(project().modified);
    EXPECT_EQ(services().windowTitles.back(), "Brixa v0.99 - " + tmx + "  (Tiled map, not yet saved)");
    EXPECT_EQ(RecentFiles(workspace().settings).entries().front(), tmx);

    // Save asks for a .brx name; the Tiled map's own name is refused.
    services().chooseFileNext(tmx);
    // The chosen name is the source map itself, so the save has to fail after the dialog and
    // before anything is written.
    EXPECT_FALSE(SaveOpenMap(workspace()));
    ASSERT_EQ(services().fileDialogs.size(), 1u);
    EXPECT_EQ(services().fileDialogs[0].filter, "Map Files (*.brx)|*.brx||");
    ASSERT_EQ(services().messages.size(), 1u);
    EXPECT_EQ(services().messages[0].text,
              "<" + tmx + "> names a Tiled map, and Brixa saves its maps as .brx files.\n\nThe "
              "map was not saved; please choose a name ending in .brx.");
    // The Tiled text starts with '<', so a first byte of 'B' would show that it had been
    // overwritten.
    EXPECT_NE(testing::readBytes(tmx).front(), 'B');
    EXPECT_TRUE(project().modified);
    // The refusal leaves the map open and modified, so the same command can be tried again. With a
    // .brx name it stores the path and clears the flag.
    services().chooseFileNext(folder.file("level.brx"));
    EXPECT_TRUE(SaveOpenMap(workspace()));
    EXPECT_EQ(project().path, folder.file("level.brx"));
    EXPECT_FALSE(project().modified);
}

TEST_F(FrameCommandsTest, AMapThatIsNotFirstIsTakenAsAnImageLikeTheOthers) {
    const std::string map = savedMap("level.brx");
    const std::string image = tilePage("tiles.bmp");
    // The first path decides how the whole drop is treated. With an image in front, the map is
    // handed to the tile loader as well.
    DropFiles(e, {image, map});
    EXPECT_EQ(project().firstLayer, nullptr) << "no map was opened";
    EXPECT_EQ(tilePagesLoaded(), 1);
    // The one message belongs to the map, which fails as an image. The bitmap before it has loaded
    // without a word.
    ASSERT_EQ(services().messages.size(), 1u);
    EXPECT_EQ(services().messages[0].caption, "Brixa v0.99 - Tile Load Error");
}

TEST_F(FrameCommandsTest, AFailingImageIsReportedAndTheNextStillLoads) {
    const std::string broken = folder.file("broken.bmp");
    // The file has a bitmap's "BM" signature but ends after five bytes, long before a complete
    // header, so it fails while being read and not because of its name.
    testing::writeBytes(broken, {'B', 'M', 1, 2, 3});
    const std::string good = tilePage("good.bmp");
    ASSERT_NE(addLayer(), nullptr);
    // Adding the layer has set this flag. Clearing it shows that the true found below comes from
    // the image that loaded.
    project().modified = false;
    e.display.tilePageShown = true;
    const int repaints = services().repaintRequests;

    DropFiles(e, {broken, good});
    ASSERT_EQ(services().messages.size(), 1u);
    EXPECT_EQ(services().messages[0].caption, "Brixa v0.99 - Tile Load Error");
    EXPECT_EQ(services().messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(tilePagesLoaded(), 1);
    EXPECT_TRUE(project().modified);
    // Compared with the count taken before the drop, so the test does not fix how many repaints
    // one drop asks for.
    EXPECT_GT(services().repaintRequests, repaints);
}

TEST_F(FrameCommandsTest, AFolderNamedLikeAMapDoesNotMakeAnImageAMap) {
    std::filesystem::create_directory(folder.file("old.brx.d"));
    // The full path holds ".brx" in the middle, in the folder's name. A search for that text
    // anywhere in the path would take this image for a map; what counts is the ending of the file
    // name.
    const std::string image = testing::writeBmp(folder.file("old.brx.d/tiles.bmp"),
                                                testing::makeTilePage(1, 1, [](int) { return 1; }));
    DropFiles(e, {image});
    EXPECT_EQ(tilePagesLoaded(), 1);
    EXPECT_TRUE(services().messages.empty());
}

TEST_F(FrameCommandsTest, ToolCommandsSetTheMode) {
    ASSERT_NE(addLayer(), nullptr);
    EXPECT_TRUE(e.pressKey(KeyChord::plain(Key::F3), true));
    EXPECT_EQ(e.toolMode, view::ToolMode::RubberStamp);
    // The mode is held both by the editor and by its display settings, and a tool command has to
    // set the two together.
    EXPECT_EQ(e.display.toolMode, view::ToolMode::RubberStamp);
    EXPECT_TRUE(e.state(CommandId::RubberStampTool, CommandSurface::Toolbar).checked);
    EXPECT_TRUE(e.pressKey(KeyChord::plain(Key::F5), true));
    EXPECT_EQ(e.toolMode, view::ToolMode::FlagPaint);
    EXPECT_TRUE(e.pressKey(KeyChord::plain(Key::F6), true));
    EXPECT_EQ(e.toolMode, view::ToolMode::EntityPlacement);
    // Paint is chosen through the toolbar, so the way back does not depend on a key.
    EXPECT_TRUE(e.execute(CommandId::PaintTool, CommandSurface::Toolbar));
    EXPECT_EQ(e.toolMode, view::ToolMode::Paint);
}

TEST_F(FrameCommandsTest, LayerBarToggleShowsItsState) {
    // The bar starts out visible. Two toggles lead back to that, and the check mark is asked for
    // again each time since it follows layerBarVisible.
    EXPECT_TRUE(e.state(CommandId::LayerBar, CommandSurface::MainMenu).checked);
    EXPECT_TRUE(e.execute(CommandId::LayerBar, CommandSurface::MainMenu));
    EXPECT_FALSE(e.layerBarVisible);
    EXPECT_FALSE(e.state(CommandId::LayerBar, CommandSurface::MainMenu).checked);
    EXPECT_TRUE(e.execute(CommandId::LayerBar, CommandSurface::MainMenu));
    EXPECT_TRUE(e.layerBarVisible);
}

TEST_F(FrameCommandsTest, UndoTakesBackTheLayerAndRefreshesViewAndLayerBar) {
    model::MapLayer* first = addLayer("First");
    ASSERT_NE(addLayer("Second"), nullptr);
    // Adding the layers has already called the bar, so the record is emptied to leave only what
    // Undo causes.
    layerBar.calls.clear();
    const int repaints = services().repaintRequests;
    EXPECT_TRUE(e.pressKey(KeyChord::withCtrl(Key::Z), false));
    EXPECT_EQ(project().layerCount(), 1);
    // Undo has to put the selection back too, as the layer it removes was the active one.
    EXPECT_EQ(project().activeLayer, first);
    EXPECT_GT(services().repaintRequests, repaints);
    // The exact list also fixes the order: the rows are rebuilt first, then one of them is
    // selected. An additional call would fail the test.
    EXPECT_EQ(layerBar.calls, (std::vector<std::string>{"rebuild", "select"}));
}

TEST_F(FrameCommandsTest, RedoFollowsUndoByEitherKeyAndBothNameTheirStep) {
    ASSERT_NE(addLayer("First"), nullptr);
    ASSERT_NE(addLayer("Second"), nullptr);
    // Two edits were made and none taken back, so there is nothing to redo yet.
    const CommandState noRedo = e.state(CommandId::Redo, CommandSurface::MainMenu);
    EXPECT_FALSE(noRedo.enabled);
    EXPECT_EQ(e.state(CommandId::Undo, CommandSurface::MainMenu).detail, "Add Layer");
    // The detail goes in before the tab, which keeps the key in the menu's shortcut column.
    EXPECT_EQ(ItemTextWithDetail("&Undo\tCtrl+Z", "Add Layer"), "&Undo Add Layer\tCtrl+Z");

    ASSERT_TRUE(e.pressKey(KeyChord::withCtrl(Key::Z), false));
    const CommandState redo = e.state(CommandId::Redo, CommandSurface::MainMenu);
    EXPECT_TRUE(redo.enabled);
    EXPECT_EQ(redo.detail, "Add Layer");
    // Each round redoes with one of the two keys, bringing the count from 1 to 2, and then undoes
    // again so the next round has something to redo. The loop ends with one step still undone,
    // which the new edit below then drops.
    for (const KeyChord& key : {KeyChord::withCtrl(Key::Y), KeyChord::withCtrlShift(Key::Z)}) {
        ASSERT_TRUE(e.pressKey(key, false));
        EXPECT_EQ(project().layerCount(), 2);
        ASSERT_TRUE(e.pressKey(KeyChord::withCtrl(Key::Z), false));
    }
    // A new edit after an undo drops what could be redone.
    ASSERT_NE(addLayer("Third"), nullptr);
    EXPECT_FALSE(e.state(CommandId::Redo, CommandSurface::MainMenu).enabled);
    // The key press returns false because its command is disabled at this point.
    EXPECT_FALSE(e.pressKey(KeyChord::withCtrl(Key::Y), false));
}

TEST_F(FrameCommandsTest, TheWindowStartsWithTitlePaneAndViewSettings) {
    // Written before FrameCreated, which reads the colour from the settings.
    t.settings.writeString("Settings", "ClearColor", "0.25 0.25 0.25 0");
    // Set to something other than Paint, so the Paint found below shows that FrameCreated resets
    // the tool.
    e.toolMode = view::ToolMode::FloodFill;
    FrameCreated(e);
    EXPECT_EQ(services().windowTitles, (std::vector<std::string>{"Brixa v0.99"}));
    ASSERT_EQ(services().statusTexts.size(), 1u);
    EXPECT_EQ(services().statusTexts[0].first, platform::StatusPane::PaintLocking);
    EXPECT_EQ(services().statusTexts[0].second, " Paint Locking: disabled");
    // 0.25 has an exact binary form, so comparing the floats for equality holds.
    EXPECT_EQ(e.display.clearColour.red, 0.25f);
    EXPECT_EQ(e.toolMode, view::ToolMode::Paint);

    // Cleared so that the flag found afterwards was set by ViewCreated.
    e.viewExists = false;
    t.settings.writeInt("Settings", "MapGridColor", 0x0000FF);
    ViewCreated(e);
    EXPECT_TRUE(e.viewExists);
    // The low byte of the stored number is red: 0x0000FF gives red 255, green 0 and blue 0. Alpha
    // is not part of the setting and comes out as 255.
    EXPECT_EQ(e.display.colours.mapGrid, (view::Rgba{255, 0, 0, 255}));
    EXPECT_NE(project().collisionTileset, nullptr);
}

TEST_F(FrameCommandsTest, ClosingWithCancelKeepsTheMapButHasSavedTheViewSettings) {
    ASSERT_NE(addLayer(), nullptr);
    e.display.mapZoom = 4;
    // Answers are queued before the call, since RequestClose shows its question and takes the
    // answer within that call.
    services().answerNext(MessageAnswer::Cancel);
    EXPECT_FALSE(RequestClose(e));
    EXPECT_EQ(services().messages.at(0).text,
              "There are unsaved changes.  Would you like to save them?");
    EXPECT_NE(project().firstLayer, nullptr);
    EXPECT_TRUE(project().modified);
    // The settings are written even though the close is called off. The empty fallback shows that
    // the value was stored, here the zoom of 4 with six decimals.
    EXPECT_EQ(t.settings.readString("Settings", "MapPageScale", ""), "4.000000");
}

TEST_F(FrameCommandsTest, ClosingAsksOnlyTheCollisionQuestionWhenBothFlagsAreSet) {
    ASSERT_NE(addLayer(), nullptr);
    // The new layer has already set modified, so both flags are now on. The collision question
    // takes the place of the map's, and one answer is enough for the close to go ahead.
    project().collisionSetModified = true;
    services().answerNext(MessageAnswer::No);
    EXPECT_TRUE(RequestClose(e));
    ASSERT_EQ(services().messages.size(), 1u);
    EXPECT_EQ(services().messages[0].text,
              "There are unsaved changes to the .cll.  Would you like to export them?");
    EXPECT_EQ(project().firstLayer, nullptr) << "cleared for the window to close";
    EXPECT_EQ(layerBar.calls.back(), "clear");
}

TEST_F(FrameCommandsTest, ClosingWithOnlyTheCollisionFlagAsksNothing) {
    ASSERT_NE(addLayer(), nullptr);
    // Without modified, the collision flag raises no question. It selects which question is asked,
    // not whether one is.
    project().modified = false;
    project().collisionSetModified = true;
    EXPECT_TRUE(RequestClose(e));
    EXPECT_TRUE(services().messages.empty());
}

TEST_F(FrameCommandsTest, ClosingWithYesSavesAndACancelledSaveKeepsTheWindow) {
    ASSERT_NE(addLayer(), nullptr);
    services().answerNext(MessageAnswer::Yes);
    services().chooseFileNext(std::nullopt); // never saved: asks for a path
    // Cancelling the file dialog makes the save fail, and that stops the close just as Cancel in
    // the question would.
    EXPECT_FALSE(RequestClose(e));
    EXPECT_NE(project().firstLayer, nullptr);

    // The first attempt used up its answers, so the second needs a question answer and a file name
    // of its own.
    services().answerNext(MessageAnswer::Yes);
    services().chooseFileNext(folder.file("closing.brx"));
    EXPECT_TRUE(RequestClose(e));
    EXPECT_TRUE(std::filesystem::exists(folder.file("closing.brx")));
}

TEST_F(FrameCommandsTest, CloseMapAsksAboutUnsavedChangesLikeNewMap) {
    // ViewCreated is not called here, so the collision tileset is loaded by hand. Its address is
    // kept to show later that closing leaves the same object in place.
    io::LoadCollisionTileset(workspace());
    const model::Tileset* collision = project().collisionTileset;
    ASSERT_NE(collision, nullptr);
    ASSERT_NE(addLayer(), nullptr);
    EXPECT_TRUE(e.state(CommandId::CloseMap, CommandSurface::MainMenu).enabled);
    services().answerNext(MessageAnswer::Cancel);
    // True says that the command ran, not that the map was closed. After Cancel the layers are
    // still there.
    EXPECT_TRUE(e.pressKey(KeyChord::withCtrl(Key::W), false));
    EXPECT_EQ(services().messages.at(0).text,
              "There are unsaved changes.  Would you like to save them?");
    EXPECT_NE(project().firstLayer, nullptr) << "Cancel keeps the map";

    services().answerNext(MessageAnswer::No);
    EXPECT_TRUE(e.execute(CommandId::CloseMap, CommandSurface::MainMenu));
    EXPECT_EQ(project().firstLayer, nullptr);
    EXPECT_EQ(layerBar.calls.back(), "clear");
    EXPECT_EQ(services().windowTitles.back(), "Brixa v0.99");
    EXPECT_EQ(project().collisionTileset, collision) << "ready for the next map";
    // Nothing left to close.
    EXPECT_FALSE(e.state(CommandId::CloseMap, CommandSurface::MainMenu).enabled);
}

TEST_F(FrameCommandsTest, AnOpenedMapShowsItsTopLeftCorner) {
    const std::string path = savedMap("level.brx");
    e.mapView.resize(320, 240);
    // Both offsets start away from zero, so the zeros below come from opening the map and not from
    // the editor's initial state.
    e.display.scrollX = 5000;
    e.display.scrollY = 700;
    EXPECT_TRUE(OpenMapFile(e, path));
    EXPECT_EQ(e.display.scrollX, 0);
    EXPECT_EQ(e.display.scrollY, 0);
}

TEST_F(FrameCommandsTest, ARecentFileThatIsGoneLeavesTheList) {
    const std::string kept = savedMap("kept.brx");
    const std::string gone = folder.file("gone.brx");
    // The list lives in the settings, so entries added through this object are the ones
    // OpenRecentFile sees.
    RecentFiles recent(t.settings);
    recent.add(kept);
    // The newest entry goes to the front, so the missing file has index 0 and the existing one
    // index 1.
    recent.add(gone);
    EXPECT_FALSE(OpenRecentFile(e, 0));
    EXPECT_EQ(recent.entries(), (std::vector<std::string>{kept}));
    // The failed open removed the missing file, which moved the other one up. The same index now
    // opens it.
    EXPECT_TRUE(OpenRecentFile(e, 0));
    EXPECT_EQ(project().path, kept);
}

TEST(StartupTest, ProgramFolder) {
    // The folder is what stands before the last separator, with backslashes turned into slashes. A
    // program directly under the root keeps "/", and a bare name gives an empty folder.
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/lib/brixa/brixa", "/usr/lib/brixa"},
        {"C:\\Games\\Brixa\\brixa.exe", "C:/Games/Brixa"},
        {"/brixa", "/"},
        {"brixa", ""},
    };
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(ProgramFolderOf(path), folder) << path;
}

TEST(StartupTest, RunMapIsOfferedWhenTheBaseRomLiesBesideTheProgram) {
    testing::TempFolder folder;
    const std::string program = folder.file("brixa");
    // Asked before the ROM file exists, so the later true shows that the disk is looked at on each
    // call. The program file is never created; its path is enough.
    EXPECT_FALSE(FindStartupEnvironment(program).romBasePresent);
    testing::writeBytes(folder.file("baseRom.gba"), {1, 2, 3, 4});
    testing::MemorySettings settings;
    const StartupEnvironment found = PrepareStartup(settings, program);
    // The settings start empty and the fallback is 0, so 240 shows that PrepareStartup wrote its
    // defaults.
    EXPECT_EQ(settings.readInt("Settings", "ScreenWidth", 0), 240) << "installed first";
    EXPECT_TRUE(found.romBasePresent);
    EXPECT_EQ(found.programFolder, folder.path().string());
}

// Run Map starts the console where the map page's target-screen frame is.
TEST(RunMapTest, StartsTheImageAtTheTargetScreenFrame) {
    testing::TempFolder folder;
    // The base is 4096 bytes long, so what Run Map appends is looked for from that offset on.
    testing::writeBytes(folder.file("baseRom.gba"), std::vector<uint8_t>(4096, 7));
    // The editor is told directly which folder to use and that the base ROM is present, without a
    // search at startup.
    testing::TestEditor t({folder.path().string(), true});
    ASSERT_TRUE(
        LoadMap(t.workspace(), std::string(BRIXA_TEST_DATA) + "/../../examples/demo/demo.brx"));
    t.editor.display.mapZoom = 2.0f;
    // The scroll is in zoomed pixels. At zoom 2, 161 becomes 80.5, cut to 80, and the 48 below
    // becomes 24.
    t.editor.display.scrollX = 161; // map pixel 80 and a half
    t.editor.display.scrollY = 48;

    ASSERT_TRUE(t.editor.execute(CommandId::RunMap, CommandSurface::MainMenu));
    const std::vector<uint8_t> merged = testing::readBytes(folder.file("mergedRom.gba"));
    // Checked with ASSERT so that the read below stays inside the file.
    ASSERT_GT(merged.size(), 4096u + 16u + 68u);
    // One 32-bit word holds both coordinates, x in the low half and y in the high half: 80 + 24 *
    // 65536 = 1572944.
    EXPECT_EQ(testing::u32At(merged, 4096 + 16 + 3 * 4), 80u | 24u << 16);
    EXPECT_EQ(t.services.openedWithProgram,
              (std::vector<std::string>{folder.file("mergedRom.gba")}));
}

} // namespace
} // namespace brixa::app
