#pragma once

#include "model/Workspace.h"

#include <string>

namespace brixa::io {

inline constexpr const char* kTilePageLayerName = "BMP_tilepage";
inline constexpr const char* kCollisionSetLayerName = "CLL_Layer";

// Writes the project's collision layer as the .cll of its first tileset (the
// writer's name rule); clears `modified` on success. Reports its own failures.
bool ExportCollisionSet(model::Workspace& workspace);

// Replaces the project with one for making the image's collision set: a
// primary layer showing the whole tile page and a collision layer of the same
// size, filled from the image's .cll (loadExisting) or else guessed from the
// tile shapes (autoGenerate, with or without the match filter). False when
// the image could not be loaded or a layer not made; the project is then empty
// or partly built, and the user has been told why.
bool BuildCollisionProject(model::Workspace& workspace, const std::string& path, bool loadExisting,
                           bool autoGenerate, bool matchFilter);

} // namespace brixa::io
