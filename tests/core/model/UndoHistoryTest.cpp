/*
 * Drives the undo history through real edits on a small map project and compares the layers before
 * and after Undo and Redo. The fixture owns the project and its history, and creating a layer
 * already pushes one step, which is why sizes are often one higher than the number of edits. Cell
 * edits gather in a pending group while a CellEditStep is open and become a step when it commits
 * or goes out of scope. Structural edits work the other way round: the helpers change the project
 * first and then hand the history what it needs to go back. The last tests cover the memory
 * budget, undo during an open stroke and the notifications sent to listeners.
 */
#include "LayerFixtures.h"
#include "model/CellEditStep.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <span>
#include <string>

namespace brixa::model {
namespace {

using fixtures::Fixture;
using fixtures::layersBottomUp;

// The last field, reserved, stays 0 because undo does not write it back: with another value there,
// a cell would not equal TileCell{} again after its stroke is undone.
TileCell paintedCell(uint16_t tile) {
    return TileCell{tile, 2, 1, 0x10, kAttrHFlip, 0};
}

// One stroke over the given cells of the layer, the way the paint tools do it.
void paintStroke(UndoHistory& undo, MapLayer& layer, const std::vector<std::pair<int, int>>& at,
                 uint16_t tile) {
    // The step commits when it leaves scope at the end of this function, so all the cells of one
    // call form a single undo step.
    CellEditStep step(undo, layer);
    for (auto [x, y] : at)
        step.write(x, y, paintedCell(tile));
}

// Shuffle Layer Up as the layer commands do it.
void moveUp(UndoHistory& undo, MapProject& project, MapLayer* layer) {
    // Both neighbours are read before the unlink, while the links still describe the old place.
    // The layer above is where the layer goes next, so the layer must not be the topmost one; the
    // layer below is what undo needs to find the old place, and is null for the bottom layer.
    MapLayer* above = layer->next;
    MapLayer* below = layer->prev;
    project.InsertLayerAfter(project.UnlinkLayer(layer), above);
    undo.RecordLayerMoved(layer, below);
}

void moveDown(UndoHistory& undo, MapProject& project, MapLayer* layer) {
    // The lower neighbour serves twice, as the place to insert before and as the record of where
    // the layer stood, so the layer must have one beneath it.
    MapLayer* below = layer->prev;
    project.InsertLayerBefore(project.UnlinkLayer(layer), below);
    undo.RecordLayerMoved(layer, below);
}

// Delete Active Layer: the first layer becomes active.
void deleteLayer(UndoHistory& undo, MapProject& project, MapLayer* layer) {
    // Taken before the active layer is reassigned, since undo has to make this one active again.
    // The layer itself is not destroyed: its ownership moves into the history. When it was the
    // only layer, both firstLayer and activeLayer end up null.
    MapLayer* active = project.activeLayer;
    std::unique_ptr<MapLayer> owned = project.UnlinkLayer(layer);
    project.activeLayer = project.firstLayer;
    undo.RecordLayerDeleted(std::move(owned), active);
}

// Looks at the first record of the newest step, so the history must not be empty. Right after a
// layer is created this is true, and a cell stroke pushed on top would make it false.
bool newestIsAdd(const UndoHistory& undo) {
    return std::holds_alternative<LayerPresenceRecord>(undo.newest().records.front());
}

// Three steps are pushed in all: the add of the layer, then two strokes. Each push drops the step
// before it, so only the stroke at (1, 0) can be taken back.
TEST(UndoHistory, WithLimitOneOnlyTheNewestEditCanBeUndone) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    undo.SetUndoLimit(1);
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    paintStroke(undo, *primary, {{0, 0}}, 7);
    paintStroke(undo, *primary, {{1, 0}}, 8);
    EXPECT_EQ(undo.size(), 1u);

    undo.Undo();
    EXPECT_EQ(CellAt(*primary, 1, 0), TileCell{});
    EXPECT_EQ(CellAt(*primary, 0, 0), paintedCell(7));
    EXPECT_FALSE(undo.CanUndo());

