/*
 * Answers each dialog request of the engine by running a Qt dialog with the main window as its
 * parent. The caller's model goes through by reference, so the dialog works on the caller's own
 * object, and the bool result is passed back unchanged. Some requests also need the workspace or
 * environment of the editor, which must have been given with setEditor() by then.
 */
#include "gui/app/QtDialogHost.h"

#include "gui/app/AboutDialog.h"
#include "app/Editor.h"
#include "gui/app/EditorDialogs.h"
#include "gui/layers/LayerDialogs.h"

namespace brixa::gui {

QtDialogHost::QtDialogHost(QWidget& window, platform::Services& services, std::string title)
    : window_(window), services_(services), title_(std::move(title)) {}

// The dialog lives on the stack, since exec() returns only once it is closed. The result is true
// only for a close through accept(); Escape gives false.
bool QtDialogHost::runAboutBox() {
    AboutDialog about(title_, services_, &window_);
    return about.exec() == QDialog::Accepted;
}

bool QtDialogHost::runNewMapWizard(
    app::NewMapWizardModel& model,
    const std::function<bool(const app::NewMapWizardModel&)>& accept) {
    return RunNewMapWizardDialog(&window_, services_, title_, model, accept);
}

bool QtDialogHost::runPreferences(app::PreferencesModel& model) {
    return RunPreferencesDialog(&window_, services_, title_, model);
}

// Reads the settings and the program folder through editor_, so setEditor() must come first. The
// same holds for the Cll wizard, tileset validation, and adding or resizing a layer.
bool QtDialogHost::runExportDialog(exporting::ExportDialogModel& model) {
    return RunExportDialog(&window_, services_, editor_->workspace.settings, title_,
                           editor_->environment.programFolder, model);
}

bool QtDialogHost::runTargetExportDialog(exporting::TargetExportDialogModel& model) {
    return RunTargetExportDialog(&window_, services_, title_, model);
}

bool QtDialogHost::runTiledExportDialog(exporting::TiledExportDialogModel& model) {
    return RunTiledExportDialog(&window_, services_, title_, model);
}

bool QtDialogHost::runMakeCllWizard(app::MakeCllWizardModel& model) {
    return RunMakeCllWizardDialog(&window_, editor_->workspace, model);
}

// Has no result to pass on, so the caller cannot tell from this call how the dialog was closed.
void QtDialogHost::runValidateTileset(exporting::ValidateTilesetDialogModel& model) {
    RunValidateTilesetDialog(&window_, editor_->workspace, model);
}

bool QtDialogHost::runAddLayerDialog(layers::AddLayerDialogModel& model, int screenTilesWide,
                                     int screenTilesHigh) {
    return RunAddLayerDialog(&window_, editor_->workspace, model, screenTilesWide, screenTilesHigh);
}

bool QtDialogHost::runResizeLayerDialog(layers::ResizeLayerDialogModel& model) {
    return RunResizeLayerDialog(&window_, editor_->workspace, model);
}

bool QtDialogHost::runLayerPropertiesDialog(layers::LayerPropertiesDialogModel& model) {
    return RunLayerPropertiesDialog(&window_, title_, model);
}

bool QtDialogHost::runShiftLayerDialog(layers::ShiftLayerDialogModel& model) {
    return RunShiftLayerDialog(&window_, title_, model);
}

bool QtDialogHost::runImportSourceDialog(layers::ImportSourceDialogModel& model) {
    return RunImportSourceDialog(&window_, title_, model);
}

} // namespace brixa::gui
