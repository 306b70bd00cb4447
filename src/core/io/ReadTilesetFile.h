#pragma once

#include "model/Workspace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brixa::io {

struct ReadTilesetResult {
    std::unique_ptr<model::Tileset> tileset; // null when it could not be read
    bool allocationFailed = false;           // no Tileset record could be made at all
};

// Makes a Tileset for the image file and reads it (with the collision set
// beside it) into `rgba`, the way every command that loads tile pages does.
// Failures are reported here: the allocation message, or the reader's message
// captioned "<title> - Tile Load Error".
ReadTilesetResult ReadTilesetFile(model::Workspace& workspace, const std::string& path,
                                  std::vector<uint8_t>& rgba);

} // namespace brixa::io
