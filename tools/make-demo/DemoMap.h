#pragma once

#include "model/IndexedImage.h"
#include "model/Workspace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::demo {

// Where the pieces of the demo are kept, relative to its folder.
inline constexpr const char* kDemoMapName = "demo.brx";
inline constexpr const char* kBackgroundPageName = "background.bmp";
inline constexpr const char* kTerrainPageName = "terrain.bmp";

struct DemoPages {
    model::IndexedImage background;
    model::IndexedImage terrain;
    std::vector<uint8_t> terrainCollision; // one collision tile per terrain tile
};

// Makes the demo map in the workspace: the built-in collision page and the
// two tile pages as tilesets, then, bottom to top, a sky layer (scrolling at a
// quarter of the speed), a hills layer (half speed), the ground, its
// collision layer and a few entities. The map and its tilesets are named by
// the file names above, so the map does not depend on where it was made.
// False when the engine refused a step (it has said why).
bool BuildDemoMap(model::Workspace& workspace, const DemoPages& pages);

} // namespace brixa::demo
