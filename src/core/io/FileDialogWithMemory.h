#pragma once

#include "model/Workspace.h"

#include <optional>
#include <string>

namespace brixa::io {

// Which folder setting a file dialog starts in and remembers.
enum class DialogFileKind { Map, Tileset };

// File dialogs that start in the default folder when the preferences ask for
// it, else in the folder of the last file of their kind, and remember the
// folder of the chosen file. The open form takes existing files only; the save
// form asks before overwriting (both left to the platform's dialog).
std::optional<std::string> OpenFileDialogWithMemory(model::Workspace& workspace,
                                                    DialogFileKind kind, const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& defaultExtension);
std::optional<std::string> SaveFileDialogWithMemory(model::Workspace& workspace,
                                                    DialogFileKind kind, const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& defaultExtension);

// Where a dialog of that kind starts: the default folder when the
// preferences ask for it, else the folder of the last file chosen.
std::string DialogStartFolder(const platform::SettingsStore& settings, DialogFileKind kind);

// The folder the dialogs remember for a chosen path: everything before the
// last slash, backslashes turned into forward slashes.
std::string DialogFolderOf(const std::string& path);

} // namespace brixa::io
