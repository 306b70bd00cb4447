#pragma once

#include "app/CommandRegistry.h"
#include "view/MapView.h"

namespace brixa::app {

// Plugs the map view's picture and navigation commands into the registry:
// background colours, grids, frame mask and centring, layer bounds, the
// auto-hide modes, solo and show all, the zoom levels and steps, Reset Map
// Pos and Toggle Map/Tile View, with the check marks of their menu items.
void InstallViewCommands(CommandRegistry& commands, view::MapView& view);

} // namespace brixa::app
