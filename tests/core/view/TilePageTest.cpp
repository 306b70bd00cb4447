/*
 * Drives the tile page of a map view with synthetic mouse events and checks what ends up in the
 * tileset's brush, in the pointer state and in the draw list. A test builds a fresh fixture, sends
 * moves, presses and releases at view pixels computed from cell numbers, then reads the brush back
 * as an ordered list of cells. Moves matter as much as presses, since hover state, drags and
 * rectangle ends follow them. Later tests inspect the recorded drawing operations directly, so
 * they need no real graphics output.
 */
#include "ViewFixture.h"
#include "view/CellOutline.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

using testing::kCtrl;
using testing::kShift;
using testing::moveTo;
using testing::opsOf;
using testing::press;
using testing::release;

// The tile page at zoom 2 over a 4 x 3 tileset: 16-pixel cells, the image
// from y = 33. Cell (c, r) has its centre at (16c + 8, 33 + 16r + 8).
struct TilePage : testing::ViewFixture {
    // The base fixture is complete before this initialiser runs, so addTileset can already use the
    // workspace. Tile i is filled with i + 1, giving the twelve tiles the values 1 to 12.
    TilePage() : tiles(addTileset("grass", 4, 3, [](int i) { return uint8_t(i + 1); })) {
        display.tilePageShown = true;
        t.workspace.project.activeTilesetId = tiles.id;
    }

    static int cx(int column) { return 16 * column + 8; }
    static int cy(int row) { return 33 + 16 * row + 8; }

    // Moves to the cell before pressing, as a real mouse would, with the same modifier keys on all
    // three events. Cell (1, 0), for example, is clicked at (24, 41).
    void click(int column, int row, Modifiers keys = {}) {
        view.mouseMove(moveTo(cx(column), cy(row), false, false, keys));
        view.mousePress(press(cx(column), cy(row), MouseButton::Left, keys));
        view.mouseRelease(release(cx(column), cy(row), MouseButton::Left, keys));
    }

    // The brush's cells as (column, row) in brush order.
    std::vector<std::pair<int, int>> cells() const {
        std::vector<std::pair<int, int>> out;
        // Looks up by the fixture's own tileset, not the active one, so tests can switch tilesets
        // and still see whether this brush changed. The result is dereferenced unchecked: a brush
        // for this id must exist, even if it has no cells.
        const model::Brush& brush = *brushes.find(tiles.id);
        for (int i = 0; i < brush.cellCount; ++i)
            out.emplace_back(brush.cellX[std::size_t(i)], brush.cellY[std::size_t(i)]);
        return out;
    }

    model::Tileset& tiles;
};

using Cells = std::vector<std::pair<int, int>>;

TEST(TilePage, ClickReplacesShiftClickAddsCtrlClickRemoves) {
    TilePage f;
    f.click(1, 0);
    EXPECT_EQ(f.cells(), (Cells{{1, 0}}));
    // Tile numbers run row by row, so column 1 of row 0 is tile 1.
    EXPECT_EQ(f.brushes.find(f.tiles.id)->cellTile[0], 1);
    f.click(2, 1);
    EXPECT_EQ(f.cells(), (Cells{{2, 1}}));
    f.click(3, 2, kShift);
    f.click(0, 0, kShift);
    // Added cells keep the order of the clicks; they are not sorted by position.
    EXPECT_EQ(f.cells(), (Cells{{2, 1}, {3, 2}, {0, 0}}));
    f.click(2, 1, kCtrl);
    // Removing the first of three cells puts the last one in its place, so the order changes from
    // (2, 1), (3, 2), (0, 0) to (0, 0), (3, 2).
    EXPECT_EQ(f.cells(), (Cells{{0, 0}, {3, 2}}));
    EXPECT_FALSE(f.view.input.stampSelecting);
}

TEST(TilePage, DragPicksEveryTilePassedAndCtrlDragRemovesThem) {
    TilePage f;
    f.view.mouseMove(moveTo(f.cx(0), f.cy(0)));
    f.view.mousePress(press(f.cx(0), f.cy(0), MouseButton::Left));
    for (int column = 1; column < 4; ++column)
        f.view.mouseMove(moveTo(f.cx(column), f.cy(0), true));
    f.view.mouseRelease(release(f.cx(3), f.cy(0), MouseButton::Left));
    EXPECT_EQ(f.cells(), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));

    // A plain move with the button up picks nothing.
    f.view.mouseMove(moveTo(f.cx(0), f.cy(2)));
    EXPECT_EQ(f.cells().size(), 4u);

    // The Ctrl press itself removes column 1 and the held move that follows removes column 2,
    // leaving the two outer cells.
    f.view.mouseMove(moveTo(f.cx(1), f.cy(0), false, false, kCtrl));
    f.view.mousePress(press(f.cx(1), f.cy(0), MouseButton::Left, kCtrl));
    f.view.mouseMove(moveTo(f.cx(2), f.cy(0), true, false, kCtrl));
    EXPECT_EQ(f.cells(), (Cells{{0, 0}, {3, 0}}));
}

