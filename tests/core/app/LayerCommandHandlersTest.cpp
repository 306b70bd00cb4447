// The Layers menu wired into the editor: which dialog each command opens and
// with what, the refusals the frame makes itself, and that the editor's own
// layer bar and flipper are in place.

#include "fakes/TestEditor.h"
#include "fakes/TilePages.h"
#include "io/FileDialogWithMemory.h"
#include "layers/ImportSourceDialogModel.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using model::LayerKind;
using model::MapLayer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;
using S = CommandSurface;

// Unlike a fixture with a recording bar, this one leaves the editor's own layer bar connected, so
// the tests can read its rows after a command.
struct LayerMenu : ::testing::Test {
    // The default of 40 by 30 is what the shift position and the size label in the tests below are
    // worked out from.
    MapLayer* addPrimary(int width = 40, int height = 30) {
        return model::CreateLayer(t.workspace(), "main", width, height, 1.0f, 1.0f,
                                  LayerKind::Primary, true);
    }
    // Returns whether the command was carried out by a handler. That is true even when the handler
    // refuses with a message or its dialog is cancelled, so tests check the effect separately.
    bool run(CommandId id, S surface = S::MainMenu) { return t.editor.execute(id, surface); }

    // Its fake dialogs stand in for the user. When a dialog opens, its title is noted and the
    // matching fill function gets the model to check or change; the answer flag then decides
    // whether it closes with OK or Cancel.
    testing::TestEditor t;
};

TEST_F(LayerMenu, EveryLayerCommandHasItsHandler) {
    // Only the registration is checked and nothing is run. The number printed on failure tells
    // which command lacks a handler.
    for (CommandId id :
         {CommandId::AddNewLayer, CommandId::ResizeActiveLayer, CommandId::DeleteActiveLayer,
          CommandId::CloneActiveLayer, CommandId::MergeActiveLayer, CommandId::EatHiddenTiles,
          CommandId::ShiftActiveLayer, CommandId::FlipLayerVertically,
          CommandId::FlipLayerHorizontally, CommandId::PreviousLayer, CommandId::NextLayer,
          CommandId::ShuffleLayerUp, CommandId::ShuffleLayerDown, CommandId::ToggleLayerVisibility,
          CommandId::ToggleLayerAlpha, CommandId::ToggleLayerLocking,
          CommandId::ImportLayerFromImage, CommandId::ImportLayerFromCSource,
          CommandId::LayerProperties})
        EXPECT_TRUE(t.editor.commands.hasHandler(id)) << int(id);
}

TEST_F(LayerMenu, AddLayerUsesTheTargetScreenAndRefusesWithoutAMap) {
    // With tiles of 8 pixels, 256 by 192 is a screen of 32 by 24 tiles. These are the figures the
    // dialog has to be given.
    t.editor.display.screenWidth = 256;
    t.editor.display.screenHeight = 192;
    addPrimary();
    t.dialogs.fillAddLayer = [this](layers::AddLayerDialogModel& model) {
        // One screen across means 32 tiles, which sets the new layer apart from the 40-wide one
        // added before.
        model.widthText = "1";
        model.widthUnit = layers::AddLayerDialogModel::Unit::Screens;
        EXPECT_TRUE(model.accept(t.workspace(), 32, 24));
    };
    ASSERT_TRUE(run(CommandId::AddNewLayer, S::Toolbar));
    EXPECT_EQ(t.dialogs.addLayerScreen, std::make_pair(32, 24));
    // The new layer is found at the front of the list.
    EXPECT_EQ(t.workspace().project.firstLayer->width, 32);

    // The toolbar button of a window whose view is gone still answers.
    t.editor.viewExists = false;
    // Goes to the command set directly with its own pair of flags and not through run(), so the
    // handler is reached although the view is gone.
    t.editor.commands.execute(CommandId::AddNewLayer, {true, true}, S::Toolbar);
    EXPECT_EQ(t.services.messages.back(),
              (RecordedMessage{"Brixa v0.99", "You must first create a new map workspace",
                               MessageIcon::Warning, MessageButtons::Ok}));
}