    undo.Undo(); // finds the history empty
    EXPECT_EQ(CellAt(*primary, 0, 0), paintedCell(7));
    // The add of the layer was dropped by the first stroke, so the extra undo cannot take the
    // layer away.
    EXPECT_EQ(f.project().firstLayer, primary);
}

TEST(UndoHistory, PaintingACellTwiceInAStrokeRestoresItsValueFromBefore) {
    Fixture f;
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    // Written straight into the grid, past the history, so tile 1 is the starting value and not a
    // step of its own.
    CellAt(*primary, 4, 3) = paintedCell(1);
    UndoHistory& undo = f.ws().undo;

    {
        CellEditStep step(undo, *primary);
        step.write(4, 3, paintedCell(2));
        step.write(4, 3, paintedCell(3));
        // The second write finds the cell already saved and keeps tile 1 as its old value. Saving
        // again would make undo restore tile 2.
        EXPECT_EQ(undo.pendingCount(), 1);
    }

    undo.Undo();
    EXPECT_EQ(CellAt(*primary, 4, 3), paintedCell(1));
}

TEST(UndoHistory, AStrokeThatChangedNothingLeavesNoRecord) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    undo.SetUndoLimit(10);
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    primary->locked = 1;
    CellEditStep step(undo, *primary); // every cell refused: nothing recorded
    // An open step counts as pending even while it holds no cells; committing it then pushes
    // nothing, so the add stays the newest step.
    EXPECT_TRUE(undo.hasPendingCellEdits());
    step.commit();
    EXPECT_FALSE(undo.hasPendingCellEdits());
    EXPECT_EQ(undo.size(), 1u);
    EXPECT_TRUE(newestIsAdd(undo));
}

TEST(UndoHistory, AStepMadeWhileAnotherIsOpenJoinsIt) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    MapLayer* back = f.create("back", 40, 30, LayerKind::Secondary);
    const std::size_t before = undo.size();

    CellEditStep outer(undo, *primary);
    outer.write(2, 1, paintedCell(5));
    {
        // The name given here is dropped, because the joined step keeps the outer one's name.
        CellEditStep inner(undo, *back, "Other");
        EXPECT_EQ(undo.pendingCount(), 1);
        // Index 1 x 40 + 2 of the 40-wide layer, in a group of its own.
        inner.write(2, 1, paintedCell(9));
        // The same x and y count twice since they belong to different layers: index 32 in the
        // 30-wide grid and index 42 in the 40-wide one.
        EXPECT_EQ(undo.pendingCount(), 2);
    }
    EXPECT_TRUE(undo.hasPendingCellEdits()) << "the inner step leaves the outer one open";
    outer.commit();
    EXPECT_EQ(undo.size(), before + 1);
    EXPECT_EQ(undo.undoName(), "Paint");
    EXPECT_EQ(CellAt(*back, 2, 1), paintedCell(9));

    // One undo has to clear both layers, because the two groups were stored as one step.
    undo.Undo();
    EXPECT_EQ(CellAt(*primary, 2, 1), TileCell{});
    EXPECT_EQ(CellAt(*back, 2, 1), TileCell{});
}

TEST(UndoHistory, CellWritesOutsideTheLayerAreRefused) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);

    CellEditStep step(undo, *primary);
    // Each pair breaks one bound. Checking only the flat index would not do: (30, 0) gives index
    // 30, which is the valid cell (0, 1), while (0, 20) gives 600, one past the last cell.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {30, 0}, {0, 20}, {-100000, 5}})
        EXPECT_FALSE(step.write(x, y, paintedCell(1)));
    EXPECT_EQ(undo.pendingCount(), 0);
    step.commit();
    EXPECT_TRUE(newestIsAdd(undo));
}

