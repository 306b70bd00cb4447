/*
 * Wraps the platform's open and save dialogs so that each kind of file keeps its own folder
 * between uses. A call looks up the kind's settings, builds a request with the start folder, shows
 * the dialog and stores the folder of the chosen path. The settings store is the only state
 * carried from one call to the next.
 */
#include "io/FileDialogWithMemory.h"

#include "base/SettingsTable.h"

#include <algorithm>

namespace brixa::io {

namespace {

using base::Setting;

// The three settings that belong to one kind of file, kept together so that reading and
// remembering use the same set.
struct FolderSettings {
    Setting useDefault;
    Setting defaultFolder;
    Setting lastFolder;
};

// Any kind other than Map gets the tileset settings, so a new DialogFileKind needs its own branch
// here.
FolderSettings settingsFor(DialogFileKind kind) {
    if (kind == DialogFileKind::Map)
        return {Setting::UseDefMapPath, Setting::DefMapPath, Setting::LastMapPath};
    return {Setting::UseDefTilesetPath, Setting::DefTilesetPath, Setting::LastTilesetPath};
}

platform::FileDialogRequest makeRequest(const model::Workspace& workspace, DialogFileKind kind,
                                        const std::string& title, const std::string& filter,
                                        const std::string& defaultExtension) {
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.defaultExtension = defaultExtension;
    request.startFolder = DialogStartFolder(workspace.settings, kind);
    return request;
}

std::optional<std::string> remember(model::Workspace& workspace, DialogFileKind kind,
                                    std::optional<std::string> chosen) {
    // An empty result leaves the remembered folder alone. A chosen path is recorded even while the
    // default folder is in use, so turning that preference off resumes at the latest folder.
    if (chosen)
        base::WriteSettingString(workspace.settings, settingsFor(kind).lastFolder,
                                 DialogFolderOf(*chosen));
    return chosen;
}

} // namespace

std::string DialogStartFolder(const platform::SettingsStore& settings, DialogFileKind kind) {
    const FolderSettings names = settingsFor(kind);
    return base::ReadSettingInt(settings, names.useDefault) != 0
               ? base::ReadSettingString(settings, names.defaultFolder)
               : base::ReadSettingString(settings, names.lastFolder);
}

std::string DialogFolderOf(const std::string& path) {
    std::string folder = path;
    // Unified first, so one search finds the last separator of either style: "C:\Maps\a.map" gives
    // "C:/Maps". A bare file name gives an empty string.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    const auto slash = folder.find_last_of('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

std::optional<std::string> OpenFileDialogWithMemory(model::Workspace& workspace,
                                                    DialogFileKind kind, const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& defaultExtension) {
    const auto request = makeRequest(workspace, kind, title, filter, defaultExtension);
    return remember(workspace, kind, workspace.services.openFile(request));
}

std::optional<std::string> SaveFileDialogWithMemory(model::Workspace& workspace,
                                                    DialogFileKind kind, const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& defaultExtension) {
    const auto request = makeRequest(workspace, kind, title, filter, defaultExtension);
    return remember(workspace, kind, workspace.services.saveFile(request));
}

} // namespace brixa::io
