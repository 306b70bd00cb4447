// The tile tools driven as a user's mouse and keys drive them: strokes,
// mirrored and pattern-anchored brushes, paint locking, the automatic
// collision layer, the rubber stamp, flood fill and the brush commands.
#include "view/EditingTools.h"

#include "core/view/CellPictures.h"
#include "core/view/ViewFixture.h"
#include "model/CollisionFlags.h"
#include "model/EntitySlot.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

using model::LayerKind;
using testing::kCtrl;
using testing::kShift;
using testing::Legend;
using testing::moveTo;
using testing::press;
using testing::release;
using Picture = std::vector<std::string>;

constexpr Modifiers kCtrlShift{true, true};

// Tile t of the page is filled with t + 1, so no tile is blank, except that
// a second page has a blank tile 0.
class EditingToolsTest : public ::testing::Test {
protected:
    // Mouse events sent to fx.view reach the tools through the pointer set here. The pixel sums in
    // at() rest on the zoom of 1. The 4 x 4 page gives the letters a b c d / e f g h / i j k l / m
    // n o p, row by row, and the dot stands for tileset 0, tile 0, which is how an unpainted cell
    // reads back.
    EditingToolsTest() {
        fx.display.mapZoom = 1.0f; // one cell is 8 x 8 view pixels
        fx.display.centreFrameMask = false;
        fx.view.tools = &tools;
        fx.t.workspace.undo.SetUndoLimit(20);
        tiles = &fx.addTileset("tiles", 4, 4, [](int tile) { return uint8_t(tile + 1); });
        legend = {{'.', {0, 0}}};
        const char letters[] = "abcdefghijklmnop";
        for (int tile = 0; tile < 16; ++tile)
            legend[letters[tile]] = {uint8_t(tiles->id), uint16_t(tile)};
    }

    model::Workspace& ws() { return fx.t.workspace; }
    model::Brush& brushOf(const model::Tileset& tileset) { return *fx.brushes.find(tileset.id); }
    // The brush of the tiles page holds the block of tileset cells from
    // (column, row), width x height.
    void pickBlock(int column, int row, int width, int height) {
        // The old block is cleared first, so a second call replaces it. The page is made active at
        // the end because strokes use the active tileset's brush.
        model::Brush& brush = brushOf(*tiles);
        model::ClearBrush(brush);
        for (int y = row; y < row + height; ++y)
            for (int x = column; x < column + width; ++x)
                model::AddTilesetCell(brush, x, y, *tiles);
        ws().project.activeTilesetId = tiles->id;
    }
    // The centre of a cell in view pixels, well away from its edges: cell 3 gives 3 * 8 + 4 = 28,
    // inside 24 to 31.
    static int at(int cell) { return cell * 8 + 4; }
    void click(int column, int row, Modifiers keys = {}) {
        fx.view.mousePress(press(at(column), at(row), MouseButton::Left, keys));
        fx.view.mouseRelease(release(at(column), at(row), MouseButton::Left, keys));
    }
    // Needs at least one cell, since cells[0] is read at once. The first move repeats the pressed
    // cell: {{0, 0}, {5, 2}} sends a press at (0, 0), moves to (0, 0) and (5, 2), and a release at
    // (5, 2).
    void drag(std::vector<std::pair<int, int>> cells, Modifiers keys = {}) {
        fx.view.mousePress(press(at(cells[0].first), at(cells[0].second), MouseButton::Left, keys));
        for (const auto& [column, row] : cells)
            fx.view.mouseMove(moveTo(at(column), at(row), true, false, keys));
        fx.view.mouseRelease(
            release(at(cells.back().first), at(cells.back().second), MouseButton::Left, keys));
    }
    // Cells are matched by tileset and tile number through the legend, so flip bits don't show in
    // a picture and need checks of their own.
    Picture picture(const model::MapLayer& layer) const {
        return testing::pictureOf(layer, legend);
    }

    // Must stay declared before tools, which is constructed from fx.view: members are built in the
    // order of declaration and destroyed in reverse.
    testing::ViewFixture fx;
    EditingTools tools{fx.view};
    model::Tileset* tiles = nullptr;
    Legend legend;
};

