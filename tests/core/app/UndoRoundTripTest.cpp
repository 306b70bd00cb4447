// Every kind of edit the map file keeps, undone and redone through the
// history: the saved bytes after an undo are the bytes from before the edit,
// after a redo the bytes from after it, and the modified flag follows.

#include "core/io/MapFileFixtures.h"
#include "fakes/TilePages.h"
#include "io/MapFileWriter.h"
#include "layers/FlipLayer.h"
#include "layers/ImportLayer.h"
#include "layers/LayerBarModel.h"
#include "layers/LayerCommands.h"
#include "layers/LayerContentCommands.h"
#include "layers/ResizeLayer.h"
#include "layers/ResizeLayerDialogModel.h"
#include "layers/ShiftLayerDialogModel.h"
#include "model/CellEditStep.h"
#include "model/EntitySlot.h"
#include "model/TilesetEditing.h"
#include "view/EntityPlacement.h"
#include "view/FlagPainting.h"
#include "view/FloodFill.h"

#include <functional>
#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using model::CellAt;
using model::LayerKind;
using model::MapLayer;
using model::TileCell;

// Bottom to top: entities, back (parallax 0.5), collision, main, over; three
// tilesets (1 collision, 3 with a collision set, 5). Every tenth cell of
// `over` names a tile beyond its tileset, so it shows nothing.
struct SmallMap {
    // The layer bar, the brushes and the flipper are connected before any tileset or layer is
    // made. The workspace keeps pointers to members of this struct, so a SmallMap must not be
    // copied or moved.
    SmallMap() {
        model::Workspace& ws = workspace();
        ws.layerBar = &layerBar;
        ws.brushes = &brushes;
        layers::InstallLayerFlipper(ws);
        testing::addTileset(ws, 1, 64, 32, true, false, "collisionTiles.bmp");
        testing::addTileset(ws, 3, 32, 16, false, true, "/art/grass.bmp");
        testing::addTileset(ws, 5, 16, 8, false, false, "/art/stone.bmp");
        ws.project.activeTilesetId = 3;
        // The layers are made from the top down, the reverse of the order listed above.
        over = model::CreateLayer(ws, "Over", 40, 30, 1.0f, 1.0f, LayerKind::Secondary, false);
        main = model::CreateLayer(ws, "Main", 40, 30, 1.0f, 1.0f, LayerKind::Primary, false);
        collision =
            model::CreateLayer(ws, "Collision", 40, 30, 1.0f, 1.0f, LayerKind::Collision, false);
        back = model::CreateLayer(ws, "Back", 0, 0, 0.5f, 0.5f, LayerKind::Secondary, false);
        entities = model::CreateLayer(ws, "Entities", 40, 30, 1.0f, 1.0f, LayerKind::Entity, false);
        // The entity layer is left out because its cells hold entity slots, which are written
        // below in their own format.
        for (MapLayer* layer : {main, over, collision, back}) {
            for (std::size_t i = 0; i < layer->cellCount(); ++i) {
                TileCell& cell = layer->cells[i];
                // Each field repeats with its own period, so a cell that comes back in the wrong
                // place is likely to differ in some byte. Cell 10 of over, for example, gets tile
                // 200, tileset 3, palette 10 and attributes 2.
                cell.tile = uint16_t(layer == over && i % 10 == 0 ? 200 : i % 7);
                cell.tileset = uint8_t(layer == collision ? 1 : i % 3 == 0 ? 5 : 3);
                cell.palette = uint8_t(i % 16);
                // Multiplying by 257 fills both bytes of the flags: cell 3 gets 0x0303. From cell
                // 256 on the cast wraps, turning 65792 into 256.
                cell.flags = uint16_t(i * 257);
                cell.attributes = uint8_t(i % 8);
            }
        }
        // The slots stand at x 30, 70 and 110, all at y 90; the entity edits below aim their
        // pointer by these positions.
        for (int slot = 0; slot < 3; ++slot)
            model::WriteEntitySlot(*entities, slot,
                                   model::EntitySlot{true, uint16_t(slot), 1, 40 * slot + 30, 90});
        // As opened: nothing to undo, nothing unsaved.
        ws.undo.ClearHistory();
        ws.project.modified = false;
        ws.project.activeLayer = main;
    }

