/*
 * Declares the Qt side of app::DialogHost, so that code which knows only that interface can open
 * dialogs without depending on widgets. Window, services and title are fixed at construction,
 * while the editor is supplied later through setEditor(). Forward declarations are enough here
 * because only references and pointers to those types are held.
 */
#pragma once

#include "app/DialogHost.h"

#include <string>

class QWidget;

namespace brixa::app {
class Editor;
}
namespace brixa::platform {
class Services;
}

namespace brixa::gui {

// The engine's modal dialogs as Qt dialogs over the main window.
class QtDialogHost final : public app::DialogHost {
public:
    QtDialogHost(QWidget& window, platform::Services& services, std::string title);

    // The engine the dialogs work on; it is made with this host, so it comes after.
    void setEditor(app::Editor& editor) { editor_ = &editor; }

    bool runAboutBox() override;
    bool runNewMapWizard(app::NewMapWizardModel& model,
                         const std::function<bool(const app::NewMapWizardModel&)>& accept) override;
    bool runPreferences(app::PreferencesModel& model) override;
    bool runExportDialog(exporting::ExportDialogModel& model) override;
    bool runTargetExportDialog(exporting::TargetExportDialogModel& model) override;
    bool runTiledExportDialog(exporting::TiledExportDialogModel& model) override;
    bool runMakeCllWizard(app::MakeCllWizardModel& model) override;
    void runValidateTileset(exporting::ValidateTilesetDialogModel& model) override;
    bool runAddLayerDialog(layers::AddLayerDialogModel& model, int screenTilesWide,
                           int screenTilesHigh) override;
    bool runResizeLayerDialog(layers::ResizeLayerDialogModel& model) override;
    bool runLayerPropertiesDialog(layers::LayerPropertiesDialogModel& model) override;
    bool runShiftLayerDialog(layers::ShiftLayerDialogModel& model) override;
    bool runImportSourceDialog(layers::ImportSourceDialogModel& model) override;

private:
    // Neither the window nor the services are owned; both must outlive this host.
    QWidget& window_;
    platform::Services& services_;
    std::string title_;
    // Not owned, and null until setEditor() is called, which must happen before any dialog that
    // works on the workspace is run.
    app::Editor* editor_ = nullptr;
};

} // namespace brixa::gui
