/*
 * Runs each layer dialog from a stack object and turns its result into a bool. The caller owns the
 * model and passes it by reference, so what a dialog writes there outlives the dialog.
 */
#include "gui/layers/LayerDialogs.h"

#include "gui/layers/AddLayerDialog.h"
#include "gui/layers/ImportSourceDialog.h"
#include "gui/layers/LayerPropertiesDialog.h"
#include "gui/layers/ResizeLayerDialog.h"
#include "gui/layers/ShiftLayerDialog.h"

namespace brixa::gui {

bool RunAddLayerDialog(QWidget* parent, model::Workspace& workspace,
                       layers::AddLayerDialogModel& model, int screenTilesWide,
                       int screenTilesHigh) {
    AddLayerDialog dialog(workspace, model, screenTilesWide, screenTilesHigh, parent);
    return dialog.exec() == QDialog::Accepted;
}

// A size the model refuses does not end exec: the dialog stays open, and false comes back only
// when the user gives up.
bool RunResizeLayerDialog(QWidget* parent, model::Workspace& workspace,
                          layers::ResizeLayerDialogModel& model) {
    ResizeLayerDialog dialog(workspace, model, parent);
    return dialog.exec() == QDialog::Accepted;
}

// After false the model's kind may still have changed, as the dialog stores it at once. Wrap and
// the blocks are copied on OK only.
bool RunLayerPropertiesDialog(QWidget* parent, const std::string& programTitle,
                              layers::LayerPropertiesDialogModel& model) {
    LayerPropertiesDialog dialog(programTitle, model, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool RunShiftLayerDialog(QWidget* parent, const std::string& programTitle,
                         layers::ShiftLayerDialogModel& model) {
    ShiftLayerDialog dialog(programTitle, model, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool RunImportSourceDialog(QWidget* parent, const std::string& programTitle,
                           layers::ImportSourceDialogModel& model) {
    ImportSourceDialog dialog(programTitle, model, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace brixa::gui