TEST(TilePage, MiddleRectangleGivesTheSameTilesInBothDirectionsTopLeftFirst) {
    // The same rectangle is dragged from (1, 1) to (3, 2) and then from (3, 2) to (1, 1). Brush
    // order must not depend on the drag's direction.
    for (const bool backwards : {false, true}) {
        TilePage f;
        f.click(0, 0); // replaced by the rectangle
        const int startColumn = backwards ? 3 : 1, startRow = backwards ? 2 : 1;
        const int endColumn = backwards ? 1 : 3, endRow = backwards ? 1 : 2;
        f.view.mouseMove(moveTo(f.cx(startColumn), f.cy(startRow)));
        f.view.mousePress(press(f.cx(startColumn), f.cy(startRow), MouseButton::Middle));
        f.view.mouseMove(moveTo(f.cx(endColumn), f.cy(endRow), false, true));
        f.view.mouseRelease(release(f.cx(endColumn), f.cy(endRow), MouseButton::Middle));
        EXPECT_EQ(f.cells(), (Cells{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}})) << backwards;
        // The first cell is (1, 1), which in a tileset four tiles wide is tile 1 * 4 + 1 = 5.
        EXPECT_EQ(f.brushes.find(f.tiles.id)->cellTile[0], 5);
        EXPECT_FALSE(f.view.input.rectSelecting);
    }
}

TEST(TilePage, RectangleEndsAtTheEdgeWhenTheMouseLeavesTheImage) {
    TilePage f;
    f.view.mouseMove(moveTo(f.cx(2), f.cy(0)));
    f.view.mousePress(press(f.cx(2), f.cy(0), MouseButton::Middle));
    f.view.mouseMove(moveTo(f.cx(3), f.cy(1), false, true));
    // Past the right edge and below the image: clamped to the last column and row.
    f.view.mouseMove(moveTo(300, 200, false, true));
    // During the drag the pointer still counts as over the image, although (300, 200) lies beyond
    // its right edge at 64 and its lower edge at 81. Unclamped, that point would fall in column
    // 18, row 10.
    EXPECT_TRUE(f.view.tilePage.pointer.overImage);
    EXPECT_EQ(f.view.input.rectEndX, 3);
    EXPECT_EQ(f.view.input.rectEndY, 2);
    f.view.mouseRelease(release(300, 200, MouseButton::Middle));
    EXPECT_EQ(f.cells(), (Cells{{2, 0}, {3, 0}, {2, 1}, {3, 1}, {2, 2}, {3, 2}}));
}

TEST(TilePage, CtrlRectangleRemovesAndShiftRectangleAdds) {
    TilePage f;
    f.click(0, 0);
    f.view.mouseMove(moveTo(f.cx(0), f.cy(1), false, false, kShift));
    f.view.mousePress(press(f.cx(0), f.cy(1), MouseButton::Middle, kShift));
    f.view.mouseMove(moveTo(f.cx(1), f.cy(1), false, true, kShift));
    f.view.mouseRelease(release(f.cx(1), f.cy(1), MouseButton::Middle, kShift));
    EXPECT_EQ(f.cells(), (Cells{{0, 0}, {0, 1}, {1, 1}}));

    // This rectangle covers column 0 in rows 0 and 1, so both cells there go and only (1, 1)
    // stays.
    f.view.mouseMove(moveTo(f.cx(0), f.cy(0), false, false, kCtrl));
    f.view.mousePress(press(f.cx(0), f.cy(0), MouseButton::Middle, kCtrl));
    f.view.mouseMove(moveTo(f.cx(0), f.cy(1), false, true, kCtrl));
    f.view.mouseRelease(release(f.cx(0), f.cy(1), MouseButton::Middle, kCtrl));
    EXPECT_EQ(f.cells(), (Cells{{1, 1}}));
}

