/*
 * Holds the choices of the Tiled export dialog between the settings store, the file dialog and the
 * exporter. load fills path, csv and embedTilesets, chooseFile and check work on the path, and
 * options turns the two flags into what the exporter takes. Nothing here writes to the store
 * except save, so a cancelled dialog leaves the settings as they were unless the caller saves.
 */
#include "export/TiledExportDialogModel.h"

#include "base/SettingsTable.h"
#include "export/ExportPaths.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

namespace brixa::exporting {

using base::Setting;

namespace {

std::string withTmxExtension(const std::string& mapPath) {
    const auto slash = mapPath.find_last_of('/');
    const auto dot = mapPath.find_last_of('.');
    // A dot counts only inside the file name: "/a.b/town" becomes "/a.b/town.tmx". A dot right
    // after the last slash starts a hidden name, so "/maps/.town" becomes "/maps/.town.tmx".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? mapPath.substr(0, dot) : mapPath) + ".tmx";
}

} // namespace

std::string TiledExportDialogModel::title(const std::string& programTitle) {
    return programTitle + " - Export Tiled Map";
}

void TiledExportDialogModel::load(const platform::SettingsStore& settings,
                                  const std::string& mapPath) {
    path = base::ReadSettingString(settings, Setting::TiledExportPath);
    if (path.empty() && mapPath.empty()) {
        const std::string folder = DefaultExportFolder();
        // The slash is added only when the folder lacks one, which avoids a doubled separator.
        path = folder + (folder.ends_with('/') ? "" : "/") + "map.tmx";
    } else if (path.empty()) {
        path = withTmxExtension(mapPath);
    }
    csv = base::ReadSettingInt(settings, Setting::TiledExportCsv) != 0;
    embedTilesets = base::ReadSettingInt(settings, Setting::TiledExportEmbed) != 0;
}

void TiledExportDialogModel::save(platform::SettingsStore& settings) const {
    base::WriteSettingString(settings, Setting::TiledExportPath, path);
    base::WriteSettingInt(settings, Setting::TiledExportCsv, csv ? 1 : 0);
    base::WriteSettingInt(settings, Setting::TiledExportEmbed, embedTilesets ? 1 : 0);
}

void TiledExportDialogModel::chooseFile(platform::Services& services) {
    platform::FileDialogRequest request;
    request.title = "Export Tiled Map";
    request.filter = kTiledMapFilter;
    request.defaultExtension = "tmx";
    const auto slash = path.find_last_of('/');
    request.startFolder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    request.initialFile = slash == std::string::npos ? path : path.substr(slash + 1);
    // A cancelled dialog returns nothing and leaves the path unchanged.
    if (auto chosen = services.saveFile(request))
        path = *chosen;
}

bool TiledExportDialogModel::check(std::string& message) const {
    return io::tiled::CheckTiledMapPath(path, message);
}

io::tiled::TiledExportOptions TiledExportDialogModel::options() const {
    return {csv ? io::tiled::CellEncoding::Csv : io::tiled::CellEncoding::Zlib, embedTilesets};
}

} // namespace brixa::exporting
