#include "model/CellEditStep.h"

#include "LayerFixtures.h"

#include <gtest/gtest.h>
#include <optional>
#include <type_traits>

namespace brixa::model {
namespace {

using fixtures::Fixture;

// The history's cell-edit side (open a group, save a cell, commit) is the
// step's alone: code that could save a cell without a step, or write one
// without saving it first, does not compile.
template <typename History>
concept OpensCellEditsItself = requires(History& history, MapLayer& layer) {
    history.beginCellEdits(layer, "Paint");
};
template <typename History>
concept SavesCellsItself = requires(History& history, MapLayer& layer, const TileCell& cell) {
    history.saveCell(layer, 0, 0, cell);
};
template <typename History>
concept CommitsCellEditsItself = requires(History& history) {
    history.commitCellEdits();
};

static_assert(!OpensCellEditsItself<UndoHistory>);
static_assert(!SavesCellsItself<UndoHistory>);
static_assert(!CommitsCellEditsItself<UndoHistory>);
// A step is had only by opening one on a history, and is one of a kind.
static_assert(!std::is_default_constructible_v<CellEditStep>);
static_assert(!std::is_constructible_v<CellEditStep, MapLayer&>);
static_assert(!std::is_copy_constructible_v<CellEditStep>);
static_assert(std::is_move_constructible_v<CellEditStep>);

TEST(CellEditStep, EveryWriteIsUndoneWithItsStepAndAHeldStepMovesWithItsCells) {
    Fixture f;
    UndoHistory& undo = f.ws().undo;
    MapLayer* primary = f.create("main", 6, 4, LayerKind::Primary);
    MapLayer* back = f.create("back", 6, 4, LayerKind::Secondary);
    const std::size_t before = undo.size();
    const TileCell painted{5, 1, 2, 0, kAttrHFlip, 0};

    std::optional<CellEditStep> held;
    {
        CellEditStep opened(undo, *primary, "Stroke");
        opened.write(1, 1, painted);
        held.emplace(std::move(opened));
    } // the moved-from step closes nothing
    EXPECT_TRUE(undo.hasPendingCellEdits());
    held->change(*back, 2, 3, [](TileCell& cell) { cell.tile = 9; });
    EXPECT_EQ(held->count(), 2);
    held.reset();

    EXPECT_EQ(undo.size(), before + 1);
    EXPECT_EQ(undo.undoName(), "Stroke");
    EXPECT_EQ(CellAt(*primary, 1, 1), painted);
    EXPECT_EQ(CellAt(*back, 2, 3).tile, 9);
    undo.Undo();
    EXPECT_EQ(CellAt(*primary, 1, 1), TileCell{});
    EXPECT_EQ(CellAt(*back, 2, 3), TileCell{});
    EXPECT_TRUE(f.project().modified);
}

} // namespace
} // namespace brixa::model