TEST(TilePage, NoCellOutsideTheImageOrWithoutTheActiveTileset) {
    TilePage f;
    f.view.mouseMove(moveTo(f.cx(4), f.cy(0))); // right of the image
    EXPECT_FALSE(f.view.tilePage.cellAtMouse());
    f.view.mouseMove(moveTo(f.cx(1), 33)); // on the strip's lower edge
    EXPECT_FALSE(f.view.tilePage.cellAtMouse());
    f.view.mouseMove(moveTo(f.cx(1), f.cy(1)));
    const std::optional<TileCellHit> hit = f.view.tilePage.cellAtMouse();
    ASSERT_TRUE(hit);
    // A hit gives the cell's top left corner in view pixels, not the mouse position: 16 * 1 across
    // and 33 + 16 * 1 = 49 down.
    EXPECT_EQ(hit->pixelX, 16);
    EXPECT_EQ(hit->pixelY, 49);

    // No tileset has this id. The mouse then moves again over a cell that gave a hit before, so
    // only the missing tileset can explain the empty result.
    f.t.workspace.project.activeTilesetId = 99;
    f.view.mouseMove(moveTo(f.cx(1), f.cy(1)));
    EXPECT_FALSE(f.view.tilePage.cellAtMouse());
    f.view.mousePress(press(f.cx(1), f.cy(1), MouseButton::Left));
    EXPECT_TRUE(f.cells().empty());
}

TEST(TilePage, TabsFollowTheirLabelsAndAClickChoosesTheTileset) {
    TilePage f; // "grass": 5 characters of 6 pixels
    model::Tileset& second = f.addTileset("rock", 2, 2, [](int i) { return uint8_t(i + 1); });
    model::Tileset& third = f.addTileset("water", 2, 2, [](int i) { return uint8_t(i + 1); });
    third.hasCollisionSet = true;
    const int w1 = 30, w2 = 24;
    // Each tab is its label's width plus 14, giving edges 0, 44, 82 and 126. The asterisk drawn
    // after "water" is not counted: the last tab is 30 + 14 wide, not 36 + 14.
    EXPECT_EQ(f.view.tilePage.tabEdges(), (std::vector<int>{0, w1 + 14, w1 + w2 + 28, w1 + w2 + 30 + 42}));

    // Operations come in pairs, shadow before label, so odd indices are the labels themselves. A
    // label starts 7 pixels into its tab.
    const std::vector<TextOp> labels = opsOf<TextOp>(f.view.DrawTilePage());
    ASSERT_EQ(labels.size(), 6u); // shadow and label of each tab
    EXPECT_EQ(labels[1].text, "grass");
    EXPECT_EQ(labels[1].x, 7);
    EXPECT_EQ(labels[0].x, 6);
    EXPECT_EQ(labels[0].y, 20);
    EXPECT_EQ(labels[5].text, "water*");
    EXPECT_EQ(labels[5].x, w1 + w2 + 28 + 7);
    EXPECT_EQ(labels[5].y, 19);

    // A tab reacts up to 11 pixels past its label.
    f.view.mouseMove(moveTo(w1 + 14 + w2 + 10, 10));
    EXPECT_TRUE(f.view.tilePage.pointer.overTab);
    EXPECT_EQ(f.view.tilePage.pointer.hoverTilesetId, second.id);
    // The "rock" tab starts at 44 and reacts up to x = 78. At 79 nothing is hovered, although the
    // next tab only begins at 82.
    f.view.mouseMove(moveTo(w1 + 14 + w2 + 11, 10));
    EXPECT_FALSE(f.view.tilePage.pointer.overTab);
    f.view.mouseMove(moveTo(w1 + w2 + 30, 10));
    f.view.mousePress(press(w1 + w2 + 30, 10, MouseButton::Left));
    EXPECT_EQ(f.t.workspace.project.activeTilesetId, third.id);
    // The press on a tab must not also pick a tile into the first tileset's brush.
    EXPECT_TRUE(f.cells().empty());
}

TEST(TilePage, LabelColoursShowTheActiveAndTheHoveredTab) {
    TilePage f;
    f.addTileset("rock", 2, 2, [](int i) { return uint8_t(i + 1); });
    f.addTileset("sand", 2, 2, [](int i) { return uint8_t(i + 1); });
    f.display.colours.tilesetActive = {255, 0, 0, 255};
    f.display.colours.tilesetFocus = {0, 255, 0, 255};
    f.display.colours.tilesetInactive = {0, 0, 255, 255};
    f.view.mouseMove(moveTo(50, 10)); // over "rock"
    const std::vector<TextOp> labels = opsOf<TextOp>(f.view.DrawTilePage());
    ASSERT_EQ(labels.size(), 6u);
    // Display colours are given as bytes and arrive in the draw list as fractions, 255 becoming 1.
    // "grass" is active, "rock" hovered and "sand" neither.
    EXPECT_EQ(labels[1].colour, (Colour{1, 0, 0, 1}));
    EXPECT_EQ(labels[3].colour, (Colour{0, 1, 0, 1}));
    EXPECT_EQ(labels[5].colour, (Colour{0, 0, 1, 1}));
}