TEST_F(EditingToolsTest, AStrokeIsOneUndoStepAndMarksTheMapModified) {
    model::MapLayer& layer = fx.addLayer(LayerKind::Primary, 6, 3);
    pickBlock(1, 0, 1, 1); // tile b
    drag({{0, 1}, {1, 1}, {2, 1}});
    EXPECT_EQ(picture(layer), (Picture{"......", "bbb...", "......"}));
    EXPECT_TRUE(ws().project.modified);
    // The release has turned the pending edits into a finished record; leftovers would end up in
    // the next stroke's undo step.
    EXPECT_FALSE(ws().undo.hasPendingCellEdits());

    click(5, 0);
    model::UndoLastEdit(ws());
    EXPECT_EQ(picture(layer), (Picture{"......", "bbb...", "......"}));
    model::UndoLastEdit(ws());
    EXPECT_EQ(picture(layer), (Picture{"......", "......", "......"}));
}

TEST_F(EditingToolsTest, AFastDragPaintsEveryCellBetweenTwoMoves) {
    model::MapLayer& layer = fx.addLayer(LayerKind::Primary, 6, 3);
    pickBlock(0, 0, 1, 1);
    // The moves are five columns and two rows apart, so the cells between come from a line: 2 *
    // column / 5, rounded, gives rows 0 0 1 1 2 2 for columns 0 to 5.
    drag({{0, 0}, {5, 2}});
    EXPECT_EQ(picture(layer), (Picture{"aa....", "..aa..", "....aa"}));
}

TEST_F(EditingToolsTest, MirroredBrushesFlipAroundTheirTruncatedCentre) {
    model::MapLayer& layer = fx.addLayer(LayerKind::Primary, 7, 3);
    // A 3 x 3 brush of tiles a b c / e f g / i j k, centre f.
    pickBlock(0, 0, 3, 3);
    // The flip is a toggle that outlasts pickBlock, so the 2 x 2 block below is mirrored too until
    // the second call.
    tools.FlipHorizontal();
    click(3, 1);
    EXPECT_EQ(picture(layer), (Picture{"..cba..", "..gfe..", "..kji.."}));
    // Mirroring swaps the columns, which puts c at column 2, and also sets the flip bit, which the
    // picture can't show.
    EXPECT_EQ(model::CellAt(layer, 2, 0).attributes & model::kAttrHFlip, model::kAttrHFlip);

    // 2 x 2: the centre is the top-left cell, so mirrored the block moves
    // one column to the left of the cell under the mouse.
    model::MapLayer& small = fx.addLayer(LayerKind::Secondary, 7, 3);
    ws().project.activeLayer = &small;
    pickBlock(0, 0, 2, 2);
    // The truncated centre of columns 0 and 1 is (0 + 1) / 2 = 0. Tile b, one to its right, goes
    // one to the left when mirrored: column 3 - 1 = 2.
    click(3, 1);
    EXPECT_EQ(picture(small), (Picture{".......", "..ba...", "..fe..."}));
    tools.FlipHorizontal();
    click(3, 1);
    EXPECT_EQ(picture(small), (Picture{".......", "..bab..", "..fef.."}));
}

TEST_F(EditingToolsTest, PatternPaintingRepeatsTheBlockFromTheAnchorWithoutSeams) {
    model::MapLayer& layer = fx.addLayer(LayerKind::Primary, 8, 4);
    pickBlock(0, 0, 2, 2); // a b / e f
    // Ctrl and Shift go down with the mouse over cell (3, 1): the anchor.
    fx.view.mouseMove(moveTo(at(3), at(1)));
    fx.view.keyDown(ViewKey::Control);
    fx.view.keyDown(ViewKey::Shift);
    ASSERT_TRUE(fx.view.input.patternMode);
    // Going one cell at a time makes neighbouring 2 x 2 stamps overlap. Laid afresh from the mouse
    // cell, each stamp would overwrite part of the one before with other tiles; counted from the
    // anchor, overlapping stamps agree.
    drag({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}}, kCtrlShift);

    const Picture painted = picture(layer);
    // Rows an even distance from the anchor's get the block's top row,
    // columns an even distance from the anchor's its left column.
    EXPECT_EQ(painted, (Picture{"........", "bababab.", "fefefefe", "......ba"}));
    // Left of the anchor the remainder can be negative, but the test against 0 still holds: column
    // 0 gives -3 % 2 = -1, so b, and column 1 gives -2 % 2 = 0, so a.
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(painted[1][std::size_t(column)], (column - 3) % 2 == 0 ? 'a' : 'b') << column;
}