TEST_F(LayerMenu, ShiftRefusesEntityLayersAndOtherwiseOpensOnTheActiveLayer) {
    addPrimary();
    // The entity layer becomes the active one, which is the layer the command looks at.
    MapLayer* entities =
        model::CreateLayer(t.workspace(), "Entities", 40, 30, 1, 1, LayerKind::Entity, true);
    ASSERT_TRUE(run(CommandId::ShiftActiveLayer));
    // The refusal comes before the dialog is opened.
    EXPECT_TRUE(t.dialogs.opened.empty());
    EXPECT_EQ(
        t.services.messages.back(),
        (RecordedMessage{"Brixa v0.99", "Shifting of entity layers is not currently supported.",
                         MessageIcon::Information, MessageButtons::Ok}));

    // The entity layer was put in front of the primary one, so its next layer is the primary.
    t.workspace().project.activeLayer = entities->next;
    // A marker in the corner. A shift by one column would move it away from there.
    model::CellAt(*entities->next, 0, 0).tile = 5;
    t.dialogs.fillShiftLayer = [](layers::ShiftLayerDialogModel& model) {
        // For this layer 40, its width, stands for no shift, so 41 is one column to the right.
        model.setHorizontalPosition(41); // one to the right, then closed without OK
    };
    t.dialogs.answer = false;
    ASSERT_TRUE(run(CommandId::ShiftActiveLayer));
    // A single entry, so the refused attempt before it did not open a dialog either.
    EXPECT_EQ(t.dialogs.opened, std::vector<std::string>{"Shift Layer Data"});
    EXPECT_EQ(model::CellAt(*entities->next, 0, 0).tile, 5);
}

// Layer Properties opens on the active graphics layer and stores what OK
// chose; Cancel leaves the layer, and a collision layer is no background.
TEST_F(LayerMenu, LayerPropertiesStoresTheKindOnOkOnly) {
    MapLayer* primary = addPrimary(32, 32);
    // The same function serves both runs. When it finds Regular4 again on the second opening, that
    // also shows that Cancel stored nothing.
    t.dialogs.fillLayerProperties = [](layers::LayerPropertiesDialogModel& model) {
        EXPECT_EQ(model.kind, model::BackgroundKind::Regular4);
        model.kind = model::BackgroundKind::Affine;
        model.screenBlock = 12;
    };
    t.dialogs.answer = false;
    ASSERT_TRUE(run(CommandId::LayerProperties));
    EXPECT_EQ(primary->background, model::BackgroundKind::Regular4);
    t.dialogs.answer = true;
    ASSERT_TRUE(run(CommandId::LayerProperties));
    EXPECT_EQ(primary->background, model::BackgroundKind::Affine);
    EXPECT_EQ(primary->pinnedScreenBlock, 12);
    // OK records the change as one named undo step.
    EXPECT_EQ(t.workspace().undo.undoName(), "Layer Properties");
    EXPECT_EQ(t.dialogs.opened, (std::vector<std::string>{"Layer Properties", "Layer Properties"}));

    // The collision layer is made active by hand. The command now answers with a message, and the
    // count of opened dialogs stays at 2.
    t.workspace().project.activeLayer = model::CreateLayer(t.workspace(), "Collision", 32, 32, 1.0f,
                                                           1.0f, LayerKind::Collision, true);
    ASSERT_TRUE(run(CommandId::LayerProperties));
    EXPECT_EQ(t.dialogs.opened.size(), 2u);
    EXPECT_EQ(t.services.messages.back().icon, MessageIcon::Information);
}

TEST_F(LayerMenu, ResizeRebuildsTheLayerBarAfterOk) {
    addPrimary();
    t.dialogs.fillResizeLayer = [this](layers::ResizeLayerDialogModel& model) {
        model.newWidthText = "50";
        // Accepting inside the fill function plays the OK button. The layer is resized here, and
        // the command updates the bar once the dialog has closed.
        EXPECT_TRUE(model.accept(t.workspace()));
    };
    ASSERT_TRUE(run(CommandId::ResizeActiveLayer, S::Toolbar));
    ASSERT_EQ(t.editor.layerBar.rows().size(), 1u);
    // Only the width text was changed, so the height stays at the 30 of the default layer. The
    // leading space is part of the label.
    EXPECT_EQ(t.editor.layerBar.rows()[0].sizeLabel, " 50x30 tiles");
}