TEST(UndoHistory, UndoWritesBackOnlyTheFieldsThatOperationsOwn) {
    Fixture f;
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    TileCell& cell = CellAt(*primary, 1, 1);
    cell = TileCell{12, 3, 4, 0x0101, uint8_t(kAttrVFlip | 0x40), 0x11};
    const TileCell before = cell;
    UndoHistory& undo = f.ws().undo;

    // The step is a temporary and ends with this statement, so the write is committed before the
    // undo below.
    CellEditStep(undo, *primary)
        .write(1, 1,
               TileCell{99, 9, 9, 0xFFFF, uint8_t(kAttrHFlip | kAttrPreviewHidden | 0x88), 0x22});
    undo.Undo();

    EXPECT_EQ(cell.tile, before.tile);
    EXPECT_EQ(cell.tileset, before.tileset);
    EXPECT_EQ(cell.palette, before.palette);
    EXPECT_EQ(cell.flags, before.flags);
    // The written value had the horizontal flip, the hidden bit and 0x88. Undo takes the first two
    // away and brings the vertical flip back, but leaves 0x88 in place and does not return the old
    // 0x40.
    EXPECT_EQ(cell.attributes, uint8_t(kAttrVFlip | 0x88)); // bits 3-7 as they are now
    EXPECT_EQ(cell.reserved, 0x22);
}

TEST(UndoHistory, LargeGroupIsStoredInAscendingIndexOrderAndRestoresEveryCell) {
    Fixture f;
    // 512 x 300 gives 153600 cells, of which three quarters, 115200, are painted in shuffled
    // order.
    MapLayer* layer = f.create("main", 512, 300, LayerKind::Primary);
    for (std::size_t i = 0; i < layer->cellCount(); ++i)
        layer->cells[i].tile = uint16_t(i % 1000);
    std::vector<uint32_t> order(layer->cellCount());
    std::iota(order.begin(), order.end(), 0u);
    // A fixed seed keeps the order of the writes the same in each run with the same library.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    order.resize(order.size() * 3 / 4); // some cells untouched
    UndoHistory& undo = f.ws().undo;

    {
        CellEditStep step(undo, *layer);
        for (uint32_t index : order) {
            const int x = int(index % layer->width), y = int(index / layer->width);
            step.write(x, y, paintedCell(4000));
            step.write(x, y, paintedCell(4001)); // a second touch keeps the first
        }
        EXPECT_EQ(undo.pendingCount(), int(order.size()));
    }

    // This refers to cells held inside the newest step, so it is used only before the undo below
    // changes the history.
    const auto& saved = std::get<CellEditsRecord>(undo.newest().records.front()).group.savedCells();
    ASSERT_EQ(saved.size(), order.size());
    EXPECT_TRUE(std::is_sorted(saved.begin(), saved.end(),
                               [](const auto& a, const auto& b) { return a.index < b.index; }));
    // With the painted indices sorted too, comparing pair by pair shows that each one was saved
    // exactly once and no other cell was.
    std::sort(order.begin(), order.end());
    EXPECT_TRUE(std::equal(order.begin(), order.end(), saved.begin(),
                           [](uint32_t index, const auto& cell) { return cell.index == index; }));

    undo.Undo();
    for (std::size_t i = 0; i < layer->cellCount(); ++i)
        ASSERT_EQ(layer->cells[i], (TileCell{uint16_t(i % 1000), 0, 0, 0, 0, 0})) << i;
}

TEST(UndoHistory, LoweringTheLimitTrimsAtTheNextPush) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    undo.SetUndoLimit(40);
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    // Each stroke paints a cell of its own with tile i + 1. With the add that makes 46 pushes, of
    // which the limit keeps the newest 40.
    for (int i = 0; i < 45; ++i)
        paintStroke(undo, *primary, {{i % 30, i / 30}}, uint16_t(i + 1));
    EXPECT_EQ(undo.size(), 40u);

    undo.SetUndoLimit(5);
    // Setting a lower limit does not touch the steps already held; only the next push trims them.
    EXPECT_EQ(undo.size(), 40u);
    paintStroke(undo, *primary, {{0, 19}}, 100);
    EXPECT_EQ(undo.size(), 5u);

    // The five newest remain: the last stroke and the four before it.
    for (int i = 0; i < 5; ++i)
        undo.Undo();
    EXPECT_EQ(CellAt(*primary, 0, 19), TileCell{});
    for (int i = 41; i < 45; ++i)
        EXPECT_EQ(CellAt(*primary, i % 30, i / 30), TileCell{}) << i;
    // Stroke 40 painted (10, 1) with tile 41. It is the newest of the dropped steps, so its cell
    // stays painted.
    EXPECT_EQ(CellAt(*primary, 40 % 30, 40 / 30), paintedCell(41));
    EXPECT_FALSE(undo.CanUndo());
}

