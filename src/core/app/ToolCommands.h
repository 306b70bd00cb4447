#pragma once

#include "app/Editor.h"
#include "view/EditingTools.h"

namespace brixa::app {

// Plugs the tool switches (F1 to F6) and the brush commands of the table
// into the editor's registry, handled by the map view's editing tools. The
// frame keeps the tool the switch returns as its own copy.
void InstallToolCommands(Editor& editor, view::EditingTools& tools);

} // namespace brixa::app
