// The selection tool's gestures in cells, as a user makes them: spanning,
// adding and taking away rectangles, the connected same tile, and dragging
// the inside of the selection to move it, placed with a click or cancelled.

#include "model/selection/MapSelection.h"

#include "core/io/MapFileFixtures.h"
#include "io/MapFileWriter.h"
#include "model/UndoHistory.h"

#include <gtest/gtest.h>

namespace brixa::model {
namespace {

// Map of 10 by 8 cells in a single primary layer. Each cell holds tile 1 or 2, so no cell equals a
// blank TileCell{} and a cell cleared by a move can be told from one left alone.
struct SmallMap {
    SmallMap() {
        testing::addTileset(t.workspace, 3, 32, 16, false, false, "/art/grass.bmp");
        t.workspace.project.autoPaintCollision = false;
        main = CreateLayer(t.workspace, "Main", 10, 8, 1, 1, LayerKind::Primary, false);
        for (std::size_t i = 0; i < main->cellCount(); ++i)
            main->cells[i] = TileCell{uint16_t(i % 3 == 0 ? 1 : 2), 3, uint8_t(i % 16), 0, 0, 0};
        // Cleared after the layer is built, so that whatever the history holds later comes from
        // the gestures under test.
        t.workspace.undo.ClearHistory();
        t.workspace.project.activeLayer = main;
        selection.fitTo(t.workspace.project);
    }
    // Plays a whole gesture: a press at the first cell, one drag halfway and the release at the
    // last. The keys reach only the press; their order is add, take away, connected same tile. The
    // halfway cell is rounded by integer division, so (2, 2) to (5, 3) passes (3, 2).
    void dragFrom(int x0, int y0, int x1, int y1, SelectModifiers keys = {}) {
        selection.press(t.workspace.project, t.workspace.undo, x0, y0, keys);
        selection.drag((x0 + x1) / 2, (y0 + y1) / 2);
        selection.release(x1, y1);
    }
    std::vector<uint8_t> saved() {
        return io::EncodeMapFile(t.workspace.project, t.workspace.registry);
    }
    testing::TestWorkspace t;
    MapLayer* main = nullptr;
    MapSelection selection;
};

CellSelection rects(std::initializer_list<CellRect> add,
                    std::initializer_list<CellRect> take = {}) {
    // Rectangles are added before any are taken away, so a cell in both lists ends up unselected.
    CellSelection s(10, 8);
    for (const CellRect& r : add)
        s.addRect(r);
    for (const CellRect& r : take)
        s.subtractRect(r);
    return s;
}

TEST(MapSelection, RectanglesSpannedAddedAndTakenAway) {
    SmallMap m;
    m.dragFrom(4, 3, 2, 1);
    EXPECT_EQ(m.selection.cells, rects({{2, 1, 3, 3}})) << "spanned backwards";
    m.dragFrom(6, 5, 7, 6, {true, false, false});
    EXPECT_EQ(m.selection.cells, rects({{2, 1, 3, 3}, {6, 5, 2, 2}}));
    // Column 3 over the full height splits the first rectangle, which spans columns 2 to 4, and
    // misses the second at columns 6 and 7.
    m.dragFrom(3, 0, 3, 7, {false, true, false});
    EXPECT_EQ(m.selection.cells, rects({{2, 1, 3, 3}, {6, 5, 2, 2}}, {{3, 0, 1, 8}}));
    // A plain span outside the selection starts a new one.
    m.dragFrom(0, 7, 1, 7);
    EXPECT_EQ(m.selection.cells, rects({{0, 7, 2, 1}}));
    EXPECT_FALSE(m.selection.spanned());
    EXPECT_FALSE(m.t.workspace.undo.CanUndo());
}

TEST(MapSelection, AltPicksTheConnectedSameTile) {
    SmallMap m;
    // A row of tile 7 with one cell hanging below it; nothing else uses tile 7.
    for (int x = 0; x < 10; ++x)
        CellAt(*m.main, x, 4) = TileCell{7, 3, 0, 0, 0, 0};
    CellAt(*m.main, 5, 5) = TileCell{7, 3, 0, 0, 0, 0};
    m.selection.press(m.t.workspace.project, m.t.workspace.undo, 2, 4, {false, false, true});
    m.selection.release(2, 4);
    EXPECT_EQ(m.selection.cells, rects({{0, 4, 10, 1}, {5, 5, 1, 1}}));
    // The region goes at the press already, before any release. Starting from the cell that hangs
    // below the row still reaches all eleven cells.
    m.selection.press(m.t.workspace.project, m.t.workspace.undo, 5, 5, {false, true, true});
    EXPECT_EQ(m.selection.cells, CellSelection(10, 8)) << "Ctrl+Alt takes the region away";
}

TEST(MapSelection, DraggingTheInsideMovesOnAClickOrCancels) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "placed");
        SmallMap m;
        m.dragFrom(1, 1, 2, 2);
        const std::vector<uint8_t> before = m.saved();
        const TileCell corner = CellAt(*m.main, 1, 1);

        // The way from press to release is added to the corner of the selection: (1, 1) plus (3,
        // 1) gives (4, 2).
        m.dragFrom(2, 2, 5, 3); // grabbed inside, three across and one down
        ASSERT_TRUE(m.selection.floating());
        EXPECT_EQ(m.selection.floating()->x(), 4);
        EXPECT_EQ(m.selection.floating()->y(), 2);
        EXPECT_EQ(m.saved(), before) << "floating cells leave the map alone";
        if (cancel) {
            m.selection.cancel();
            EXPECT_EQ(m.saved(), before);
            EXPECT_EQ(m.selection.cells, rects({{1, 1, 2, 2}}));
            EXPECT_FALSE(m.t.workspace.undo.CanUndo());
            continue;
        }
        // The next click lands them.
        EXPECT_TRUE(m.selection.press(m.t.workspace.project, m.t.workspace.undo, 8, 7, {}));
        EXPECT_FALSE(m.selection.floating());
        EXPECT_EQ(CellAt(*m.main, 4, 2), corner);
        EXPECT_EQ(CellAt(*m.main, 1, 1), TileCell{});
        EXPECT_EQ(m.selection.cells, rects({{4, 2, 2, 2}}));
        // Blanking the old place and writing the new one count as one step, so a single undo
        // brings back the bytes saved before the move.
        ASSERT_EQ(m.t.workspace.undo.size(), 1u);
        m.t.workspace.undo.Undo();
        EXPECT_EQ(m.saved(), before);
    }
}

} // namespace
} // namespace brixa::model