// The anchor, the stretch boxes and the secondary layers' option come back
// the next time; a Cancel keeps what the last OK chose.
TEST_F(LayerMenu, ResizeOpensWithTheChoicesOfTheLastOk) {
    using Option = layers::ResizeLayerDialogModel::SecondaryOption;
    addPrimary();
    t.dialogs.fillResizeLayer = [this](layers::ResizeLayerDialogModel& model) {
        // The first opening starts at anchor 4, the middle of the positions 0 to 8, so the 0
        // chosen next is a real change.
        EXPECT_EQ(model.anchor(), 4);
        model.clickAnchor(0);
        model.setStretch(true, false);
        model.secondaryOption = Option::KeepSizeAdjustParallax;
        model.newWidthText = "50";
        EXPECT_TRUE(model.accept(t.workspace()));
    };
    ASSERT_TRUE(run(CommandId::ResizeActiveLayer));

    // This round changes the anchor and the stretch boxes but never accepts. If Cancel stored
    // them, the last round would find anchor 8.
    t.dialogs.answer = false;
    t.dialogs.fillResizeLayer = [](layers::ResizeLayerDialogModel& model) {
        model.clickAnchor(8);
        model.setStretch(false, false);
    };
    run(CommandId::ResizeActiveLayer);

    t.dialogs.answer = true;
    // The expectations sit inside the fill function and would be skipped without notice if the
    // dialog did not open, so the flag proves that they ran.
    bool opened = false;
    t.dialogs.fillResizeLayer = [&opened](layers::ResizeLayerDialogModel& model) {
        opened = true;
        EXPECT_EQ(model.anchor(), 0);
        // The positions count row by row, so 0 is the top left corner. Stretching across makes the
        // column meaningless, and the dialog shows the middle of the top row, 1, while the stored
        // anchor stays 0.
        EXPECT_EQ(model.shownAnchor(), 1) << "stretched across, the top edge is what counts";
        EXPECT_TRUE(model.stretchHorizontally);
        EXPECT_FALSE(model.stretchVertically);
        EXPECT_EQ(model.secondaryOption, Option::KeepSizeAdjustParallax);
        // This is the width the first resize gave the layer, read from the layer and not from the
        // remembered choices.
        EXPECT_EQ(model.newWidthText, "50") << "the size is the layer's own";
    };
    ASSERT_TRUE(run(CommandId::ResizeActiveLayer));
    EXPECT_TRUE(opened);
}

TEST_F(LayerMenu, TheEditorsLayerBarFollowsTheCommands) {
    EXPECT_EQ(t.workspace().layerBar, &t.editor.layerBar);
    MapLayer* primary = addPrimary();
    // Added without becoming active, so the selection has to be moved to it by the NextLayer
    // command.
    model::CreateLayer(t.workspace(), "back", 40, 30, 1, 1, LayerKind::Secondary, false);
    ASSERT_TRUE(run(CommandId::NextLayer));
    EXPECT_TRUE(t.editor.layerBar.rows()[1].selected);
    ASSERT_TRUE(run(CommandId::ToggleLayerVisibility));
    // Row 1 goes dark while the primary layer stays visible, so the toggle acted on the layer that
    // NextLayer had selected.
    EXPECT_FALSE(t.editor.layerBar.rows()[1].visibleOn);
    EXPECT_TRUE(primary->visible);

    // Switched off first, so the true below can only come from the bar, which passes its flags box
    // on to the editor's display.
    t.editor.display.showFlags = false;
    model::CreateLayer(t.workspace(), "coll", 40, 30, 1, 1, LayerKind::Collision, false);
    t.editor.layerBar.setFlagsShown(2, true);
    EXPECT_TRUE(t.editor.display.showFlags);
}

TEST_F(LayerMenu, DeletingALayerLetsGoOfTheSelectedEntity) {
    addPrimary();
    model::CreateLayer(t.workspace(), "Entities", 40, 30, 1, 1, LayerKind::Entity, true);
    // Set by hand without placing an entity, as the command only has to reset the number. -1 means
    // that nothing is selected.
    t.editor.tools.entities.selectedEntity = 3;
    ASSERT_TRUE(run(CommandId::DeleteActiveLayer));
    EXPECT_EQ(t.editor.tools.entities.selectedEntity, -1);
    EXPECT_EQ(t.workspace().project.layerCount(), 1);
}

TEST_F(LayerMenu, UndoingAFlipThroughTheEditorFlipsBack) {
    t.workspace().undo.SetUndoLimit(5);
    MapLayer* primary = addPrimary(5, 3);
    // The layer is 5 wide, so column 0 lands in column 5 - 1 - 0 = 4 and the row stays the same.
    model::CellAt(*primary, 0, 1).tile = 7;
    ASSERT_TRUE(run(CommandId::FlipLayerHorizontally));
    EXPECT_EQ(model::CellAt(*primary, 4, 1).tile, 7);
    model::UndoLastEdit(t.workspace());
    EXPECT_EQ(model::CellAt(*primary, 0, 1).tile, 7);
    // Undo has to bring back the cell's attributes as well as its tile number.
    EXPECT_EQ(model::CellAt(*primary, 0, 1).attributes, 0);
}

