/*
 * Moves an export definition between the dialog's model, the settings store and definition files.
 * Loading and saving settings need no dialog, while import and export first ask for a path and
 * report failures in a message box. Their result is true only when a file was really read or
 * written.
 */
#include "export/CustomizeExportModel.h"

#include "export/ExportDefinitionFile.h"
#include "platform/Services.h"

namespace brixa::exporting {

using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// Shared by the save and load dialogs, so both offer the same file type and extension and start in
// the folder they are given.
platform::FileDialogRequest definitionDialog(const char* title, const std::string& folder) {
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = kDefinitionFileFilter;
    request.defaultExtension = kDefinitionFileExtension;
    request.startFolder = folder;
    return request;
}

} // namespace

bool ReadDefinitionFileTelling(platform::Services& services, const std::string& path,
                               const std::string& caption, ExportDefinition& definition) {
    const exporting::DefinitionReadResult result =
        exporting::ReadExportDefinitionFile(path, definition);
    switch (result.status) {
    case exporting::DefinitionReadStatus::Loaded:
        return true;
    // A wrong version is told under the application's name without an icon, whereas a file that
    // cannot be opened or is damaged gets the caller's caption and a warning icon.
    case exporting::DefinitionReadStatus::InvalidVersion:
        services.messageBox(exporting::kApplicationName, result.message, MessageIcon::None,
                            MessageButtons::Ok);
        return false;
    case exporting::DefinitionReadStatus::CannotOpen:
    case exporting::DefinitionReadStatus::Damaged:
        services.messageBox(caption, result.message, MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    // Reached only by a status outside the cases above, which counts as not loaded.
    return false;
}

void CustomizeExportModel::load(const platform::SettingsStore& settings) {
    definition = LoadExportDefinition(settings);
}

void CustomizeExportModel::save(platform::SettingsStore& settings) const {
    // The number is normalised on a copy, because save is const and the model keeps the value as
    // it was entered.
    ExportDefinition stored = definition;
    stored.numAutoGen = NormalisedNumAutoGen(stored.numAutoGen);
    SaveExportDefinition(settings, stored);
}

bool CustomizeExportModel::exportDefinition(platform::Services& services,
                                            const std::string& programTitle,
                                            const std::string& programFolder) const {
    const auto path = services.saveFile(definitionDialog("Save Export Definition", programFolder));
    // A cancelled dialog returns false without a message. The caller gets the same false after a
    // failed write, but by then the user has been told.
    if (!path || path->empty())
        return false;
    std::string message;
    if (exporting::WriteExportDefinitionFile(*path, definition, message))
        return true;
    services.messageBox(title(programTitle),
                        "The export definition could not be saved.\n\n" + message,
                        MessageIcon::Warning, MessageButtons::Ok);
    return false;
}

bool CustomizeExportModel::importDefinition(platform::Services& services,
                                            const std::string& programTitle,
                                            const std::string& programFolder) {
    const auto path = services.openFile(definitionDialog("Load Export Definition", programFolder));
    if (!path || path->empty())
        return false;
    // Reads straight into the model's own definition, so on success the imported one replaces what
    // was being edited. It reaches the settings only through a later save.
    return ReadDefinitionFileTelling(services, *path, title(programTitle), definition);
}

} // namespace brixa::exporting
