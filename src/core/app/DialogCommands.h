#pragma once

#include "app/Editor.h"
#include "app/NewMapWizardModel.h"

// The commands that open the editor's dialogs.
namespace brixa::app {

inline constexpr const char* kNoViewForNewMapText =
    "Fatal Error! Map creation failed because the child window is not valid??";

// Plugs in New Map Wizard, Export Map As > Header, Binary and Tiled Map,
// Make .CLL Wizard, Preferences and Validate Tileset. The Editor does this
// when it is made.
void InstallDialogCommands(Editor& editor);

// The target screen of the display in whole tiles.
ScreenTiles ScreenInTiles(const view::DisplayState& display);

} // namespace brixa::app