TEST_F(EditingToolsTest, HorizontalLockKeepsTheStrokeOnItsRow) {
    model::MapLayer& layer = fx.addLayer(LayerKind::Primary, 6, 8);
    pickBlock(2, 0, 1, 1); // c
    tools.SetPaintLock(PaintLock::LockHorizontal);
    EXPECT_EQ(fx.t.services.statusTexts.back(),
              std::make_pair(platform::StatusPane::PaintLocking,
                             std::string(" Paint Locking: allow horizontal only")));
    // The press fixes the row at 5. The later rows 7, 0 and 6 are ignored, while the columns 1 to
    // 4 still count.
    drag({{1, 5}, {2, 7}, {3, 0}, {4, 6}});
    EXPECT_EQ(picture(layer), (Picture{"......", "......", "......", "......", "......", ".cccc.",
                                       "......", "......"}));

    tools.SetPaintLock(PaintLock::LockVertical);
    drag({{0, 0}, {5, 3}});
    EXPECT_EQ(picture(layer)[3], "c.....");
    tools.SetPaintLock(PaintLock::LockOff);
    EXPECT_EQ(fx.t.services.statusTexts.back().second, " Paint Locking: disabled");
}

TEST_F(EditingToolsTest, AutomaticCollisionPaintingIsUndoneWithTheStroke) {
    ASSERT_TRUE(testing::registerCollisionTiles(ws()));
    tiles->hasCollisionSet = true;
    // One entry for each of the 16 tiles, indexed by tile number; the value is the collision tile
    // painted along with it.
    tiles->collisionSet.assign(16, 0);
    tiles->collisionSet[1] = 2; // tile b stands on the slope rising to the right
    model::MapLayer& primary = fx.addLayer(LayerKind::Primary, 4, 2);
    model::MapLayer& collision = fx.addLayer(LayerKind::Collision, 4, 2);
    ws().project.activeLayer = &primary;
    pickBlock(1, 0, 1, 1);

    click(1, 0);
    tools.FlipHorizontal();
    click(2, 0);
    EXPECT_EQ(model::CellAt(collision, 1, 0).tile, 2);
    EXPECT_EQ(model::CellAt(collision, 2, 0).tile, 8); // its mirror image, unflipped
    EXPECT_EQ(model::CellAt(collision, 2, 0).attributes & model::kAttrHFlip, 0);
    EXPECT_EQ(model::CellAt(collision, 2, 0).tileset, ws().project.collisionTileset->id);

    // The cells of both layers belong to one record, so a single undo takes tile 8 off the
    // collision layer together with the tile that caused it.
    model::UndoLastEdit(ws());
    EXPECT_EQ(model::CellAt(collision, 1, 0).tile, 2);
    EXPECT_EQ(model::CellAt(collision, 2, 0).tile, 0) << "the second stroke's shape went with it";
    model::UndoLastEdit(ws());
    EXPECT_EQ(picture(primary), (Picture{"....", "...."}));
    EXPECT_EQ(model::CellAt(collision, 1, 0).tile, 0);
    model::RedoLastEdit(ws());
    model::RedoLastEdit(ws());
    EXPECT_EQ(model::CellAt(collision, 1, 0).tile, 2);
    EXPECT_EQ(model::CellAt(collision, 2, 0).tile, 8);

    // Switched off (F9), or with the collision layer locked, nothing is written there.
    tools.ToggleAutoPaintCollision();
    click(3, 1);
    EXPECT_EQ(model::CellAt(collision, 3, 1).tile, 0);
}