    model::Workspace& workspace() { return t.workspace; }
    // Encodes the map in memory just as it would be saved. Only the project and the registry go
    // in, so the history and the entity selection play no part in the comparisons.
    std::vector<uint8_t> saved() {
        return io::EncodeMapFile(workspace().project, workspace().registry);
    }
    // The bar's rows are a snapshot, so they are rebuilt before the search. The layer is found by
    // its pointer, and -1 means that no row shows it.
    int rowOf(const MapLayer* layer) {
        bar.RebuildLayerBar();
        for (int row = 0; row < int(bar.rows().size()); ++row)
            if (bar.rows()[std::size_t(row)].layer == layer)
                return row;
        return -1;
    }
    // One stroke as the brush paints it: the tiles and the collision shapes
    // the tile pages' collision sets give them.
    void paintRow(int row, uint16_t tile) {
        // Both layers are written through the same step, so a stroke counts as one undo even
        // though it touches two grids.
        model::CellEditStep stroke(workspace().undo, *main, "Paint");
        // Columns 2 to 11, ten cells in each layer.
        for (int x = 2; x < 12; ++x) {
            stroke.write(x, row, TileCell{tile, 3, 2, 0, 0, 0});
            // write replaces a whole cell, while change hands over the present one to alter: only
            // the shape's tile is set, and its palette, flags and attributes stay.
            stroke.change(*collision, x, row,
                          [&](TileCell& shape) { shape.tile = uint16_t(tile % 25); });
        }
    }
    view::EntityPointer pointerAt(int x, int y) { return view::EntityPointer{x, y, {}}; }

    testing::TestWorkspace t;
    testing::RecordingLayerBar layerBar;
    testing::RecordingBrushes brushes;
    // The initialiser reads the workspace declared above. Members are built in the order of
    // declaration, so bar has to stay below it.
    layers::LayerBarModel bar{t.workspace};
    testing::TempFolder folder;
    view::EntitySelection selection;
    MapLayer* main = nullptr;
    MapLayer* over = nullptr;
    MapLayer* collision = nullptr;
    MapLayer* back = nullptr;
    MapLayer* entities = nullptr;
};

// One row of the table below. run receives a fresh map, and steps has to match exactly what it
// records, because the test undoes and redoes that many times.
struct Edit {
    const char* what;
    std::function<void(SmallMap&)> run;
    int steps = 1; // undo steps the edit takes
};

