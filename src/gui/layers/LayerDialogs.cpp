#include "layers/LayerDialogs.h"

#include "layers/AddLayerDialog.h"
#include "layers/ImportSourceDialog.h"
#include "layers/LayerPropertiesDialog.h"
#include "layers/ResizeLayerDialog.h"
#include "layers/ShiftLayerDialog.h"

namespace brixa::gui {

bool RunAddLayerDialog(QWidget* parent, model::Workspace& workspace,
                       layers::AddLayerDialogModel& model, int screenTilesWide,
                       int screenTilesHigh) {
    AddLayerDialog dialog(workspace, model, screenTilesWide, screenTilesHigh, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool RunResizeLayerDialog(QWidget* parent, model::Workspace& workspace,
                          layers::ResizeLayerDialogModel& model) {
    ResizeLayerDialog dialog(workspace, model, parent);
    return dialog.exec() == QDialog::Accepted;
}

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

bool RunImportSourceDialog(QWidget* parent, platform::Services& services,
                           const std::string& programTitle,
                           layers::ImportSourceDialogModel& model) {
    ImportSourceDialog dialog(services, programTitle, model, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace brixa::gui