TEST_F(EditingToolsTest, BrushesThatDoNotFitTheLayerPaintNothing) {
    ASSERT_TRUE(testing::registerCollisionTiles(ws()));
    model::Tileset& walls = *ws().project.collisionTileset;
    model::MapLayer& primary = fx.addLayer(LayerKind::Primary, 3, 1);
    model::MapLayer& collision = fx.addLayer(LayerKind::Collision, 3, 1);
    ws().project.activeLayer = &primary;

    // Collision tiles on a tile layer.
    model::AddTilesetCell(brushOf(walls), 2, 0, walls);
    ws().project.activeTilesetId = walls.id;
    click(0, 0);
    EXPECT_EQ(picture(primary), (Picture{"..."}));

    // On the collision layer they paint, mirrored through the flip maps.
    ws().project.activeLayer = &collision;
    tools.FlipHorizontal();
    // A mirrored collision tile is replaced by the one the flip map names and the flip bit stays
    // clear, so the tile number alone tells the shape.
    click(1, 0);
    EXPECT_EQ(model::CellAt(collision, 1, 0).tile, ws().collisionFlipMaps.flipMapH[2]);
    EXPECT_EQ(model::CellAt(collision, 1, 0).attributes & model::kAttrHFlip, 0);
    tools.FlipHorizontal();

    // Ordinary tiles on the collision layer, or on a locked or hidden layer.
    const std::size_t records = ws().undo.size();
    pickBlock(0, 0, 1, 1);
    click(2, 0);
    EXPECT_EQ(model::CellAt(collision, 2, 0).tile, 0);
    ws().project.activeLayer = &primary;
    // The lock is released before the layer is hidden, so that each of the two conditions has to
    // stop the stroke by itself.
    primary.locked = 1;
    click(1, 0);
    primary.locked = 0;
    primary.visible = 0;
    click(1, 0);
    EXPECT_EQ(picture(primary), (Picture{"..."}));
    EXPECT_EQ(ws().undo.size(), records);
}

TEST_F(EditingToolsTest, PreviewHidesTheCellsUnderTheBrushAndDrawsItsTiles) {
    model::MapLayer& layer = fx.addLayer(LayerKind::Primary, 6, 3);
    pickBlock(0, 0, 2, 1);
    fx.view.mouseMove(moveTo(at(2), at(1)));

    // Marking sets a bit in the layer's own cells, so it has to be paired with the call passing
    // false, which clears it. Neither call may mark the project modified.
    tools.MarkPreviewCells(fx.view, layer, true);
    EXPECT_TRUE(model::CellAt(layer, 2, 1).attributes & model::kAttrPreviewHidden);
    EXPECT_TRUE(model::CellAt(layer, 3, 1).attributes & model::kAttrPreviewHidden);
    EXPECT_FALSE(model::CellAt(layer, 1, 1).attributes & model::kAttrPreviewHidden);
    tools.MarkPreviewCells(fx.view, layer, false);
    EXPECT_FALSE(model::CellAt(layer, 2, 1).attributes & model::kAttrPreviewHidden);
    EXPECT_FALSE(ws().project.modified);

    DrawList list;
    tools.DrawBrushPreview(fx.view, list, Colour{1, 1, 1, 1});
    // Both tiles come from one page and share one bind and one batch. Corners run clockwise from
    // the top left in view pixels: cell (2, 1) starts at (2 * 8, 1 * 8) = (16, 8). Tile a spans u
    // from 0 to uStep, tile b from uStep to 2 * uStep.
    const std::vector<DrawOp> expected{
        BindTextureOp{tiles->texture},
        QuadBatchOp{Colour{1, 1, 1, 1},
                    {{16, 8, 0, 0},
                     {24, 8, tiles->uStep, 0},
                     {24, 16, tiles->uStep, tiles->vStep},
                     {16, 16, 0, tiles->vStep},
                     {24, 8, tiles->uStep, 0},
                     {32, 8, 2 * tiles->uStep, 0},
                     {32, 16, 2 * tiles->uStep, tiles->vStep},
                     {24, 16, tiles->uStep, tiles->vStep}}},
    };
    EXPECT_EQ(list.ops, expected);

    // The pointer leaves the view: the preview goes with it, at once.
    const int repaints = fx.t.services.repaintRequests;
    fx.view.mouseLeave();
    EXPECT_GT(fx.t.services.repaintRequests, repaints);
    DrawList afterLeaving;
    tools.DrawBrushPreview(fx.view, afterLeaving, Colour{1, 1, 1, 1});
    EXPECT_TRUE(afterLeaving.ops.empty());
}

