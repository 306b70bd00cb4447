#pragma once

#include "app/DialogHost.h"
#include "model/Workspace.h"

#include <functional>
#include <string>

class QWidget;

// The engine's dialogs run modally over `parent`, for the dialog host of the
// main window. Each returns true when the dialog was closed with OK.
namespace brixa::gui {

bool RunNewMapWizardDialog(QWidget* parent, platform::Services& services,
                           const std::string& programTitle, app::NewMapWizardModel& model,
                           const std::function<bool(const app::NewMapWizardModel&)>& accept);
bool RunPreferencesDialog(QWidget* parent, platform::Services& services,
                          const std::string& programTitle, app::PreferencesModel& model);
// "..." and "Customize Export" store what they change in `settings` at once;
// definition files are offered in `programFolder`.
bool RunExportDialog(QWidget* parent, platform::Services& services,
                     platform::SettingsStore& settings, const std::string& programTitle,
                     const std::string& programFolder, exporting::ExportDialogModel& model);
bool RunTargetExportDialog(QWidget* parent, platform::Services& services,
                           const std::string& programTitle,
                           exporting::TargetExportDialogModel& model);
bool RunTiledExportDialog(QWidget* parent, platform::Services& services,
                          const std::string& programTitle, exporting::TiledExportDialogModel& model);
bool RunMakeCllWizardDialog(QWidget* parent, model::Workspace& workspace,
                            app::MakeCllWizardModel& model);
void RunValidateTilesetDialog(QWidget* parent, model::Workspace& workspace,
                              exporting::ValidateTilesetDialogModel& model);

} // namespace brixa::gui
