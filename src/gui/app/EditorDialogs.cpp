/*
 * Shows the editor's dialogs one at a time and blocks the caller until the user closes them. Every
 * function builds its dialog on the stack around the model the caller passes by reference, runs it
 * with exec(), and destroys it on return. The model and whatever else is passed by reference must
 * therefore stay alive for the whole call. No state is kept here between calls; except for tileset
 * validation, the caller gets back only whether the dialog ended as accepted.
 */
#include "gui/app/EditorDialogs.h"

#include "gui/app/MakeCllWizardDialog.h"
#include "gui/app/NewMapWizardDialog.h"
#include "gui/app/PreferencesDialog.h"
#include "gui/export/ExportDialog.h"
#include "gui/export/TargetExportDialog.h"
#include "gui/export/ValidateTilesetDialog.h"
#include "gui/export/TiledExportDialog.h"

namespace brixa::gui {

bool RunNewMapWizardDialog(QWidget* parent, platform::Services& services,
                           const std::string& programTitle, app::NewMapWizardModel& model,
                           const std::function<bool(const app::NewMapWizardModel&)>& accept) {
    // The callback goes to the dialog untouched: it is neither called nor tested for being empty
    // here.
    NewMapWizardDialog dialog(model, services, programTitle, accept, parent);
    // exec() runs its own event loop, so timers and queued calls still fire while the caller
    // waits. Escape normally ends a dialog as rejected, which comes back as false.
    return dialog.exec() == QDialog::Accepted;
}

bool RunPreferencesDialog(QWidget* parent, platform::Services& services,
                          const std::string& programTitle, app::PreferencesModel& model) {
    PreferencesDialog dialog(model, services, programTitle, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool RunExportDialog(QWidget* parent, platform::Services& services,
                     platform::SettingsStore& settings, const std::string& programTitle,
                     const std::string& programFolder, exporting::ExportDialogModel& model) {
    ExportDialog dialog(model, services, settings, programTitle, programFolder, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool RunTargetExportDialog(QWidget* parent, platform::Services& services,
                           const std::string& programTitle,
                           exporting::TargetExportDialogModel& model) {
    TargetExportDialog dialog(model, services, programTitle, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool RunTiledExportDialog(QWidget* parent, platform::Services& services,
                          const std::string& programTitle, exporting::TiledExportDialogModel& model) {
    TiledExportDialog dialog(model, services, programTitle, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool RunMakeCllWizardDialog(QWidget* parent, model::Workspace& workspace,
                            app::MakeCllWizardModel& model) {
    MakeCllWizardDialog dialog(model, workspace, parent);
    return dialog.exec() == QDialog::Accepted;
}

void RunValidateTilesetDialog(QWidget* parent, model::Workspace& workspace,
                              exporting::ValidateTilesetDialogModel& model) {
    ValidateTilesetDialog dialog(model, workspace, parent);
    // The result is dropped on purpose of the void signature: a caller cannot tell how this dialog
    // was closed.
    dialog.exec();
}

} // namespace brixa::gui