TEST_F(EditingToolsTest, RubberStampCopiesWithShiftRemovesWithCtrlAndPastesCentred) {
    model::MapLayer& layer = fx.addLayer(LayerKind::Primary, 6, 3);
    testing::paintPicture(layer, {"abc...", "efg...", "......"}, legend);
    tools.SetToolMode(ToolMode::RubberStamp);
    model::Brush& stamp = fx.brushes.stampBrush;

    // Shift gathers a, b and f. The press and the first move both hit (0, 0), yet the count is 3:
    // a cell already in the stamp isn't added twice.
    drag({{0, 0}, {1, 0}, {1, 1}}, kShift);
    EXPECT_EQ(stamp.cellCount, 3);
    EXPECT_TRUE(fx.view.input.stampSelecting); // Shift still held
    click(1, 1, kCtrl);
    EXPECT_EQ(stamp.cellCount, 2);

    // Middle-button rectangle with Shift adds the block; the copy keeps flips.
    model::CellAt(layer, 2, 1).attributes = model::kAttrVFlip;
    fx.view.mousePress(press(at(2), at(0), MouseButton::Middle, kShift));
    fx.view.mouseMove(moveTo(at(2), at(1), false, true, kShift));
    fx.view.mouseRelease(release(at(2), at(1), MouseButton::Middle, kShift));
    EXPECT_EQ(stamp.cellCount, 4);
    EXPECT_FALSE(fx.view.input.rectSelecting);

    // Painting pastes the block a b c / . . g with its centre, the b, under
    // the mouse.
    fx.view.keyUp(ViewKey::Shift);
    // The stamp covers columns 0 to 2 and rows 0 to 1, so its truncated centre is (1, 0). Clicking
    // (4, 1) shifts it by 3 columns and 1 row: a lands on (3, 1), and g goes from (2, 1) to (5,
    // 2).
    click(4, 1);
    EXPECT_EQ(picture(layer), (Picture{"abc...", "efgabc", ".....g"}));
    EXPECT_TRUE(model::CellAt(layer, 5, 2).attributes & model::kAttrVFlip);
    model::UndoLastEdit(ws());
    EXPECT_EQ(picture(layer), (Picture{"abc...", "efg...", "......"}));
}

TEST_F(EditingToolsTest, FloodFillFillsFromTheClickedCell) {
    model::MapLayer& layer = fx.addLayer(LayerKind::Primary, 4, 2);
    testing::paintPicture(layer, {"aaba", "abba"}, legend);
    pickBlock(3, 0, 1, 1); // d
    tools.SetToolMode(ToolMode::FloodFill);
    EXPECT_EQ(fx.view.cursor(), CursorShape::PaintBucket);
    // The fill starts from the press alone. The three connected a cells turn to d, while those of
    // column 3, cut off by the b cells, survive although the drag ends there. The single use of
    // the wait cursor confirms one fill.
    drag({{0, 0}, {3, 0}});
    EXPECT_EQ(picture(layer), (Picture{"ddba", "dbba"}));
    EXPECT_EQ(fx.t.services.waitCursorUses, 1);
    model::UndoLastEdit(ws());
    EXPECT_EQ(picture(layer), (Picture{"aaba", "abba"}));
}

