/*
 * Runs the menu commands that open dialogs, with fakes in place of the windows. A hook on the fake
 * dialogs fills in the fields as a user would, queued answers reply to message boxes, and the
 * command then runs to its end inside one call, so hooks and answers have to be set before it.
 * Afterwards the tests read what was left behind: recorded messages and titles, stored settings,
 * the workspace and the files in a temporary folder. Within a test every run shares one editor, so
 * a later run sees the settings and the map of the earlier ones.
 */
#include "app/DialogCommands.h"

#include "app/MakeCllWizardModel.h"
#include "app/PreferencesModel.h"
#include "core/export/WriterFixture.h"
#include "export/ExportDialogModel.h"
#include "export/TiledExportDialogModel.h"
#include "export/TilesetValidation.h"
#include "export/ValidateTilesetDialogModel.h"
#include "export/targets/TargetExportDialogModel.h"
#include "fakes/TempFolder.h"
#include "fakes/TestEditor.h"
#include "fakes/TilePages.h"
#include "io/tiled/TiledFiles.h"
#include "model/ProjectEditing.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using platform::MessageAnswer;

// GoogleTest builds a new fixture for each test, so settings, recorded messages and the map start
// afresh and no test depends on another.
class DialogCommandsTest : public ::testing::Test {
protected:
    Editor& editor() { return t.editor; }
    model::Workspace& ws() { return t.workspace(); }
    // True does not mean that the dialog was accepted or that something was made: cancelled
    // dialogs and a refused new map return true as well. Tests have to look at the effects.
    bool run(CommandId id) { return editor().execute(id, CommandSurface::MainMenu); }

    testing::TestEditor t;
};

TEST_F(DialogCommandsTest, NewMapWizardStaysOpenUntilItsFieldsPass) {
    // The screen sets the smallest map the wizard accepts, counted in tiles of 8 pixels: 256 / 8 =
    // 32 and 192 / 8 = 24, the pair named in the message below.
    editor().display.screenWidth = 256; // 32 x 24 tiles
    editor().display.screenHeight = 192;
    // One fill is used for each press of OK. The first leaves the width one tile short and is
    // refused, the second corrects it in the same wizard, which gives one dialog with two recorded
    // results.
    t.dialogs.newMapFills = {
        [](NewMapWizardModel& wizard) { wizard.widthText = "31"; },
        [](NewMapWizardModel& wizard) {
            wizard.widthText = "32";
            wizard.setSecondEnabled(true);
        },
    };
    ASSERT_TRUE(run(CommandId::NewMapWizard));
    EXPECT_EQ(t.dialogs.newMapAccepted, (std::vector<bool>{false, true}));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].text,
              "Map sizes must be no smaller than (32,24) tiles and no larger than (1024,1024) "
              "tiles.\n\nPlease choose a valid size.");
    const model::MapLayer* primary = ws().project.activeLayer;
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->width, 32);
    // The second layer hangs before the primary one in the layer list, so it is reached through
    // prev.
    ASSERT_NE(primary->prev, nullptr);
    EXPECT_EQ(primary->prev->width, 32) << "0.5 x (32 - 32) + 32";
    // No fill touches the height or the 0.5, so both come from the wizard's starting values: 0.5 x
    // 40 + 24 = 44. New defaults there change this number.
    EXPECT_EQ(primary->prev->height, 44) << "0.5 x (64 - 24) + 24";
    EXPECT_EQ(t.services.windowTitles.back(), "Brixa v0.99 - New Map");
    EXPECT_GT(t.services.repaintRequests, 0);
}

TEST_F(DialogCommandsTest, NewMapWizardWithoutTheViewMakesNothing) {
    editor().viewExists = false;
    ASSERT_TRUE(run(CommandId::NewMapWizard));
    // No fill is queued, yet one OK is still pressed and recorded as refused.
    EXPECT_EQ(t.dialogs.newMapAccepted, std::vector<bool>{false});
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].text,
              "Fatal Error! Map creation failed because the child window is not valid??");
    // The refusal has to come before any layer is made or any text setting is stored, otherwise a
    // failed command would leave half a map behind.
    EXPECT_EQ(ws().project.firstLayer, nullptr);
    EXPECT_TRUE(t.settings.strings.empty());
}

