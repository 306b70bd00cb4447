#pragma once

#include "model/Tileset.h"

#include <string>

namespace brixa::io {

// The .cll file read beside the image: the extension of the image path
// replaced, letter case kept.
std::string CollisionSetReadPath(const std::string& imagePath);
// The .cll file written: lowercased, ".bmp"/".pcx" replaced, otherwise appended.
std::string CollisionSetWritePath(const std::string& imagePath);

// Fills tileset.collisionSet from the .cll beside its image; silent on every failure.
bool LoadCollisionSet(model::Tileset& tileset);

} // namespace brixa::io