TEST(UndoHistory, ZeroOrNegativeLimitKeepsEverything) {
    for (int limit : {0, -1}) {
        Fixture f;
        UndoHistory& undo = f.ws().undo;
        undo.SetUndoLimit(limit);
        MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
        for (int i = 0; i < 120; ++i)
            paintStroke(undo, *primary, {{i % 30, i / 30}}, 1);
        // 120 strokes and the add of the layer.
        EXPECT_EQ(undo.size(), 121u) << limit;
    }
}

TEST(UndoHistory, TrimmingReleasesWhatDroppedRecordsOwn) {
    // The leak checker of the test build fails this test if the deleted
    // layers or the old cell arrays were not released.
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    undo.SetUndoLimit(2);
    f.create("main", 30, 20, LayerKind::Primary);
    // Each round pushes three steps: an add, a delete that owns the layer, and a grid change that
    // owns the old cells. With a limit of two, the steps of earlier rounds are dropped along with
    // what they own.
    for (int i = 0; i < 3; ++i) {
        MapLayer* back = f.create("back", 30, 20, LayerKind::Secondary);
        deleteLayer(undo, f.project(), back);
        auto fresh = std::make_unique<TileCell[]>(600);
        // The old grid is moved out before the new one is assigned, which would otherwise free it.
        // The active layer is the main one here, because the delete made the first layer active.
        CellGrid old = std::move(f.project().activeLayer->cells);
        f.project().activeLayer->cells = std::move(fresh);
        undo.RecordLayerGrid(f.project().activeLayer, std::move(old), 30, 20, 1.0f, 1.0f,
                             "Shift Layer");
    }
    EXPECT_EQ(undo.size(), 2u);
    EXPECT_EQ(f.project().layerCount(), 1);
}

TEST(UndoHistory, MovingALayerUpTwiceAndUndoingTwiceRestoresTheOrder) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    undo.SetUndoLimit(10);
    MapLayer* c = f.create("c", 30, 20, LayerKind::Primary);
    MapLayer* b = f.create("b", 30, 20, LayerKind::Secondary);
    MapLayer* a = f.create("a", 30, 20, LayerKind::Secondary);
    const std::vector<MapLayer*> before{a, b, c};
    ASSERT_EQ(layersBottomUp(f.project()), before);

    // Bottom to top the order goes from a, b, c to b, a, c and then b, c, a; the undos pass
    // through the same middle order.
    moveUp(undo, f.project(), a);
    moveUp(undo, f.project(), a);
    ASSERT_EQ(layersBottomUp(f.project()), (std::vector<MapLayer*>{b, c, a}));
    undo.Undo();
    EXPECT_EQ(layersBottomUp(f.project()), (std::vector<MapLayer*>{b, a, c}));
    undo.Undo();
    EXPECT_EQ(layersBottomUp(f.project()), before);
    EXPECT_TRUE(fixtures::linksConsistent(f.project()));

    // Now the top layer sinks: a, c, b and then c, a, b.
    moveDown(undo, f.project(), c);
    moveDown(undo, f.project(), c);
    ASSERT_EQ(layersBottomUp(f.project()), (std::vector<MapLayer*>{c, a, b}));
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(layersBottomUp(f.project()), before);
    EXPECT_TRUE(fixtures::linksConsistent(f.project()));
    EXPECT_EQ(f.project().activeLayer, c);
}

