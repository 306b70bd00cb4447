#pragma once

#include "model/CollisionFlipMaps.h"
#include "model/EditorSinks.h"
#include "model/MapProject.h"
#include "model/ProjectChanges.h"
#include "model/TilesetRegistry.h"
#include "model/UndoHistory.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "platform/TextureUploader.h"

#include <string>

namespace brixa::model {

inline constexpr const char* kProgramTitle = "Brixa v0.99";

// The engine state of one editor window: the open map, the program's tilesets
// and undo history, and the outside world they talk to. Commands take it.
class Workspace {
public:
    Workspace(platform::Services& services, platform::SettingsStore& settings,
              platform::TextureUploader& textures)
        : services(services), settings(settings), textures(textures) {
        undo.attach(*this);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    platform::Services& services;
    platform::SettingsStore& settings;
    platform::TextureUploader& textures;
    LayerBarSink* layerBar = &nullLayerBar_;
    BrushSink* brushes = &nullBrushes_;

    std::string title = kProgramTitle;
    // Maps opened and saved go to the recent-file list; batch tools turn it off.
    bool rememberRecentFiles = true;
    // Members are destroyed bottom-up: the history may own layers, so it goes
    // before the project.
    TilesetRegistry registry;
    MapProject project;
    UndoHistory undo;
    // Whatever changes the project tells these; the history does for every edit.
    ProjectChanges changes;
    // Made from the collision tileset each time one is registered.
    CollisionFlipMaps collisionFlipMaps;

    // "<title> - <action>", the caption of most messages.
    std::string caption(const std::string& action) const { return title + " - " + action; }

private:
    NullLayerBar nullLayerBar_;
    NullBrushes nullBrushes_;
};

} // namespace brixa::model