TEST_F(DialogCommandsTest, PreferencesTakeEffectOnOkOnly) {
    t.dialogs.answer = false;
    ASSERT_TRUE(run(CommandId::Preferences));
    // Not even the unchanged starting values may be stored on Cancel, hence a check for no entry
    // at all.
    EXPECT_TRUE(t.settings.ints.empty());

    t.dialogs.answer = true;
    t.dialogs.fillPreferences = [](PreferencesModel& pages) {
        pages.screenSize.widthText = "256";
        pages.screenSize.heightText = "192";
        pages.colors.colours[ColorsPageModel::MapGrid] = {10, 20, 30};
        pages.colors.alphas[ColorsPageModel::MapAlpha] = 3;
        pages.undoLevels.unlimited = false;
        // The position is not itself the number of levels: 8 comes out as a limit of 40 below.
        pages.undoLevels.position = 8;
        pages.undoLevels.memoryMiB = 64;
    };
    ASSERT_TRUE(run(CommandId::Preferences));
    EXPECT_EQ(t.dialogs.opened, (std::vector<std::string>{"Preferences", "Preferences"}));
    EXPECT_EQ(editor().display.screenWidth, 256);
    EXPECT_EQ(editor().display.screenHeight, 192);
    // The page takes three colour parts; the display colour has a fourth, expected to be fully
    // opaque.
    EXPECT_EQ(editor().display.colours.mapGrid, (view::Rgba{10, 20, 30, 255}));
    EXPECT_EQ(editor().display.colours.layerAlphaValue, 3);
    EXPECT_EQ(ws().undo.undoLimit(), 40);
    // The page counts in MiB and the history in bytes: 64 x 1048576 = 67108864.
    EXPECT_EQ(ws().undo.memoryBudget(), std::size_t(64) << 20);
    EXPECT_GT(t.services.repaintRequests, 0);
    EXPECT_EQ(ScreenInTiles(editor().display).width, 32);

    // The new screen bounds the next new map.
    t.dialogs.newMapFills = {[](NewMapWizardModel& wizard) { wizard.heightText = "23"; }};
    // A height of 23 is one below 192 / 8 = 24, so the refusal shows that the wizard reads the
    // screen size just set.
    run(CommandId::NewMapWizard);
    EXPECT_EQ(t.dialogs.newMapAccepted.back(), false);
}

TEST_F(DialogCommandsTest, ExportHeaderWritesIntoTheChosenFolder) {
    exporting::fixture::buildSampleMap(ws(), false);
    testing::TempFolder folder;
    t.dialogs.fillExport = [&folder](exporting::ExportDialogModel& dialog) {
        dialog.folder = folder.path().string(); // no trailing slash: the export adds it
        dialog.saturation = 150;
    };
    ASSERT_TRUE(run(CommandId::ExportHeader));
    EXPECT_EQ(t.settings.ints.at({"Settings", "Saturation"}), 150);
    EXPECT_TRUE(std::filesystem::exists(folder.file("BG_Externs.h")));
    ASSERT_FALSE(t.services.messages.empty());
    EXPECT_EQ(t.services.messages.back().caption, "Brixa v0.99 - Export Map");

    // A second folder keeps the header export's files out of the search for raw files.
    testing::TempFolder rawFolder;
    t.dialogs.fillExport = [&rawFolder](exporting::ExportDialogModel& dialog) {
        dialog.folder = rawFolder.path().string() + "/";
    };
    ASSERT_TRUE(run(CommandId::ExportBinary));
    // The file names are left open here; one file with the right extension is enough.
    bool rawWritten = false;
    for (const auto& entry : std::filesystem::directory_iterator(rawFolder.path()))
        rawWritten |= entry.path().extension() == ".raw";
    EXPECT_TRUE(rawWritten);
}

