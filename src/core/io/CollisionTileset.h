#pragma once

#include "model/Workspace.h"

namespace brixa::io {

// Read from the current directory when it is there.
inline constexpr const char* kCollisionTilesPath = "collisionTiles.bmp";

// Registers the collision tileset: "collisionTiles.bmp" from the current
// directory, or the built-in page when that cannot be read. Called when the
// view is created, and after loading a map that brought no collision tileset.
bool LoadCollisionTileset(model::Workspace& workspace);

} // namespace brixa::io
