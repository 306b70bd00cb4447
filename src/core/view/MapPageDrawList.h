#pragma once

#include "model/MapProject.h"
#include "view/DrawList.h"

namespace brixa::view {

inline constexpr const char* kEmptyWorkspaceText =
    "Use the New Map Wizard (Ctrl+N) to create a workspace.";

// The display state the map page is drawn with.
struct MapPageState {
    int clientWidth = 0;
    int clientHeight = 0;
    Colour clearColour{0.0f, 0.0f, 0.0f, 0.0f};
};

// The operations of one map-page paint. A project without layers shows only
// the hint to start a map. Drawing the layers themselves is not built yet: a
// project with layers gets the cleared background.
DrawList BuildMapPageDrawList(const model::MapProject& project, const MapPageState& state);

} // namespace brixa::view