// Each tool-chain item of File > Export Map As: its dialog, its choices
// remembered, its files in the folder; Cancel writes nothing.
TEST_F(DialogCommandsTest, ExportMapAsATargetRemembersItsChoicesAndWritesItsFiles) {
    exporting::fixture::buildSampleMap(ws(), false);
    // One file stands for each target's output. The folder starts empty, so the entry under
    // graphics also shows that the export makes its own subfolder.
    const std::pair<CommandId, const char*> written[] = {
        {CommandId::ExportGrit, "level1.s"},
        {CommandId::ExportButano, "graphics/level1.bmp"},
        {CommandId::ExportGbaToolchain, "level1.map.bin"},
        {CommandId::ExportAgb, "level1.png"},
        {CommandId::ExportPaletteFiles, "level1.gpl"},
    };
    for (const auto& [id, file] : written) {
        SCOPED_TRACE(file);
        testing::TempFolder folder;
        // The hook holds a reference to this round's folder, which is deleted when the round ends.
        // It must be replaced before the next command runs, as the next round and the code after
        // the loop do.
        t.dialogs.fillTargetExport = [&folder](exporting::TargetExportDialogModel& dialog) {
            dialog.folder = folder.path().string();
        };
        // Cancel goes first, while the folder is still empty, with the same fields filled in as
        // for OK. The answer stays in force until it is set again, so it is turned back right
        // after the run.
        t.dialogs.answer = false;
        ASSERT_TRUE(run(id));
        t.dialogs.answer = true;
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
        ASSERT_TRUE(run(id));
        EXPECT_TRUE(std::filesystem::exists(folder.file(file)));
    }
    testing::TempFolder folder;
    t.dialogs.fillTargetExport = [&folder](exporting::TargetExportDialogModel& dialog) {
        dialog.folder = folder.path().string();
        dialog.setValue("format", "c");
    };
    ASSERT_TRUE(run(CommandId::ExportGrit));
    EXPECT_TRUE(std::filesystem::exists(folder.file("level1.c")));
    // The key joins the target's name and the field's name, which keeps the choices of different
    // targets apart in one section.
    EXPECT_EQ(t.settings.strings.at({"Export Targets", "grit format"}), "c");
    EXPECT_EQ(t.settings.strings.at({"Export Targets", "grit folder"}), folder.path().string());
    // The next time the dialog opens with them.
    std::string shown;
    // This fill changes nothing, so the value it reads is the one the dialog opened with.
    t.dialogs.fillTargetExport = [&shown](exporting::TargetExportDialogModel& dialog) {
        shown = dialog.value("format");
    };
    ASSERT_TRUE(run(CommandId::ExportGrit));
    EXPECT_EQ(shown, "c");
}

TEST_F(DialogCommandsTest, OkOverTheBudgetSaysWhichLimitAndOffersCancel) {
    exporting::fixture::buildSampleMap(ws(), false);
    ws().changes.projectChanged();
    testing::TempFolder folder;
    t.dialogs.fillExport = [&folder](exporting::ExportDialogModel& dialog) {
        dialog.folder = folder.path().string();
        // Banks 0 to 14 are skipped and two palettes follow: 15 + 2 = 17 against 16.
        dialog.bankOffset = 15; // two palettes from bank 15 on: one too many
    };
    t.services.answerNext(MessageAnswer::Cancel);
    ASSERT_TRUE(run(CommandId::ExportHeader));
    // Exactly one message means that Cancel ended the command at the question, before the export
    // could report anything.
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].caption, "Brixa v0.99 - Hardware Budget");
    EXPECT_EQ(t.services.messages[0].text,
              "The map is over what the hardware holds:\n\nUnique palettes: 17 of 16 with bank "
              "offset 15, over by 1\n\nExport anyway?");
    EXPECT_EQ(t.services.messages[0].buttons, platform::MessageButtons::OkCancel);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    // Going on, the export's own check stops it.
    t.services.answerNext(MessageAnswer::Ok);
    ASSERT_TRUE(run(CommandId::ExportHeader));
    // The budget question is asked again and recorded first, so the export's own message is the
    // last one.
    EXPECT_EQ(t.services.messages.back().caption, "Brixa v0.99 - Palette Overflow");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    // Within the budget, nothing is asked.
    t.dialogs.fillExport = [&folder](exporting::ExportDialogModel& dialog) {
        dialog.folder = folder.path().string();
        // From bank 0 the same two palettes need 2 of 16.
        dialog.bankOffset = 0;
    };
    ASSERT_TRUE(run(CommandId::ExportHeader));
    EXPECT_EQ(t.services.messages.back().caption, "Brixa v0.99 - Export Map");
}

TEST_F(DialogCommandsTest, CancelledExportWritesNothing) {
    exporting::fixture::buildSampleMap(ws());
    t.dialogs.answer = false;
    ASSERT_TRUE(run(CommandId::ExportHeader));
    EXPECT_TRUE(t.settings.ints.empty());
    EXPECT_TRUE(t.services.messages.empty());
}

