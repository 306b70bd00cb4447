/*
 * Keeps the choices of one target's export dialog between the settings store and the export
 * itself. load() fills the folder and the option values, the dialog changes them, and save() puts
 * them back under the same keys. run() completes a separate copy of the values before it starts
 * the export, so what the dialog shows is not altered by running it.
 */
#include "export/targets/TargetExportDialogModel.h"

#include "export/ExportPaths.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <algorithm>

namespace brixa::exporting {

namespace {

// The target's name comes first so that targets with an option of the same key do not share a
// setting: the palette target's format is kept under "palette format".
std::string settingKey(const ExportTarget& target, const std::string& key) {
    return std::string(target.name()) + " " + key;
}

} // namespace

std::string TargetExportDialogModel::title(const std::string& programTitle) const {
    return programTitle + " - Export Map As " + std::string(target_->title());
}

void TargetExportDialogModel::load(const platform::SettingsStore& settings) {
    folder = settings.readString(kTargetExportSection, settingKey(*target_, "folder"),
                                 DefaultExportFolder());
    // Goes through the options the target has now, so a stored setting for any other key is not
    // read.
    for (const TargetOption& option : target_->options()) {
        std::string value = settings.readString(
            kTargetExportSection, settingKey(*target_, option.key), option.defaultValue);
        // An option without a list of choices takes free text, such as a file name, and its stored
        // value is kept as it is.
        if (!option.choices.empty() &&
            std::find(option.choices.begin(), option.choices.end(), value) == option.choices.end())
            value = option.defaultValue;
        values_.set(option.key, value);
    }
}

void TargetExportDialogModel::save(platform::SettingsStore& settings) const {
    settings.writeString(kTargetExportSection, settingKey(*target_, "folder"), folder);
    for (const TargetOption& option : target_->options())
        settings.writeString(kTargetExportSection, settingKey(*target_, option.key),
                             values_.value(option.key));
}

// When the browser gives back no folder, the current one stays.
void TargetExportDialogModel::chooseFolder(platform::Services& services) {
    if (auto chosen = services.chooseFolder("Export Folder", folder))
        folder = *chosen;
}

bool TargetExportDialogModel::run(model::Workspace& workspace) const {
    TargetSettings settings;
    std::string problem;
    // Settings that cannot be completed are told in a warning box and nothing is exported; false
    // then means the same to the caller as a failed export.
    if (!CompleteTargetSettings(*target_, values_, {}, settings, problem)) {
        workspace.services.messageBox(workspace.caption("Export"), problem,
                                      platform::MessageIcon::Warning, platform::MessageButtons::Ok);
        return false;
    }
    return RunExportTarget(workspace, *target_, settings, {NormaliseExportFolder(folder), ""});
}

} // namespace brixa::exporting
