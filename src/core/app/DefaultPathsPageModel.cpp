#include "app/DefaultPathsPageModel.h"

#include "platform/Services.h"
#include "platform/SettingsStore.h"

namespace brixa::app {

namespace {

constexpr const char* kSection = "Settings";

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
    map.folder = settings.readString(kSection, "DefMapPath", "");
    map.useDefault = settings.readInt(kSection, "UseDefMapPath", 0) != 0;
    tileset.folder = settings.readString(kSection, "DefTilesetPath", "");
    tileset.useDefault = settings.readInt(kSection, "UseDefTilesetPath", 0) != 0;
}

void DefaultPathsPageModel::save(platform::SettingsStore& settings) const {
    settings.writeString(kSection, "DefMapPath", map.folder);
    settings.writeInt(kSection, "UseDefMapPath", map.useDefault ? 1 : 0);
    settings.writeString(kSection, "DefTilesetPath", tileset.folder);
    settings.writeInt(kSection, "UseDefTilesetPath", tileset.useDefault ? 1 : 0);
}

bool DefaultPathsPageModel::browseMapFolder(platform::Services& services) {
    return browse(services, "Default Map Path", map);
}

bool DefaultPathsPageModel::browseTilesetFolder(platform::Services& services) {
    return browse(services, "Default Tileset Path", tileset);
}

} // namespace brixa::app
