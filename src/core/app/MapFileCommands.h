#pragma once

#include "model/Workspace.h"

#include <optional>
#include <string>

namespace brixa::app {

inline constexpr const char* kMapFileFilter = "Map Files (*.brx)|*.brx||";
// Open Map also takes Tiled's maps, which open as new, unsaved maps.
inline constexpr const char* kOpenMapFileFilter =
    "All Maps (*.brx;*.tmx;*.tmj)|*.brx;*.tmx;*.tmj|Map Files (*.brx)|*.brx|"
    "Tiled Maps (*.tmx;*.tmj)|*.tmx;*.tmj||";
inline constexpr const char* kMapFileExtension = ".brx";
// Where the word that marks a Tiled map's collision layer is kept.
inline constexpr const char* kTiledSettingsSection = "Tiled";
inline constexpr const char* kCollisionWordKey = "CollisionLayerWord";

// Save Map (askForPath false) and Save Map As (true). Writes version 7 (8 for
// layers with background settings) to a temporary file beside the target and renames it over the
// target, so a failed save leaves the previous file as it was; the project then keeps its path and
// its modified flag. False when there is nothing to save, the dialog was cancelled or the file
// could not be written (the user has been told).
bool SaveMap(model::Workspace& workspace, bool askForPath);

// Save Map as the unsaved-changes question runs it (QuerySaveChanges): in
// place, asking for a path only when the map has never been saved.
bool SaveOpenMap(model::Workspace& workspace);

// Open Map (no path: asks for one) and opening a map by name. Offers to save
// the open map first. Once the file has been read, the previous map is gone;
// a file that cannot be read leaves an empty project behind. True when the
// map was loaded. A Tiled map (.tmx, .tmj) becomes a new map that has never
// been saved, so Save Map asks for a .brx name rather than write over it.
bool LoadMap(model::Workspace& workspace, const std::optional<std::string>& path = std::nullopt);

// Opens a recovery copy as LoadMap opens a map; its messages call the file
// the recovery copy of `mapPath` (empty: of a map that was never saved).
bool LoadRecoveryCopy(model::Workspace& workspace, const std::string& copyPath,
                      const std::string& mapPath);

// File > Close Map: offers to save the open map as opening another one does,
// then leaves an empty workspace (the collision tileset stays). False when
// the user kept the map.
bool CloseMap(model::Workspace& workspace);

// The main window's caption: "<title> - <path>", with "  (Un-opt. mode)" for
// an un-optimised map.
void SetMapTitle(model::Workspace& workspace);

} // namespace brixa::app