TEST(TilePage, PageShowsTheImageGridBrushOutlineAndCursorBox) {
    TilePage f;
    f.t.workspace.project.showTileGrid = true;
    f.display.colours.tileGrid = {255, 255, 255, 255};
    f.display.colours.tileSelection = {255, 255, 0, 255};
    f.click(1, 1);
    const DrawList list = f.view.DrawTilePage();

    const std::vector<QuadBatchOp> image = opsOf<QuadBatchOp>(list);
    ASSERT_EQ(image.size(), 1u);
    // 32 x 24 pixels in a 32 x 32 texture, at zoom 2 from (0, 33).
    EXPECT_EQ(image[0].corners,
              (std::vector<TexturedVertex>{
                  {0, 33, 0, 0}, {64, 33, 1, 0}, {64, 81, 1, 0.75f}, {0, 81, 0, 0.75f}}));

    const std::vector<LinesOp> lines = opsOf<LinesOp>(list);
    // Drawing order is grid, brush outline, cursor box, so the later ones lie on top.
    ASSERT_EQ(lines.size(), 3u);
    // The grid is drawn faint, even though its configured colour has full alpha.
    EXPECT_EQ(lines[0].colour.alpha, 63 / 255.0f);
    // Four columns need 5 vertical lines and three rows need 4 horizontal ones, with two points
    // each: 18 points.
    EXPECT_EQ(lines[0].points.size(), (5u + 4u) * 2);
    // The brush outline: the four sides of cell (1, 1), two pixels wide at zoom 2.
    EXPECT_EQ(lines[1].colour, (Colour{1, 1, 0, 127 / 255.0f}));
    EXPECT_EQ(lines[1].width, 2.0f);
    EXPECT_EQ(lines[1].points.front(), (Point{16, 49}));
    // The cursor box around the cell under the mouse.
    EXPECT_EQ(
        lines[2],
        (LinesOp{
            {1, 1, 1, 0.5f}, 1.0f, LineShape::Loop, {{16, 49}, {32, 49}, {32, 65}, {16, 65}}}));
}

TEST(CellOutline, OnlyTheEdgesNoNeighbourSharesAreDrawn) {
    TilePage f;
    model::Brush brush;
    // An L of three cells: (0, 0), (1, 0), (0, 1) has 8 outer edges.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}})
        model::AddCell(brush, x, y, 0, false, false, f.tiles);
    DrawList list;
    DrawCellOutline(list, &brush, 1.0f, 10.0f, 20.0f, Colour{});
    const LinesOp outline = opsOf<LinesOp>(list).front();
    EXPECT_EQ(outline.width, 1.0f);
    // Three separate cells have 12 edges. The two shared borders each take away one edge from both
    // neighbours, leaving 8 edges of two points.
    EXPECT_EQ(outline.points.size(), 16u);
    // At zoom 1 a cell is 8 pixels wide, so the first edge, the top of cell (0, 0), runs from the
    // given origin (10, 20) to (18, 20).
    EXPECT_EQ(outline.points[0], (Point{10, 20}));
    EXPECT_EQ(outline.points[1], (Point{18, 20}));

    DrawList none;
    model::ClearBrush(brush);
    // An emptied brush and a null one are both accepted and add no operation at all, not even one
    // without points.
    DrawCellOutline(none, &brush, 1.0f, 0, 0, Colour{});
    DrawCellOutline(none, nullptr, 1.0f, 0, 0, Colour{});
    EXPECT_TRUE(none.ops.empty());
}

TEST(TilePage, CurrentBrushIsTheRubberStampOnlyOnTheMapPage) {
    TilePage f;
    f.display.toolMode = ToolMode::RubberStamp;
    // The fixture starts on the tile page, where the active tileset's brush is current even in
    // rubber stamp mode.
    EXPECT_EQ(f.view.CurrentBrush(), f.brushes.find(f.tiles.id));
    f.view.TogglePage();
    EXPECT_EQ(f.view.CurrentBrush(), &f.brushes.stampBrush);
    f.display.toolMode = ToolMode::Paint;
    // In paint mode the brush comes from the active tileset, and an id that matches none gives
    // null, which callers have to expect.
    f.t.workspace.project.activeTilesetId = 42;
    EXPECT_EQ(f.view.CurrentBrush(), nullptr);
}

} // namespace
} // namespace brixa::view