TEST(UndoHistory, UndoingADeleteRestoresThePlaceAndTheActiveLayer) {
    struct Case {
        const char* what;
        int deleted; // position from the bottom
    };
    for (const Case& c : {Case{"bottom", 0}, Case{"middle", 1}, Case{"top", 2}}) {
        SCOPED_TRACE(c.what);
        Fixture f;
        UndoHistory& undo = f.ws().undo;
        MapLayer* top = f.create("top", 30, 20, LayerKind::Primary);
        MapLayer* middle = f.create("middle", 30, 20, LayerKind::Secondary);
        MapLayer* bottom = f.create("bottom", 30, 20, LayerKind::Secondary);
        const std::vector<MapLayer*> before{bottom, middle, top};
        MapLayer* doomed = before[c.deleted];
        // Making the doomed layer active forces the delete to choose another, so undo has
        // something to restore.
        f.project().activeLayer = doomed;

        deleteLayer(undo, f.project(), doomed);
        MapLayer* activeAfterDelete = f.project().activeLayer;
        ASSERT_NE(activeAfterDelete, doomed);
        undo.Undo();

        // The comparison is by pointer: the very same layer object must return, not a copy of it.
        EXPECT_EQ(layersBottomUp(f.project()), before);
        EXPECT_TRUE(fixtures::linksConsistent(f.project()));
        EXPECT_EQ(f.project().activeLayer, doomed);

        // Redo must remove the layer again and also arrive at the active layer that the delete had
        // chosen.
        undo.Redo();
        EXPECT_EQ(f.project().layerCount(), 2);
        EXPECT_EQ(f.project().activeLayer, activeAfterDelete);
        EXPECT_TRUE(fixtures::linksConsistent(f.project()));
    }
}

TEST(UndoHistory, UndoingADeleteOfTheOnlyLayerPutsItBack) {
    Fixture f;
    MapLayer* only = f.create("only", 30, 20, LayerKind::Secondary);
    deleteLayer(f.ws().undo, f.project(), only);
    // With no neighbours left, undo has to put the layer back into an empty list.
    ASSERT_EQ(f.project().firstLayer, nullptr);
    f.ws().undo.Undo();
    EXPECT_EQ(layersBottomUp(f.project()), std::vector<MapLayer*>{only});
}

// Shift Layer Data ended with OK: a new grid replaces the old one.
TileCell* replaceCells(UndoHistory& undo, MapLayer& layer, uint16_t tile) {
    auto fresh = std::make_unique<TileCell[]>(layer.cellCount());
    for (std::size_t i = 0; i < layer.cellCount(); ++i)
        fresh[i].tile = tile;
    CellGrid old = std::move(layer.cells);
    layer.cells = std::move(fresh);
    // The size and parallax passed are those that belong to the old grid. A replacement leaves
    // them unchanged, so the layer's present values serve.
    undo.RecordLayerGrid(&layer, std::move(old), layer.width, layer.height, layer.parallaxX,
                         layer.parallaxY, "Shift Layer");
    return layer.cells.get();
}

TEST(UndoHistory, UndoingADataReplacementGivesTheOldGridBack) {
    Fixture f;
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    CellAt(*primary, 3, 3).tile = 33;
    TileCell* original = primary->cells.get();
    replaceCells(f.ws().undo, *primary, 5);
    ASSERT_EQ(CellAt(*primary, 3, 3).tile, 5);

    f.ws().undo.Undo();
    // The same allocation comes back, so undo hands over the old grid instead of copying its
    // cells.
    EXPECT_EQ(primary->cells.get(), original);
    EXPECT_EQ(CellAt(*primary, 3, 3).tile, 33);
    EXPECT_EQ(f.ws().undo.size(), 1u); // the add
    // The grid that undo took off was kept by the step, or redo would have nothing to put in.
    f.ws().undo.Redo();
    EXPECT_EQ(CellAt(*primary, 3, 3).tile, 5);
}