TEST_F(LayerMenu, ImportFromAnImageAsksForTheFileAndRemembersItsFolder) {
    ASSERT_TRUE(testing::registerCollisionTiles(t.workspace()));
    addPrimary();
    testing::TempFolder folder;
    // Eight tiles with the values 1 to 8, all different, laid out 4 by 2. The imported layer takes
    // its size from this layout.
    const std::string path = testing::writeBmp(
        folder.file("page.bmp"), testing::makeTilePage(4, 2, [](int tile) { return tile + 1; }));
    t.services.chooseFileNext(path);
    ASSERT_TRUE(run(CommandId::ImportLayerFromImage));
    EXPECT_EQ(t.services.fileDialogs.back().title, "Import Tileset As Layer");
    EXPECT_EQ(t.services.fileDialogs.back().filter,
              "All Supported Tileset Formats|*.bmp;*.pcx;*.png|Bitmaps (*.bmp)|*.bmp|ZSoft PCX "
              "(*.pcx)|*.pcx|"
              "PNG Images (*.png)|*.png||");
    EXPECT_EQ(t.services.fileDialogs.back().defaultExtension, ".bmp");
    const MapLayer* imported = t.workspace().project.firstLayer;
    EXPECT_EQ(imported->nameString(), "BMP_tilepage");
    EXPECT_EQ(imported->width, 4);
    EXPECT_EQ(imported->height, 2);
    // The folder is remembered through the settings, where the next tileset dialog looks for its
    // start.
    EXPECT_EQ(io::DialogStartFolder(t.settings, io::DialogFileKind::Tileset),
              folder.path().string());

    // No file is chosen this time. The command still counts as handled, and the layers stay at
    // two: the primary and the first import.
    t.services.chooseFileNext(std::nullopt);
    ASSERT_TRUE(run(CommandId::ImportLayerFromImage));
    EXPECT_EQ(t.workspace().project.layerCount(), 2);
}

// The C source import: OK adds the layer to the editor's layer bar, and the
// next time the dialog opens with what that OK was given; a Cancel keeps it.
TEST_F(LayerMenu, ImportFromSourceShowsTheLayerAndOpensWithTheLastOksFields) {
    addPrimary();
    testing::TempFolder folder;
    // One empty 4-bit tile, a black and a white colour, a 2 x 1 map.
    testing::writeBytes(folder.file("hud.pal.bin"), {0x00, 0x00, 0xFF, 0x7F});
    // A tile of 8 by 8 pixels at 4 bits each takes 64 / 2 = 32 bytes.
    testing::writeBytes(folder.file("hud.img.bin"), std::vector<uint8_t>(32, 0));
    testing::writeBytes(folder.file("hud.map.bin"), {0x00, 0x00, 0x00, 0x04});
    t.dialogs.fillImportSource = [&](layers::ImportSourceDialogModel& model) {
        // The first opening shows the default format. It is changed to Binary so that finding
        // Binary later proves it was remembered.
        EXPECT_EQ(model.format, layers::SourceFormat::BrixaC);
        model.format = layers::SourceFormat::Binary;
        // Only the map file is picked. Browsing fills in the palette and the page from the shared
        // name "hud", which the last opening below confirms.
        t.services.chooseFileNext(folder.file("hud.map.bin"));
        EXPECT_TRUE(model.browse(layers::ImportSourceDialogModel::MapDataRow));
        // The binary map carries no dimensions. Its 4 bytes are two entries of 2 bytes, so a width
        // of 2 gives a height of 1.
        model.mapWidthText = "2";
        EXPECT_TRUE(model.accept());
    };
    ASSERT_TRUE(run(CommandId::ImportLayerFromCSource));
    ASSERT_EQ(t.workspace().project.layerCount(), 2);
    EXPECT_EQ(t.workspace().project.firstLayer->nameString(), "hud");
    EXPECT_EQ(t.editor.layerBar.rows().size(), 2u);

    // The width of 7 is typed and then dropped by Cancel, so the next opening must show 2 again.
    // The answer stays on Cancel for that opening too, which only reads the fields.
    t.dialogs.answer = false;
    t.dialogs.fillImportSource = [](layers::ImportSourceDialogModel& model) {
        model.mapWidthText = "7";
    };
    run(CommandId::ImportLayerFromCSource);

    bool opened = false;
    t.dialogs.fillImportSource = [&](layers::ImportSourceDialogModel& model) {
        opened = true;
        EXPECT_EQ(model.format, layers::SourceFormat::Binary);
        EXPECT_EQ(model.rows[layers::PalettePart].path, folder.file("hud.pal.bin"));
        EXPECT_EQ(model.mapWidthText, "2");
        EXPECT_EQ(model.pagePath, folder.file("hud_page.png"));
    };
    run(CommandId::ImportLayerFromCSource);
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace brixa::app