TEST_F(DialogCommandsTest, ExportTiledMapWritesTheFileTheDialogNamesAndRemembersIt) {
    exporting::fixture::buildSampleMap(ws(), false);
    // Nothing is read from this path; it gives the dialog a name to derive its first offer from,
    // with the extension exchanged.
    ws().project.path = "/maps/castle.brx";
    testing::TempFolder folder;
    std::string offered;
    t.dialogs.fillTiledExport = [&](exporting::TiledExportDialogModel& dialog) {
        offered = dialog.path;
        dialog.path = folder.file("castle.tmj");
        dialog.csv = true;
        dialog.embedTilesets = true;
    };
    ASSERT_TRUE(run(CommandId::ExportTiledMap));
    EXPECT_EQ(offered, "/maps/castle.tmx") << "the map's own name, the first time";
    // Success is told in the status bar, while the failure further down comes as a message box.
    EXPECT_EQ(t.services.statusTexts.back().second,
              "Saved the Tiled map " + folder.file("castle.tmj"));
    // The file is read back with the Tiled reader, so the check covers its content and not just
    // its presence.
    io::tiled::TiledMap read;
    std::string message;
    ASSERT_TRUE(io::tiled::ReadTiledMap(folder.file("castle.tmj"), read, message)) << message;
    EXPECT_EQ(read.layers.size(), std::size_t(ws().project.layerCount()));
    EXPECT_TRUE(read.tilesets.front().source.empty()) << "embedded";

    // The next time the dialog starts with what was used.
    t.dialogs.fillTiledExport = [&](exporting::TiledExportDialogModel& dialog) {
        // These checks run inside the hook, while the dialog is open and before the path is
        // changed.
        EXPECT_EQ(dialog.path, folder.file("castle.tmj"));
        EXPECT_TRUE(dialog.csv);
        EXPECT_TRUE(dialog.embedTilesets);
        // The folder named here does not exist and this export does not make it, so the write
        // fails and the message has to name the path.
        dialog.path = folder.file("missing/castle.tmx");
    };
    ASSERT_TRUE(run(CommandId::ExportTiledMap));
    ASSERT_FALSE(t.services.messages.empty());
    EXPECT_EQ(t.services.messages.back().caption, "Brixa v0.99 - Export Tiled Map");
    EXPECT_NE(t.services.messages.back().text.find("missing/"), std::string::npos)
        << t.services.messages.back().text;
}

TEST_F(DialogCommandsTest, MakeCllWizardAsksAboutTheOpenMapFirst) {
    ASSERT_NE(model::CreateLayer(ws(), "old", 40, 30, 1, 1, model::LayerKind::Primary, false),
              nullptr);
    // The modified flag is what brings up the question about the open map.
    ws().project.modified = true;
    t.services.answerNext(MessageAnswer::Cancel);
    ASSERT_TRUE(run(CommandId::MakeCllWizard));
    EXPECT_TRUE(t.dialogs.opened.empty()) << "Cancel keeps the map and opens no wizard";

    testing::TempFolder folder;
    // Each of the 8 x 4 = 32 tiles is made from its own number; the page is 8 tiles wide, the
    // width expected of the new layer.
    const std::string page = testing::writeBmp(
        folder.file("page.bmp"), testing::makeTilePage(8, 4, [](int tile) { return tile; }));
    ASSERT_TRUE(testing::registerCollisionTiles(ws()));
    t.dialogs.fillMakeCll = [&page](MakeCllWizardModel& wizard) { wizard.tilesetPath = page; };
    // Cancel left the map modified, so the question comes again; No goes on without saving.
    t.services.answerNext(MessageAnswer::No);
    ASSERT_TRUE(run(CommandId::MakeCllWizard));
    // The list covers both runs, so a single entry also confirms that the cancelled one opened no
    // wizard.
    EXPECT_EQ(t.dialogs.opened, std::vector<std::string>{"Make .CLL Wizard"});
    // The old map had a primary layer too, 40 tiles wide; the name and the width of 8 tell that it
    // was replaced.
    const model::MapLayer* tilePage = ws().project.FindLayerByKind(model::LayerKind::Primary);
    ASSERT_NE(tilePage, nullptr);
    EXPECT_EQ(tilePage->nameString(), "BMP_tilepage");
    EXPECT_EQ(tilePage->width, 8);
    EXPECT_EQ(t.services.windowTitles.back(), "Brixa v0.99 - New .CLL");
}

TEST_F(DialogCommandsTest, ValidateTilesetRunsItsChecksInsideTheDialog) {
    // The hook plays the user pressing the check button while the dialog is open, so the message
    // comes from within the command. Switching off this one check leaves none selected, which is
    // the case the message reports.
    t.dialogs.validate = [this](exporting::ValidateTilesetDialogModel& dialog) {
        dialog.checkInvalid = false;
        exporting::RunTilesetValidation(ws(), dialog);
    };
    ASSERT_TRUE(run(CommandId::ValidateTileset));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].text, "You have not specified any error types to check for.");
}

} // namespace
} // namespace brixa::app