// Each edit starts with main as the active layer, so those meant for another layer choose it
// first. Setting activeLayer directly records no step. A new entry must also change something the
// file keeps, or the round trip has nothing to prove.
const Edit kEdits[] = {
    {"paint with the collision shapes", [](SmallMap& m) { m.paintRow(4, 9); }},
    {"flood fill",
     [](SmallMap& m) {
         view::FloodFill(m.workspace(), *m.main, 0, 0, {5, 1, 2, true, false});
     }},
    {"flag rectangle",
     [](SmallMap& m) {
         view::PaintFlagRectangle(m.workspace(), *m.collision, {2, 2}, {9, 6},
                                  {view::FlagPaintMode::FlagAdd, 0x4000});
     }},
    {"merge",
     [](SmallMap& m) {
         m.workspace().project.activeLayer = m.over;
         layers::MergeActiveLayer(m.workspace());
     }},
    {"eat hidden tiles", [](SmallMap& m) { layers::EatHiddenTiles(m.workspace()); }},
    {"flip horizontally", [](SmallMap& m) { layers::FlipActiveLayerHorizontally(m.workspace()); }},
    {"flip the collision layer vertically",
     [](SmallMap& m) {
         m.workspace().project.activeLayer = m.collision;
         layers::FlipActiveLayerVertically(m.workspace());
     }},
    {"flip the entities",
     [](SmallMap& m) {
         m.workspace().project.activeLayer = m.entities;
         layers::FlipActiveLayerHorizontally(m.workspace());
     }},
    {"shift with wrap",
     [](SmallMap& m) {
         layers::ShiftLayerDialogModel shift(m.workspace());
         shift.setWrapHorizontally(true);
         // 43 is more than the layer's 40 columns, so the wrap has to cope with a position beyond
         // one full turn.
         shift.setHorizontalPosition(m.main->width + 3);
         shift.setVerticalPosition(m.main->height - 2);
         shift.accept();
     }},
    {"resize with an anchor",
     [](SmallMap& m) {
         layers::ResizeLayerDialogModel resize(m.workspace().project);
         // 50 x 24 against the old 40 x 30 grows the layer one way and cuts it the other, so undo
         // has to bring back rows that were thrown away.
         resize.newWidthText = "50";
         resize.newHeightText = "24";
         resize.clickAnchor(4);
         resize.resizeSecondary = true;
         EXPECT_TRUE(resize.accept(m.workspace()));
     }},
    {"resize stretched, secondary parallax adjusted",
     [](SmallMap& m) {
         layers::ResizeLayerDialogModel resize(m.workspace().project);
         // Here both sides grow, and the cells are stretched instead of moved by an anchor.
         resize.newWidthText = "64";
         resize.newHeightText = "40";
         resize.setStretch(true, true);
         resize.resizeSecondary = true;
         resize.secondaryOption =
             layers::ResizeLayerDialogModel::SecondaryOption::KeepSizeAdjustParallax;
         EXPECT_TRUE(resize.accept(m.workspace()));
     }},
    {"paint row 9, paint row 5, resize with the bottom anchor",
     [](SmallMap& m) {
         // After the resize the stroke from row 9 lies in row 5, and the one from row 5 lies in
         // row 1. Undoing the strokes before the resize would put the old cells of row 5 over
         // those of row 9, so the steps have to come off strictly in reverse order.
         m.paintRow(9, 11);
         m.paintRow(5, 12);
         // Cells move up by 4; the strokes' records belong to the old grid.
         EXPECT_TRUE(layers::ResizeLayer(m.workspace(), *m.main, 40, 26, 7, false, false));
     },
     2 + 1},
    {"add a layer",
     [](SmallMap& m) {
         model::CreateLayer(m.workspace(), "Extra", 30, 20, 1.0f, 1.0f, LayerKind::Secondary, true);
     }},
    {"delete a layer",
     [](SmallMap& m) {
         m.workspace().project.activeLayer = m.back;
         EXPECT_TRUE(layers::DeleteActiveLayer(m.workspace()));
     }},
    {"clone a layer",
     [](SmallMap& m) {
         m.workspace().project.activeLayer = m.over;
         EXPECT_NE(layers::CloneActiveLayer(m.workspace()), nullptr);
     }},
    {"move up, then down twice",
     [](SmallMap& m) {
         // Collision goes above main, back to its place and then below back, so it ends one place
         // lower than it began. Up and down once would leave the file as it was and fail the check
         // that the edit changed something.
         m.workspace().project.activeLayer = m.collision;
         layers::ShuffleLayerUp(m.workspace());
         layers::ShuffleLayerDown(m.workspace());
         layers::ShuffleLayerDown(m.workspace());
     },
     3},
    {"visibility, translucency and lock",
     [](SmallMap& m) {
         // All three act on main, and each one makes a step of its own.
         layers::ToggleLayerVisibility(m.workspace());
         layers::ToggleLayerAlpha(m.workspace());
         layers::ToggleLayerLocking(m.workspace());
     },
     3},
    {"rename and group from the layer bar",
     [](SmallMap& m) {
         // The row is looked up again for each call, since the number found for the first need not
         // hold after the rename.
         EXPECT_TRUE(m.bar.renameLayer(m.rowOf(m.back), "Far_Hills"));
         m.bar.setTileGrouping(m.rowOf(m.back), true);
     },
     2},
    {"add a tileset",
     [](SmallMap& m) {
         EXPECT_NE(testing::addTileset(m.workspace(), 7, 16, 16, false, false, "/art/more.bmp"),
                   nullptr);
     }},
    {"update a tileset",
     [](SmallMap& m) {
         // The new page is 4 x 3 tiles against the old 4 x 2. Tile n is filled with n * 16 + 1, so
         // tile 2 gets 33, which is bank 2, and cells that use the page change their palette as
         // well.
         auto page = testing::makeTileset(
             "/art/grass2.bmp",
             testing::makeTilePage(4, 3, [](int tile) { return tile * 16 + 1; }));
         EXPECT_NE(model::ReplaceTileset(m.workspace(), 3, std::move(page)), nullptr);
     }},
    {"remove a tileset and zero its cells",
     [](SmallMap& m) { EXPECT_TRUE(model::RemoveTileset(m.workspace(), 5)); }},
    {"import a layer from a tile page",
     [](SmallMap& m) {
         // The bitmap is written inside the edit, into the map's own temporary folder, and lives
         // as long as the map does.
         const std::string path = testing::writeBmp(
             m.folder.file("import.bmp"),
             testing::makeTilePage(3, 2, [](int tile) { return uint8_t(tile + 1); }));
         EXPECT_NE(layers::ImportLayerFromImageFile(m.workspace(), path), nullptr);
     }},
    {"spawn an entity and drag it",
     [](SmallMap& m) {
         m.workspace().project.activeLayer = m.entities;
         EXPECT_TRUE(view::SpawnEntity(m.workspace(), m.selection, 4, m.pointerAt(200, 150)));
         // Dropping at a place away from the spawn point is a move, and it is recorded apart from
         // the spawn, hence two steps.
         view::DropEntity(m.workspace(), m.selection, m.pointerAt(230, 140));
     },
     2},
    {"move, flip, clone and delete an entity",
     [](SmallMap& m) {
         m.workspace().project.activeLayer = m.entities;
         // Slot 1 stands at 70, 90, so this point just above it picks that entity. Picking records
         // nothing; the four steps are the move, the flip, the clone and the delete.
         view::PickEntity(m.workspace(), m.selection, m.pointerAt(70, 80));
         // ASSERT_EQ returns from the lambda only, not from the test, and needs a function that
         // returns void. The test body then goes on and reports the wrong number of steps.
         ASSERT_EQ(m.selection.selectedEntity, 1);
         view::DropEntity(m.workspace(), m.selection, m.pointerAt(90, 100));
         EXPECT_TRUE(view::FlipSelectedEntity(m.workspace(), m.selection));
         view::CloneEntity(m.workspace(), m.selection);
         view::DeleteEntity(m.workspace(), m.selection);
     },
     4},
};

