#pragma once

#include "app/BudgetMonitor.h"
#include "app/CommandRegistry.h"
#include "app/DialogHost.h"
#include "layers/LayerBarModel.h"
#include "model/BrushSet.h"
#include "model/Workspace.h"
#include "view/DisplayState.h"
#include "view/EditingTools.h"
#include "view/MapView.h"

#include <string>

namespace brixa::app {

// Facts about the installation, found once at start-up.
struct StartupEnvironment {
    std::string programFolder;   // where the program lies, "/"-separated, no trailing "/"
    bool romBasePresent = false; // "baseRom.gba" lies in programFolder
};

// The editor engine behind the main window: the workspace (map, tilesets,
// undo), how the view shows it, the frame's own state and the commands.
// The window creates one, plugs in its dialogs and asks it everything.
//
//  - `commands` holds the handlers; state(id, surface) and execute(id,
//    surface) evaluate the table's rules with facts() of this moment.
//  - `viewExists` is set by the window once its map view is built (the
//    commands that need "a map" need the view too).
//  - `mapView` is the map view engine the window's canvas talks to; its
//    picture and navigation commands are installed with the editor.
//  - `toolMode` is the frame's tool (the tool buttons' check marks);
//    `display.toolMode` is the view's copy.
//  - `layerBarVisible` (and `budgetDockVisible`) is what View > Layer Bar
//    (View > Hardware Budget) toggles; the window shows or
//    hides its dock after the command and sets it when the user closes the
//    dock by other means.
//  - The window's life cycle (start-up, creation, drops, close) is in
//    FrameCommands.h and Startup.h; the frame's own handlers are plugged in
//    by the constructor.
class Editor {
public:
    Editor(platform::Services& services, platform::SettingsStore& settings,
           platform::TextureUploader& textures, DialogHost& dialogs,
           StartupEnvironment environment);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    model::Workspace workspace;
    view::DisplayState display;
    model::BrushSet brushes;
    view::MapView mapView{workspace, display, brushes};
    // The layer bar's rows; the workspace updates them as the layers change.
    layers::LayerBarModel layerBar{workspace};
    // The map view's editing tools; their tool and brush commands are
    // installed with the editor.
    view::EditingTools tools{mapView};
    // The live hardware budget of the map, shown in the status bar and the
    // budget dock.
    BudgetMonitor budget{workspace};
    CommandRegistry commands;
    DialogHost& dialogs;
    const StartupEnvironment environment;

    bool viewExists = false;
    view::ToolMode toolMode = view::ToolMode::Paint;
    bool layerBarVisible = true;
    // What View > Hardware Budget toggles; the window shows or hides its dock.
    bool budgetDockVisible = false;

    CommandFacts facts() const;
    CommandState state(CommandId id, CommandSurface surface) const {
        return commands.state(id, facts(), surface);
    }
    bool execute(CommandId id, CommandSurface surface) {
        return commands.execute(id, facts(), surface);
    }

    // A key pressed in the window (`inMapView`: the map view has the focus).
    // Runs the command bound to it when the key's scope allows and the
    // command's menu item (or button) is enabled; true when one ran.
    bool pressKey(const platform::KeyChord& chord, bool inMapView);
};

} // namespace brixa::app
