/*
 * Exercises the dialog model that shifts the active layer's cells while its sliders move. The
 * fixture gives each old column its own tile number and each old row its own palette, so a test
 * can read from a cell where its content came from. Each slider or wrap change rewrites the layer
 * at once, computed from the cells as they were at opening. After that the model is either
 * accepted, which keeps the shift and leaves one step to undo, or cancelled or destroyed, which
 * puts the old cells back.
 */
#include "layers/ShiftLayerDialogModel.h"

#include "core/model/LayerFixtures.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::layers {
namespace {

using model::CellAt;
using model::LayerKind;
using model::MapLayer;
using model::TileCell;
using model::fixtures::addTileset;
using model::fixtures::Fixture;

// A 40 x 30 primary layer whose cells name their place: tile = x + 1,
// palette = y, tileset 5; ordinary tilesets 3 and 5 and the collision
// tileset 1 are loaded.
struct ShiftFixture : Fixture {
    ShiftFixture() {
        ws().undo.SetUndoLimit(10);
        addTileset(ws(), 1, 4, 0, true);
        // Tileset 5 is registered before 3 on purpose: uncovered cells must take the lowest
        // identifier, not the first one added.
        addTileset(ws(), 5, 4, 0);
        addTileset(ws(), 3, 4, 0);
        layer = create("main", 40, 30, LayerKind::Primary);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                CellAt(*layer, x, y) = TileCell{uint16_t(x + 1), 5, uint8_t(y), 0, 0x10, 0};
        // Row-major copy taken before a model exists; old cell (x, y) is original[y * 40 + x].
        original.assign(layer->cells.get(), layer->cells.get() + layer->cellCount());
        // Creating the layer left an undo record and set the modified flag. Both are cleared so
        // that later checks of them speak of the dialog alone.
        ws().undo.ClearHistory();
        project().modified = false;
    }
    std::vector<TileCell> cells() const {
        return {layer->cells.get(), layer->cells.get() + layer->cellCount()};
    }
    // The old column each column of the row shows (0 = an uncovered cell).
    std::vector<int> row(int y) const {
        std::vector<int> columns;
        for (int x = 0; x < 40; ++x)
            columns.push_back(CellAt(*layer, x, y).tile);
        return columns;
    }
    MapLayer* layer;
    std::vector<TileCell> original;
};

// Expands inclusive runs into one list: {38, 40}, {1, 37} gives 38, 39, 40, 1, ..., 37, and {0, 0}
// gives a single 0.
std::vector<int> columns(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> values;
    for (auto [first, last] : runs)
        for (int v = first; v <= last; ++v)
            values.push_back(v);
    return values;
}

TEST(ShiftLayerDialog, OpensAtNoShiftShowingAWorkingCopy) {
    ShiftFixture f;
    ShiftLayerDialogModel model(f.ws());
    ASSERT_TRUE(model.isOpen());
    EXPECT_EQ(ShiftLayerDialogModel::caption("Brixa v0.99"), "Brixa v0.99 - Shift Layer Data");
    // A slider position is the shift plus the layer size, so 40 means no shift, and the range 0 to
    // 79 covers shifts from -40 to 39. Vertically, 30 is the middle and 59 stands for 29 down.
    EXPECT_EQ(model.horizontalPosition(), 40);
    EXPECT_EQ(model.horizontalMaximum(), 79);
    EXPECT_EQ(model.verticalPosition(), 30);
    EXPECT_EQ(model.verticalMaximum(), 59);
    EXPECT_EQ(model.horizontalTickInterval(), 5);
    EXPECT_EQ(model.verticalTickInterval(), 3);
    EXPECT_EQ(model.shiftXText(), "0");
    EXPECT_EQ(model.shiftYText(), "0");
    EXPECT_EQ(f.cells(), f.original);
}

TEST(ShiftLayerDialog, ShiftingRightWithAndWithoutWrap) {
    ShiftFixture f;
    ShiftLayerDialogModel model(f.ws());
    model.setHorizontalPosition(43);
    EXPECT_EQ(model.shiftXText(), "3");
    // Position 43 is a shift of 43 - 40 = 3, so three cells are uncovered and old columns 38 to 40
    // drop off the right edge.
    EXPECT_EQ(f.row(0), columns({{0, 0}, {0, 0}, {0, 0}, {1, 37}}));
    // Uncovered cells show tile 0 of the lowest-numbered ordinary tileset.
    EXPECT_EQ(CellAt(*f.layer, 2, 9), (TileCell{0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(CellAt(*f.layer, 3, 9), f.original[9 * 40]);

    // The columns that dropped off come back here, which works only if the model recomputes from
    // the saved cells and not from the already shifted layer.
    model.setWrapHorizontally(true);
    EXPECT_EQ(f.row(29), columns({{38, 40}, {1, 37}}));
    EXPECT_GE(f.services().repaintRequests, 2);
}

TEST(ShiftLayerDialog, ShiftingUpAndLeftWrapsBothWaysWithTheCorner) {
    ShiftFixture f;
    ShiftLayerDialogModel model(f.ws());
    model.setHorizontalPosition(38); // 2 left
    model.setVerticalPosition(29);   // 1 up
    EXPECT_EQ(model.shiftXText(), "-2");
    EXPECT_EQ(model.shiftYText(), "-1");
    // A cell shows the old cell at its own place minus the shift: (0, 0) minus (-2, -1) is (2, 1).
    EXPECT_EQ(CellAt(*f.layer, 0, 0), f.original[1 * 40 + 2]);
    EXPECT_EQ(CellAt(*f.layer, 39, 29).tileset, 3) << "not wrapped: uncovered";

    model.setWrapVertically(true);
    EXPECT_EQ(CellAt(*f.layer, 0, 29), f.original[0 * 40 + 2]) << "row 0 wraps to the bottom";
    // The source of (38, 29) is (40, 30), outside on both axes, so vertical wrapping alone cannot
    // fill it.
    EXPECT_EQ(CellAt(*f.layer, 38, 29).tileset, 3) << "the corner needs both wraps";
    model.setWrapHorizontally(true);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(CellAt(*f.layer, x, y),
                      f.original[std::size_t(((y + 1) % 30) * 40 + (x + 2) % 40)])
                << x << "," << y;
}

TEST(ShiftLayerDialog, ButtonsAndResetMoveTheSlidersWithinTheirRange) {
    ShiftFixture f;
    ShiftLayerDialogModel model(f.ws());
    model.stepHorizontal(+1);
    model.stepVertical(-1);
    EXPECT_EQ(model.shiftX(), 1);
    EXPECT_EQ(model.shiftY(), -1);
    model.setHorizontalPosition(500);
    // Positions out of range are clamped: 500 becomes 79, and -4 below becomes 0, a shift of 0 -
    // 30 = -30.
    EXPECT_EQ(model.horizontalPosition(), 79);
    model.setVerticalPosition(-4);
    EXPECT_EQ(model.verticalPosition(), 0);
    EXPECT_EQ(model.shiftYText(), "-30");
    model.reset();
    EXPECT_EQ(model.shiftX(), 0);
    EXPECT_EQ(model.shiftY(), 0);
    EXPECT_EQ(f.cells(), f.original);
}

TEST(ShiftLayerDialog, CancelAfterMovesRestoresTheLayerExactly) {
    ShiftFixture f;
    const TileCell* before = f.layer->cells.get();
    {
        ShiftLayerDialogModel model(f.ws());
        model.setHorizontalPosition(12);
        model.setWrapVertically(true);
        model.setVerticalPosition(50);
        model.cancel();
    }
    // Compares addresses: cancelling must leave the layer with the very array it had, not just an
    // equal copy.
    EXPECT_EQ(f.layer->cells.get(), before);
    EXPECT_EQ(f.cells(), f.original);
    EXPECT_FALSE(f.ws().undo.CanUndo());
    EXPECT_FALSE(f.project().modified);

    {
        // Destroying a model that was not accepted must act like a cancel.
        ShiftLayerDialogModel closedWithoutOk(f.ws());
        closedWithoutOk.setHorizontalPosition(12);
    }
    EXPECT_EQ(f.cells(), f.original);
}

TEST(ShiftLayerDialog, OkKeepsTheShiftAndUndoRestoresTheLayer) {
    ShiftFixture f;
    std::vector<TileCell> shifted;
    {
        ShiftLayerDialogModel model(f.ws());
        model.setVerticalPosition(35);
        shifted = f.cells();
        model.accept();
    }
    // Checked after the model's scope has ended, so the destructor must not roll back an accepted
    // shift.
    EXPECT_EQ(f.cells(), shifted);
    EXPECT_TRUE(f.project().modified);
    ASSERT_TRUE(f.ws().undo.CanUndo());
    model::UndoLastEdit(f.ws());
    EXPECT_EQ(f.cells(), f.original);
}

TEST(ShiftLayerDialog, WithoutAnOrdinaryTilesetUncoveredCellsStayEmpty) {
    Fixture f;
    MapLayer* layer = f.create("main", 30, 20, LayerKind::Primary);
    for (std::size_t i = 0; i < layer->cellCount(); ++i)
        layer->cells[i] = TileCell{7, 9, 1, 0, 0, 0};
    ShiftLayerDialogModel model(f.ws());
    // The layer is 30 wide, so 31 shifts it right by one and uncovers column 0.
    model.setHorizontalPosition(31);
    EXPECT_EQ(CellAt(*layer, 0, 0), TileCell{});
    EXPECT_EQ(CellAt(*layer, 1, 0), (TileCell{7, 9, 1, 0, 0, 0})) << "the cells still move";
}

TEST(ShiftLayerDialog, DoesNotOpenWithoutATileLayerOrMemory) {
    Fixture f;
    EXPECT_FALSE(ShiftLayerDialogModel(f.ws()).isOpen());
    f.create("main", 30, 20, LayerKind::Primary);
    // Armed after the layer is created, so that the failure hits the model's allocation and not
    // the layer's.
    base::AllocationFaults::failNext();
    EXPECT_FALSE(ShiftLayerDialogModel(f.ws()).isOpen());
    // One message for two refusals: a missing layer is refused silently, and only the failed
    // allocation is reported.
    ASSERT_EQ(f.services().messages.size(), 1u);
    EXPECT_EQ(f.services().messages[0].text,
              "Error....tile array allocation failed.  Try closing other applications. ");
    EXPECT_NE(f.project().activeLayer->cells, nullptr);
}

} // namespace
} // namespace brixa::layers
