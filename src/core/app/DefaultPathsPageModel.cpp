/*
 * Moves the two folder choices between the settings store and the page's fields, and lets a folder
 * browser replace either folder. Browsing changes only the fields; nothing reaches the store until
 * save runs.
 */
#include "app/DefaultPathsPageModel.h"

#include "base/SettingsTable.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

namespace brixa::app {

namespace {

using base::Setting;

// Starts the browser at the current folder. Cancelling leaves the choice untouched, and useDefault
// is never changed here.
bool browse(platform::Services& services, const char* title,
            DefaultPathsPageModel::FolderChoice& choice) {
    const auto chosen = services.chooseFolder(title, choice.folder);
    if (!chosen)
        return false;
    choice.folder = *chosen;
    return true;
}

} // namespace

void DefaultPathsPageModel::load(const platform::SettingsStore& settings) {
    map.folder = base::ReadSettingString(settings, Setting::DefMapPath);
    // A missing setting reads as 0, so the default folder is off; any other number counts as on,
    // and a stored 5 is saved back as 1.
    map.useDefault = base::ReadSettingInt(settings, Setting::UseDefMapPath, 0) != 0;
    tileset.folder = base::ReadSettingString(settings, Setting::DefTilesetPath);
    tileset.useDefault = base::ReadSettingInt(settings, Setting::UseDefTilesetPath, 0) != 0;
}

void DefaultPathsPageModel::save(platform::SettingsStore& settings) const {
    base::WriteSettingString(settings, Setting::DefMapPath, map.folder);
    base::WriteSettingInt(settings, Setting::UseDefMapPath, map.useDefault ? 1 : 0);
    base::WriteSettingString(settings, Setting::DefTilesetPath, tileset.folder);
    base::WriteSettingInt(settings, Setting::UseDefTilesetPath, tileset.useDefault ? 1 : 0);
}

bool DefaultPathsPageModel::browseMapFolder(platform::Services& services) {
    return browse(services, "Default Map Path", map);
}

bool DefaultPathsPageModel::browseTilesetFolder(platform::Services& services) {
    return browse(services, "Default Tileset Path", tileset);
}

} // namespace brixa::app
