#pragma once

#include "export/BudgetReport.h"
#include "export/ExportDefinition.h"
#include "export/ExportMap.h"
#include "export/HardwareBudget.h"
#include "export/OverBudgetCells.h"
#include "export/VideoMemoryPlan.h"
#include "model/Workspace.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brixa::app {

// The live hardware budget of the open map: kept up to date by the
// workspace's change notifications, judged with the export definition and
// offsets last saved by the Export dialog, shown in the status bar's budget
// pane after every change.
class BudgetMonitor {
public:
    explicit BudgetMonitor(model::Workspace& workspace);
    ~BudgetMonitor();
    BudgetMonitor(const BudgetMonitor&) = delete;
    BudgetMonitor& operator=(const BudgetMonitor&) = delete;

    const exporting::HardwareBudget& budget() const { return budget_; }
    // Reads the export definition and the Export dialog's offsets again.
    void reloadExportSettings();
    const exporting::ExportOptions& exportOptions() const { return options_; }
    exporting::BudgetVerdict verdict() const;
    exporting::BudgetReport report() const;
    // Where the layers would go in video memory, worked out from the counts.
    exporting::VideoMemoryPlan plan() const;

    // The cells past a limit; `wanted` keeps them up to date after each change
    // (they need a full reduction while the map is over a limit).
    const exporting::OverBudgetCells& overBudgetCells() const { return overBudget_; }
    void setMarksWanted(bool wanted);
    std::optional<exporting::OverBudgetCells::Place> firstOverBudgetCell();

    // Called after every change of the budget, once the status bar is told.
    std::function<void()> onChange;

private:
    void changed();
    void updateMarks();

    model::Workspace& workspace_;
    exporting::HardwareBudget budget_;
    exporting::ExportDefinition definition_;
    exporting::ExportOptions options_;
    exporting::OverBudgetCells overBudget_;
    bool marksWanted_ = false;
    std::string statusText_; // what the budget pane shows
};

} // namespace brixa::app