TEST_F(EditingToolsTest, TrimRemovesBlankTilesButKeepsCellsOfRemovedTilesets) {
    model::Tileset& sparse =
        fx.addTileset("sparse", 3, 1, [](int tile) { return uint8_t(tile == 1 ? 0 : 9); });
    model::Brush& brush = brushOf(sparse);
    for (int column = 0; column < 3; ++column)
        model::AddTilesetCell(brush, column, 0, sparse);
    model::AddCell(brush, 5, 5, 0, false, false, *tiles); // its tileset goes away below
    // Index 3 is the cell just added after the loop's three. No tileset has the id 99, so its tile
    // can't be looked up and trimming has to keep it.
    brush.cellTileset[3] = 99;
    model::AddCell(brush, 6, 5, 40, false, false, sparse); // past the last tile: blank
    ws().project.activeTilesetId = sparse.id;

    tools.TrimBrushCommand();
    ASSERT_EQ(brush.cellCount, 3);
    std::vector<int> kept;
    for (int i = 0; i < brush.cellCount; ++i)
        kept.push_back(brush.cellX[std::size_t(i)]);
    // Sorted so that the order trimming leaves the cells in doesn't matter. Columns 1 and 6 are
    // gone: a blank tile, and tile 40 of a page with 3 tiles.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<int>{0, 2, 5}));
}

TEST_F(EditingToolsTest, NextAndPreviousBrushWrapAroundTheRegistry) {
    model::Tileset& second = fx.addTileset("second", 1, 1, [](int) { return uint8_t(1); });
    ws().project.activeTilesetId = second.id;
    // Of the two registered brushes the active one is last, so next wraps to the first and
    // previous wraps back from there.
    tools.NextBrush();
    EXPECT_EQ(ws().project.activeTilesetId, tiles->id);
    tools.PreviousBrush();
    EXPECT_EQ(ws().project.activeTilesetId, second.id);
    ws().project.activeTilesetId = 77; // not registered: nothing happens
    tools.NextBrush();
    EXPECT_EQ(ws().project.activeTilesetId, 77);
}

TEST_F(EditingToolsTest, DetailPaintCutsTheShapeOutOfALargeBrush) {
    model::MapLayer& layer = fx.addLayer(LayerKind::Primary, 5, 5);
    pickBlock(0, 0, 4, 4); // centre at tileset cell (1, 1), tile f
    tools.SetToolMode(ToolMode::DetailPaint);
    // Uncut, the block would cover columns and rows 1 to 4. What stays is f at (2, 2), b above it,
    // e to the left, g to the right and j below.
    click(2, 2); // the ellipse 2 x 2: the centre and its four neighbours
    EXPECT_EQ(picture(layer), (Picture{".....", "..b..", ".efg.", "..j..", "....."}));
    EXPECT_EQ(fx.view.cursor(), CursorShape::Brush);
}

TEST_F(EditingToolsTest, ToolSwitchesShowTheirWindowsAndLayers) {
    struct Windows : ToolWindowSink {
        void ShowFlagsWindow(bool shown) override { flags = shown; }
        void ShowEntitiesWindow(bool shown) override { entities = shown; }
        void FocusMapView() override { ++focus; }
        void SetTileProperties(const std::string& text) override { readOut = text; }
        bool flags = false, entities = false;
        int focus = 0;
        std::string readOut;
    } windows;
    tools.SetToolWindows(&windows);
    model::MapLayer& primary = fx.addLayer(LayerKind::Primary, 4, 4);
    model::MapLayer& collision = fx.addLayer(LayerKind::Collision, 4, 4);
    model::MapLayer& entities = fx.addLayer(LayerKind::Entity, 4, 4);
    collision.visible = 0;
    fx.display.showFlags = false;

    EXPECT_EQ(tools.SetToolMode(ToolMode::FlagPaint), ToolMode::FlagPaint);
    EXPECT_TRUE(windows.flags);
    EXPECT_FALSE(windows.entities);
    EXPECT_EQ(ws().project.activeLayer, &collision);
    EXPECT_TRUE(collision.visible);
    EXPECT_TRUE(fx.display.showFlags);

    // Flag painting: press, drag and the read-out of the cell under the mouse.
    tools.flagsWindow.SetSolid(true);
    pickBlock(0, 0, 1, 1); // any tool's press needs a brush
    drag({{0, 0}, {1, 0}});
    EXPECT_EQ(model::CellAt(collision, 1, 0).flags, model::kFlagSolid);
    EXPECT_EQ(windows.readOut, " Collision index: 00 (0x00)\n\n Solid\n");
    model::UndoLastEdit(ws());
    EXPECT_EQ(model::CellAt(collision, 0, 0).flags, 0);

    // Set beforehand because the two directions differ: entering the entity tool keeps a
    // selection, leaving it resets the selection to -1.
    tools.entities.selectedEntity = 3;
    tools.SetToolMode(ToolMode::EntityPlacement);
    EXPECT_FALSE(windows.flags);
    EXPECT_TRUE(windows.entities);
    EXPECT_EQ(ws().project.activeLayer, &entities);
    EXPECT_EQ(tools.entities.selectedEntity, 3);

    tools.SetToolMode(ToolMode::Paint);
    EXPECT_FALSE(windows.entities);
    EXPECT_EQ(tools.entities.selectedEntity, -1);
    EXPECT_EQ(windows.focus, 2);
    (void)primary;
}

