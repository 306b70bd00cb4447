#include "io/FileDialogWithMemory.h"

#include "app/SettingsKeys.h"

#include <algorithm>

namespace brixa::io {

namespace {

namespace keys = app::settings;

struct FolderKeys {
    const char* useDefault;
    const char* defaultFolder;
    const char* lastFolder;
};

FolderKeys keysFor(DialogFileKind kind) {
    if (kind == DialogFileKind::Map)
        return {keys::kUseDefMapPath, keys::kDefMapPath, keys::kLastMapPath};
    return {keys::kUseDefTilesetPath, keys::kDefTilesetPath, keys::kLastTilesetPath};
}

platform::FileDialogRequest makeRequest(const model::Workspace& workspace, DialogFileKind kind,
                                        const std::string& title, const std::string& filter,
                                        const std::string& defaultExtension) {
    const FolderKeys names = keysFor(kind);
    const auto& settings = workspace.settings;
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.defaultExtension = defaultExtension;
    request.startFolder = settings.readInt(keys::kSection, names.useDefault, 0) != 0
                              ? settings.readString(keys::kSection, names.defaultFolder, "")
                              : settings.readString(keys::kSection, names.lastFolder, "");
    return request;
}

std::optional<std::string> remember(model::Workspace& workspace, DialogFileKind kind,
                                    std::optional<std::string> chosen) {
    if (chosen)
        workspace.settings.writeString(keys::kSection, keysFor(kind).lastFolder,
                                       DialogFolderOf(*chosen));
    return chosen;
}

} // namespace

std::string DialogFolderOf(const std::string& path) {
    std::string folder = path;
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
