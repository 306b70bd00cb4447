#pragma once

#include "app/Editor.h"
#include "export/ExportMap.h"

namespace brixa::app {

// View > Hardware Budget and View > Show Over-Budget Cells.
void InstallBudgetCommands(Editor& editor);

// Scrolls the map page to the first cell past a hardware limit in the
// export's order; false when there is none.
bool ScrollToFirstOverBudgetCell(Editor& editor);

// Before an export with these options: over a limit, tells the user which
// and by how much and asks whether to go on. False when the user cancels.
bool ConfirmExportBudget(Editor& editor, const exporting::ExportOptions& options);

} // namespace brixa::app
