#pragma once

#include "app/Editor.h"

#include <string>
#include <vector>

// The main window's own commands and life cycle, as engine calls the window
// makes at the moments named.
namespace brixa::app {

inline constexpr const char* kPaintLockingDisabledText = " Paint Locking: disabled";

// Plugs in the handlers of every command whose work the engine already has:
// the tool modes, the layer bar toggle, Undo, Open/Save/Save As, Open
// Tilesets, Export .CLL, Unique Tile Count, Export Active Layer to BMP, the
// tile page's Update/Remove/Export Active Tileset, Run Map and About. The
// Editor does this when it is made. The tool commands only store the mode
// (in `toolMode` and the view's copy); the painting tools replace their
// handlers with ones that call the map view's SetToolMode and store what it
// returns in `toolMode`.
void InstallFrameCommands(Editor& editor);

// The end of the main window's creation, once its bars are up: the title,
// the paint-locking pane and the view settings.
void FrameCreated(Editor& editor);

// The map view has been made: it counts as existing from now on, takes its
// colours and registers the collision tileset.
void ViewCreated(Editor& editor);

// Opens a map by path, as the recent-file list, the command line and a
// dropped map do. Refused, with a message, until the view exists. True when
// the map was loaded (the window title then names it).
bool OpenMapFile(Editor& editor, const std::string& path);

// Opens entry `index` of the recent-file list. An entry whose file is gone
// is taken off the list. True when the map was loaded.
bool OpenRecentFile(Editor& editor, std::size_t index);

// Files dropped on the view, in the order given: a map when the first one
// names one (the others are left, with a warning), else every one as a
// tileset image.
void DropFiles(Editor& editor, const std::vector<std::string>& paths);

// The window is asked to close (its close box or File > Exit). The view
// settings are saved first, then the user may save the map. False when the
// user cancelled: everything stays as it was. True when the window may
// close: the project has been cleared.
bool RequestClose(Editor& editor);

} // namespace brixa::app
