#pragma once

#include <string>

namespace brixa::platform {
class Services;
class SettingsStore;
} // namespace brixa::platform

namespace brixa::app {

// The "Default Paths" page: for map files and for tileset images, whether
// the file dialogs start in the most recent folder or in a default folder.
class DefaultPathsPageModel {
public:
    // One group of the page.
    struct FolderChoice {
        bool useDefault = false; // "Always use default path" selected
        std::string folder;      // kept and written even while it is greyed
    };

    void load(const platform::SettingsStore& settings);
    void save(platform::SettingsStore& settings) const;

    // The folder edit and its "..." are usable only with the default path.
    static bool folderEnabled(const FolderChoice& choice) { return choice.useDefault; }

    // The "..." buttons: the folder browser; a chosen folder goes into the
    // edit. False when cancelled.
    bool browseMapFolder(platform::Services& services);
    bool browseTilesetFolder(platform::Services& services);

    FolderChoice map;
    FolderChoice tileset;
};

} // namespace brixa::app
