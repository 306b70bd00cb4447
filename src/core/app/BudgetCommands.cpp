/*
 * Connects the live budget to the editor's commands, its map view and the export step. The
 * handlers hold the editor by reference, so it must outlive them; both toggles read the same flag
 * for their check mark as they flip when run.
 */
#include "app/BudgetCommands.h"

namespace brixa::app {

void InstallBudgetCommands(Editor& editor) {
    // The map view keeps this address, so the monitor's cell set must stay in place.
    editor.mapView.overBudgetCells = &editor.budget.overBudgetCells();
    editor.commands.setHandler(CommandId::HardwareBudget,
                               {[&editor] { editor.budgetDockVisible = !editor.budgetDockVisible; },
                                [&editor] { return editor.budgetDockVisible; }});
    editor.commands.setHandler(CommandId::ShowOverBudgetCells,
                               {[&editor] {
                                    bool& shown = editor.display.showOverBudgetCells;
                                    shown = !shown;
                                    // Marks are brought up to date before the repaint is asked
                                    // for.
                                    editor.budget.setMarksWanted(shown);
                                    editor.workspace.services.requestRepaint();
                                },
                                [&editor] { return editor.display.showOverBudgetCells; }});
}

bool ScrollToFirstOverBudgetCell(Editor& editor) {
    const auto first = editor.budget.firstOverBudgetCell();
    if (!first)
        return false;
    editor.mapView.ScrollToCell(*first->layer, first->x, first->y);
    return true;
}

bool ConfirmExportBudget(Editor& editor, const exporting::ExportOptions& options) {
    // Uses the offsets of this export, which may differ from the saved ones the monitor judges
    // with.
    const exporting::BudgetVerdict verdict = exporting::JudgeBudget(
        editor.budget.budget(), {options.paletteBankOffset, options.tileIndexOffset});
    if (verdict.withinBudget())
        return true;
    model::Workspace& ws = editor.workspace;
    // Any answer but Ok stops the export.
    return ws.services.messageBox(ws.caption("Hardware Budget"),
                                  "The map is over what the hardware holds:\n\n" +
                                      verdict.overText() + "\n\nExport anyway?",
                                  platform::MessageIcon::Warning,
                                  platform::MessageButtons::OkCancel) ==
           platform::MessageAnswer::Ok;
}

} // namespace brixa::app