TEST(UndoHistory, AGroupNeverWritesIntoAGridOfAnotherSize) {
    // A grid swapped behind the history's back (nothing the editor does now):
    // the stroke's indices belong to the 64 x 40 grid, so none may be used on
    // the 32 x 32 one, neither inside nor past its end.
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    MapLayer* primary = f.create("main", 64, 40, LayerKind::Primary);
    paintStroke(undo, *primary, {{63, 39}, {10, 10}}, 9);

    primary->width = 32;
    primary->height = 32;
    primary->cells = std::make_unique<TileCell[]>(32 * 32);
    CellAt(*primary, 10, 10).tile = 77;

    undo.Undo(); // the stroke
    EXPECT_EQ(CellAt(*primary, 10, 10).tile, 77);
    // In the 64-wide grid (63, 39) is index 2559, past the 1024 cells here, and (10, 10) is index
    // 650, which would fall on (10, 20) of this grid. Neither may be written.
    for (int i = 0; i < 32 * 32; ++i)
        ASSERT_EQ(primary->cells[i].tile, i == 10 * 32 + 10 ? 77 : 0) << i;
    undo.Redo();
    EXPECT_EQ(CellAt(*primary, 10, 10).tile, 77);
}

TEST(UndoHistory, UndoingAFlipFlipsTheSameLayerTheSameWayAgain) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    undo.SetUndoLimit(10);
    MapLayer* primary = f.create("main", 3, 2, LayerKind::Primary);
    MapLayer* back = f.create("back", 3, 2, LayerKind::Secondary);
    for (int i = 0; i < 6; ++i)
        primary->cells[i].tile = uint16_t(i);

    std::vector<std::pair<MapLayer*, bool>> flips;
    undo.setLayerFlipper([&](MapLayer& layer, bool horizontal) {
        flips.emplace_back(&layer, horizontal);
        for (int y = 0; y < layer.height; ++y) {
            // The end of the range is the row's start plus the width, one past its last cell, so
            // each row is reversed on its own.
            if (horizontal)
                std::reverse(&CellAt(layer, 0, y), &CellAt(layer, 0, y) + layer.width);
        }
        if (!horizontal) {
            // Row y changes places with its mirror row, and going only halfway keeps rows from
            // being swapped back. The middle row of an odd height stays put.
            for (int y = 0; y < layer.height / 2; ++y)
                std::swap_ranges(&CellAt(layer, 0, y), &CellAt(layer, 0, y) + layer.width,
                                 &CellAt(layer, 0, layer.height - 1 - y));
        }
    });

    // Recording does not flip anything, so the grid is flipped just once, by the undo.
    undo.RecordLayerFlipped(primary, true);
    undo.RecordLayerFlipped(back, false);
    undo.Undo();
    undo.Undo();

    EXPECT_EQ(flips, (std::vector<std::pair<MapLayer*, bool>>{{back, false}, {primary, true}}));
    // The rows 0 1 2 and 3 4 5 become 2 1 0 and 5 4 3 after one horizontal flip.
    EXPECT_EQ(CellAt(*primary, 0, 0).tile, 2);
    EXPECT_EQ(CellAt(*primary, 2, 1).tile, 3);
}

TEST(UndoHistory, AFlipWithoutAFlipperPluggedInIsTakenOffQuietly) {
    Fixture f;
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    f.ws().undo.RecordLayerFlipped(primary, true);
    f.ws().undo.Undo();
    // The flip step is gone although nothing could be flipped, and the add of the layer remains.
    EXPECT_EQ(f.ws().undo.size(), 1u);
    EXPECT_EQ(f.project().firstLayer, primary);
}

TEST(UndoHistory, ClearHistoryDropsRecordsAndThePendingGroup) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    CellEditStep step(undo, *primary);
    step.write(0, 0, paintedCell(1));
    // Cleared while the step is still open: the pending group goes too, so the later commit must
    // cope with having none.
    undo.ClearHistory();
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.hasPendingCellEdits());
    EXPECT_EQ(undo.pendingCount(), 0);
    step.commit(); // nothing left to store
    EXPECT_FALSE(undo.CanUndo());
}

} // namespace
} // namespace brixa::model