TEST_F(EditingToolsTest, TheEntityToolPicksAndDropsWithTheMouse) {
    fx.addLayer(LayerKind::Primary, 40, 40);
    model::MapLayer& layer = fx.addLayer(LayerKind::Entity, 40, 40);
    model::WriteEntitySlot(layer, 0, model::EntitySlot{true, 1, 1, 100, 200});
    pickBlock(0, 0, 1, 1);
    tools.SetToolMode(ToolMode::EntityPlacement);

    // The press falls on the sprite standing at (100, 200). The drop adds the pointer's travel,
    // not its position: 130 - 100 = 30 and 160 - 180 = -20 give (130, 180).
    fx.view.mousePress(press(100, 180, MouseButton::Left));
    fx.view.mouseMove(moveTo(120, 170, true));
    fx.view.mouseRelease(release(130, 160, MouseButton::Left));
    EXPECT_EQ(model::ReadEntitySlot(layer, 0), (model::EntitySlot{true, 1, 1, 130, 180}));

    // H turns it round; Esc on the entity layer drops the selection, not the brush.
    tools.FlipHorizontal();
    EXPECT_EQ(model::ReadEntitySlot(layer, 0).facing, -1);
    tools.ClearBrushCommand();
    EXPECT_EQ(tools.entities.selectedEntity, -1);
    EXPECT_EQ(brushOf(*tiles).cellCount, 1);
}

TEST_F(EditingToolsTest, FlagIconsShowEachDefinitionInItsColour) {
    fx.view.icons.flagIcons[0] = 500;  // $uparrow
    fx.view.icons.flagIcons[15] = 515; // $fullbox
    model::MapLayer& layer = fx.addLayer(LayerKind::Collision, 3, 1);
    model::CellAt(layer, 0, 0).flags = 0x1000;
    model::CellAt(layer, 1, 0).flags = 0x2000;
    model::CellAt(layer, 2, 0).flags = 0x3000;

    DrawList list;
    tools.DrawFlagIcons(fx.view, list, layer, 0, 0);
    const auto binds = testing::opsOf<BindTextureOp>(list);
    const auto batches = testing::opsOf<QuadBatchOp>(list);
    // Icons are grouped by flag, not by cell: one batch for 0x1000 with cells 0 and 2, then one
    // for 0x2000 with cells 1 and 2. Cell 2 has both bits and is in both batches, and four corners
    // a cell make 8.
    ASSERT_EQ(binds.size(), 2u);
    EXPECT_EQ(binds[0].texture, 515);
    EXPECT_EQ(binds[1].texture, 500);
    EXPECT_EQ(batches[0].colour, (Colour{1.0f, 0.0f, 1.0f, 100 / 255.0f}));
    EXPECT_EQ(batches[1].colour, (Colour{0.0f, 1.0f, 0.0f, 176 / 255.0f}));
    ASSERT_EQ(batches[0].corners.size(), 8u); // cells 0 and 2
    EXPECT_EQ(batches[0].corners[4].x, 16);
    ASSERT_EQ(batches[1].corners.size(), 8u); // cells 1 and 2
}

} // namespace
} // namespace brixa::view