TEST(UndoRoundTrip, EveryEditComesOffAndBackOnByteForByte) {
    // Each edit gets a map of its own, so none depends on the one before. A failed ASSERT ends the
    // whole loop and leaves the later edits untried, while a failed EXPECT lets them run.
    for (const Edit& edit : kEdits) {
        SCOPED_TRACE(edit.what);
        SmallMap m;
        model::Workspace& ws = m.workspace();
        const std::vector<uint8_t> before = m.saved();
        ASSERT_FALSE(ws.project.modified);

        edit.run(m);
        const std::vector<uint8_t> after = m.saved();
        ASSERT_NE(after, before) << "the edit changed nothing the file keeps";
        EXPECT_TRUE(ws.project.modified);
        // The loops below undo and redo by this count, so a wrong number in the table has to stop
        // the test here.
        ASSERT_EQ(ws.undo.size(), std::size_t(edit.steps));

        for (int step = 0; step < edit.steps; ++step) {
            // Checked before each undo, so the flag has to stay set at every stage between the
            // edited state and the opened one.
            EXPECT_TRUE(ws.project.modified) << "undo step " << step;
            model::UndoLastEdit(ws);
        }
        EXPECT_EQ(m.saved(), before);
        EXPECT_FALSE(ws.project.modified) << "back at the state that was opened";
        EXPECT_FALSE(ws.undo.CanUndo());

        for (int step = 0; step < edit.steps; ++step)
            model::RedoLastEdit(ws);
        EXPECT_EQ(m.saved(), after);
        EXPECT_TRUE(ws.project.modified);
        EXPECT_FALSE(ws.undo.CanRedo());

        // Undone a second time because the redo has written the cells anew; a step that keeps its
        // old data for a single use would pass the first undo and fail here.
        for (int step = 0; step < edit.steps; ++step)
            model::UndoLastEdit(ws);
        EXPECT_EQ(m.saved(), before);
        EXPECT_FALSE(ws.project.modified);
    }
}

TEST(UndoRoundTrip, SavingMovesTheCleanStateAndANewEditMakesTheOldOneUnreachable) {
    SmallMap m;
    model::Workspace& ws = m.workspace();
    m.paintRow(3, 5);
    m.paintRow(4, 6);
    // Marking the history alone does not touch the flag, so both are set here. From now on the
    // clean state is the one with two strokes.
    ws.undo.MarkClean(); // what a save does
    ws.project.modified = false;

    model::UndoLastEdit(ws);
    EXPECT_TRUE(ws.project.modified) << "a step away from the saved state";
    model::RedoLastEdit(ws);
    EXPECT_FALSE(ws.project.modified);

    model::UndoLastEdit(ws);
    // The new stroke takes the place of the undone one, so the history holds two steps again but
    // not the two that were saved.
    m.paintRow(7, 8); // drops the saved state's step
    EXPECT_FALSE(ws.undo.CanRedo());
    // Leaves only the first stroke. No undo or redo can lead back to the saved state now, so the
    // map has to count as modified.
    model::UndoLastEdit(ws);
    EXPECT_TRUE(ws.project.modified) << "this is not the state that was saved";
}

} // namespace
} // namespace brixa::app