namespace brixa::model {
namespace {

// Writes down every notification as a line of text.
struct ChangeLog final : ProjectChangeListener {
    std::vector<std::string> lines;
    void cellWillChange(const MapLayer& layer, int x, int y) override {
        lines.push_back("will " + layer.nameString() + " " + std::to_string(x) + "," +
                        std::to_string(y));
    }
    // Gives one line per call, with index:tile for each entry. A saved cell with index 6 and old
    // tile 0 on layer main adds " 6:0".
    void cellsChanged(const MapLayer& layer,
                      std::span<const CellEditGroup::SavedCell> before) override {
        std::string line = "cells ";
        line.append(layer.nameString());
        for (const CellEditGroup::SavedCell& cell : before)
            line.append(" ")
                .append(std::to_string(cell.index))
                .append(":")
                .append(std::to_string(cell.before.tile));
        lines.push_back(line);
    }
    void projectChanged() override { lines.push_back("project"); }
};

TEST(UndoHistory, TheMemoryBudgetDropsTheOldestStepsButNeverTheNewest) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    MapLayer* layer = f.create("main", 100, 100, LayerKind::Primary);
    // Drops the add of the layer, so that the bytes measured below are those of one stroke alone.
    undo.ClearHistory();
    auto strokeOf = [&](int cells, uint16_t tile) {
        std::vector<std::pair<int, int>> at;
        // Fills the grid row by row from the top: 1000 cells cover rows 0 to 9, and 10000 cover
        // the whole layer.
        for (int i = 0; i < cells; ++i)
            at.emplace_back(i % 100, i / 100);
        paintStroke(undo, *layer, at, tile);
    };

    // A stroke holds one saved cell (index and value) per cell it changed,
    // not a copy of the grid.
    strokeOf(1000, 1);
    const std::size_t oneStroke = undo.bytes();
    EXPECT_GE(oneStroke, 1000 * sizeof(CellEditGroup::SavedCell));
    // The extra 1024 bytes leave room for what a step holds besides its cells.
    EXPECT_LT(oneStroke, 1000 * sizeof(CellEditGroup::SavedCell) + 1024);

    undo.setMemoryBudget(oneStroke * 3);
    strokeOf(1000, 2);
    strokeOf(1000, 3);
    EXPECT_EQ(undo.size(), 3u);
    strokeOf(1000, 4);
    EXPECT_EQ(undo.size(), 3u) << "the oldest stroke went";
    EXPECT_LE(undo.bytes(), oneStroke * 3);

    // Larger than the whole budget: kept, alone.
    strokeOf(10000, 5);
    EXPECT_EQ(undo.size(), 1u);
    undo.Undo();
    // Rows 0 to 9 return to the fourth stroke even though its own step was dropped, because the
    // large stroke saved the values it painted over. The far corner had never been painted before.
    EXPECT_EQ(CellAt(*layer, 0, 0), paintedCell(4));
    EXPECT_EQ(CellAt(*layer, 99, 99), TileCell{});
}

TEST(UndoHistory, AStepsSizeFollowsWhatItHoldsAfterUndoAndRedo) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    f.create("main", 30, 20, LayerKind::Primary);
    MapLayer* back = f.create("back", 200, 100, LayerKind::Secondary);
    // Measured with both adds in the history, so the differences below come from the delete alone.
    const std::size_t withTheAdd = undo.bytes();
    deleteLayer(undo, f.project(), back); // the step holds the layer's grid
    EXPECT_GE(undo.bytes() - withTheAdd, std::size_t(200) * 100 * sizeof(TileCell));
    undo.Undo(); // the layer is back in the project
    // Undo gave the layer and its grid back to the project, so the step no longer counts them;
    // only small bookkeeping may remain.
    EXPECT_LT(undo.bytes() - withTheAdd, 1024u);
    undo.Redo();
    EXPECT_GE(undo.bytes() - withTheAdd, std::size_t(200) * 100 * sizeof(TileCell));
}

TEST(UndoHistory, UndoInTheMiddleOfAStrokeTakesBackTheStrokeSoFar) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    MapLayer* primary = f.create("main", 8, 8, LayerKind::Primary);
    paintStroke(undo, *primary, {{0, 0}}, 3);
    CellEditStep stroke(undo, *primary);
    stroke.write(5, 5, paintedCell(4));

    // The open stroke is closed as a step and that step is undone, leaving the earlier stroke
    // alone. The redo below shows that the unfinished stroke was kept.
    undo.Undo();
    EXPECT_FALSE(undo.hasPendingCellEdits());
    EXPECT_EQ(CellAt(*primary, 5, 5), TileCell{});
    EXPECT_EQ(CellAt(*primary, 0, 0), paintedCell(3));
    undo.Redo();
    EXPECT_EQ(CellAt(*primary, 5, 5), paintedCell(4));
}

