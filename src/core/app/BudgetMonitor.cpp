/*
 * Keeps a hardware budget in step with the workspace and turns it into verdicts, reports and
 * over-limit marks on request. The budget listens to the workspace's changes and calls changed(),
 * which refreshes the status pane, then the marks if wanted, then the outside callback. Reloading
 * the export settings takes the same path.
 */
#include "app/BudgetMonitor.h"

#include "export/ExportDialogModel.h"
#include "export/MapPlanRequest.h"

namespace brixa::app {

BudgetMonitor::BudgetMonitor(model::Workspace& workspace)
    : workspace_(workspace), budget_(workspace.project, workspace.registry) {
    // Runs first so that changed() has the saved offsets to judge with, and the pane gets its
    // first text.
    reloadExportSettings();
    budget_.onChange = [this] { changed(); };
    workspace_.changes.addListener(&budget_);
}

BudgetMonitor::~BudgetMonitor() {
    // The workspace holds a plain pointer to budget_, so it must be dropped before the member is
    // destroyed.
    workspace_.changes.removeListener(&budget_);
}

void BudgetMonitor::reloadExportSettings() {
    definition_ = exporting::LoadExportDefinition(workspace_.settings);
    exporting::ExportDialogModel dialog(exporting::ExportDialogModel::Mode::Header);
    dialog.load(workspace_.settings);
    options_ = dialog.options();
    changed();
}

exporting::BudgetVerdict BudgetMonitor::verdict() const {
    return exporting::JudgeBudget(budget_, {options_.paletteBankOffset, options_.tileIndexOffset});
}

exporting::BudgetReport BudgetMonitor::report() const {
    return exporting::MakeBudgetReport(budget_, workspace_.project, definition_, options_);
}

exporting::VideoMemoryPlan BudgetMonitor::plan() const {
    return exporting::PlanVideoMemory(exporting::PlanRequestFor(budget_, workspace_.project));
}

void BudgetMonitor::setMarksWanted(bool wanted) {
    marksWanted_ = wanted;
    if (wanted)
        updateMarks();
}

std::optional<exporting::OverBudgetCells::Place> BudgetMonitor::firstOverBudgetCell() {
    // Marks may be stale while marksWanted_ is false, so they are brought up to date here.
    updateMarks();
    return overBudget_.first(workspace_.project);
}

void BudgetMonitor::updateMarks() {
    overBudget_.update(budget_, workspace_.project, workspace_.registry, verdict());
}

void BudgetMonitor::changed() {
    std::string status = workspace_.project.firstLayer ? verdict().statusText() : std::string();
    if (status != statusText_) {
        statusText_ = std::move(status);
        workspace_.services.setStatusText(platform::StatusPane::Budget, statusText_);
    }
    if (marksWanted_)
        updateMarks();
    if (onChange)
        onChange();
}

} // namespace brixa::app
