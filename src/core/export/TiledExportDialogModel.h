#pragma once

#include "io/tiled/TiledExport.h"

#include <string>

namespace brixa::platform {
class Services;
class SettingsStore;
} // namespace brixa::platform

namespace brixa::exporting {

inline constexpr const char* kTiledMapFilter =
    "Tiled Maps (*.tmx;*.tmj)|*.tmx;*.tmj|TMX Maps (*.tmx)|*.tmx|JSON Maps (*.tmj)|*.tmj||";

// The dialog in front of Export Map As > Tiled Map: the file (its extension
// chooses TMX or JSON), how the cells are written and whether the tilesets
// go inside the map. Kept in the "Settings" section.
class TiledExportDialogModel {
public:
    static std::string title(const std::string& programTitle);

    // The values last used; without a file yet, the map's own path with
    // ".tmx" in place of its extension (or "map.tmx" in the export folder
    // for a map never saved).
    void load(const platform::SettingsStore& settings, const std::string& mapPath);
    void save(platform::SettingsStore& settings) const;

    // "...": the save dialog, starting at the file; a chosen file replaces it.
    void chooseFile(platform::Services& services);
    // OK: false with `message` for a file that names no Tiled format.
    bool check(std::string& message) const;

    io::tiled::TiledExportOptions options() const;

    std::string path;
    bool csv = false;
    bool embedTilesets = false;
};

} // namespace brixa::exporting
