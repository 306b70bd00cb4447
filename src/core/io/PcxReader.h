#pragma once

#include "model/IndexedImage.h"
#include "model/Tileset.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// Decodes an 8-bit, one-plane, run-length encoded PCX held in memory, with
// its 0x0C-marked 768-byte palette at the end; `path` is the file named in
// messages. On failure `image` is left empty and `message` says why.
bool DecodePcx(const uint8_t* bytes, std::size_t length, const std::string& path,
               model::IndexedImage& image, std::string& message);

// Reads the PCX file at tileset.path into tileset.image, loads the collision
// set beside it and expands the image into `rgba`. On failure tileset.image
// and `rgba` are left empty.
bool ReadPcxFile(model::Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba);

} // namespace brixa::io