TEST(UndoHistory, AStrokeGoingOnAfterAnUndoBecomesAStepOfItsOwn) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    MapLayer* primary = f.create("main", 8, 8, LayerKind::Primary);
    const std::size_t before = undo.size();
    CellEditStep stroke(undo, *primary, "Stroke");
    stroke.write(5, 5, paintedCell(4));
    undo.Undo();

    // The undo closed the first group, so this write opens a new one under the same step name.
    stroke.write(6, 6, paintedCell(7));
    EXPECT_TRUE(undo.hasPendingCellEdits());
    stroke.commit();
    EXPECT_EQ(undo.size(), before + 1);
    EXPECT_EQ(undo.undoName(), "Stroke");
    undo.Undo();
    EXPECT_EQ(CellAt(*primary, 6, 6), TileCell{});
    // Still empty: the part undone earlier does not return with the second half of the stroke.
    EXPECT_EQ(CellAt(*primary, 5, 5), TileCell{});
}

TEST(UndoHistory, ListenersHearOfEveryEditUndoAndRedo) {
    Fixture f;
    ChangeLog log;
    f.ws().changes.addListener(&log);
    MapLayer* primary = f.create("main", 4, 3, LayerKind::Primary);
    EXPECT_EQ(log.lines, std::vector<std::string>{"project"});
    log.lines.clear();

    // A direct write tells listeners nothing; it only gives the cell an old value of 5 to be
    // reported.
    CellAt(*primary, 1, 0).tile = 5;
    // In the 4-wide grid (1, 0) is index 1 and (2, 1) is index 6.
    paintStroke(f.ws().undo, *primary, {{1, 0}, {2, 1}, {1, 0}}, 7);
    // Before each write; once the stroke ends, each cell once with its old value.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"will main 1,0", "will main 2,1",
                                                   "will main 1,0", "cells main 1:5 6:0"}));
    log.lines.clear();

    f.ws().undo.Undo(); // the layer holds the old values, the entries what undo replaced
    f.ws().undo.Redo();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"cells main 1:7 6:7", "cells main 1:5 6:0"}));
    log.lines.clear();

    // Anything else is a project change: the edit, its undo and its redo.
    f.ws().undo.RecordLayerFlipped(primary, true);
    f.ws().undo.Undo();
    f.ws().undo.Redo();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"project", "project", "project"}));
    // The log is declared after the fixture and so is destroyed first; it is taken off the list
    // while both still exist.
    f.ws().changes.removeListener(&log);
}

// Cells written in a step that changes more (a tile page replaced, a layer
// merged) are told with the rest once the step is whole, when listeners see
// the tilesets the cells now name: a project change, after the notes of
// each write.
TEST(UndoHistory, CellsOfAStructuralStepAreToldAsAProjectChangeAtItsEnd) {
    Fixture f;
    ChangeLog log;
    // Created before the listener is added, so the add leaves no line in the log.
    MapLayer* primary = f.create("main", 4, 3, LayerKind::Primary);
    f.ws().changes.addListener(&log);
    {
        UndoStepScope step(f.ws().undo, "Merge");
        // This inner step ends with the statement, but it has joined the open scope, so no line
        // about changed cells follows yet.
        CellEditStep(f.ws().undo, *primary, "Merge").write(1, 0, paintedCell(3));
        EXPECT_EQ(log.lines, std::vector<std::string>{"will main 1,0"});
        f.ws().undo.RecordLayerFlipped(primary, true, "Merge");
    }
    // The scope's end sends a single project line that covers both the cell and the flip.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"will main 1,0", "project"}));
    f.ws().changes.removeListener(&log);
}

} // namespace
} // namespace brixa::model
