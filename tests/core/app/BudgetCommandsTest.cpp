#include "app/BudgetCommands.h"

#include "core/export/WriterFixture.h"
#include "fakes/TestEditor.h"
#include "model/CellEditStep.h"

#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using platform::StatusPane;

std::string lastBudgetStatus(const testing::FakeServices& services) {
    for (auto it = services.statusTexts.rbegin(); it != services.statusTexts.rend(); ++it)
        if (it->first == StatusPane::Budget)
            return it->second;
    return "(none)";
}

// The sample map's one tile layer: a blank tile, a tile and its mirror
// images, and one more tile in two banks (3 tiles); banks 0 and 2 differ
// only in colour 0 (2 palettes).
TEST(BudgetMonitor, StatusBarFollowsEditsAndTheSavedOffsets) {
    testing::TestEditor t;
    model::Workspace& ws = t.workspace();
    exporting::fixture::buildSampleMap(ws, false);
    ws.changes.projectChanged();
    EXPECT_EQ(lastBudgetStatus(t.services), "Tiles 3/1024  Palettes 2/16");

    model::MapLayer& layer = *ws.project.firstLayer;
    model::CellEditStep(ws.undo, layer)
        .write(0, 0, exporting::fixture::cell(2, 6, 3)); // a tile of bank 3, as yet unused
    EXPECT_EQ(lastBudgetStatus(t.services), "Tiles 3/1024  Palettes 3/16");
    ws.undo.Undo();
    EXPECT_EQ(lastBudgetStatus(t.services), "Tiles 3/1024  Palettes 2/16");

    // Within the budget there is no cell to go to.
    EXPECT_FALSE(ScrollToFirstOverBudgetCell(t.editor));
    t.settings.writeInt("Settings", "BankOffset", 15);
    t.editor.budget.reloadExportSettings();
    EXPECT_EQ(lastBudgetStatus(t.services), "Tiles 3/1024  Palettes 17/16");
    EXPECT_TRUE(ScrollToFirstOverBudgetCell(t.editor));
    EXPECT_FALSE(t.editor.display.tilePageShown);
}

TEST(BudgetCommands, TheDockAndTheTintAreToggledFromTheViewMenu) {
    testing::TestEditor t;
    EXPECT_FALSE(t.editor.state(CommandId::HardwareBudget, CommandSurface::MainMenu).checked);
    ASSERT_TRUE(t.editor.execute(CommandId::HardwareBudget, CommandSurface::MainMenu));
    EXPECT_TRUE(t.editor.budgetDockVisible);
    EXPECT_TRUE(t.editor.state(CommandId::HardwareBudget, CommandSurface::MainMenu).checked);
    ASSERT_TRUE(t.editor.execute(CommandId::ShowOverBudgetCells, CommandSurface::MainMenu));
    EXPECT_TRUE(t.editor.display.showOverBudgetCells);
    EXPECT_EQ(t.editor.mapView.overBudgetCells, &t.editor.budget.overBudgetCells());
}

} // namespace
} // namespace brixa::app
