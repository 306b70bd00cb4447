#pragma once

#include "model/IndexedImage.h"
#include "model/Tileset.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// Decodes an uncompressed 4- or 8-bit BMP held in memory into `image`; `path`
// is the file named in messages. Sides must be positive multiples of 8. On
// failure `image` is left empty and `message` says why.
bool DecodeBmp(const uint8_t* bytes, std::size_t length, const std::string& path,
               model::IndexedImage& image, std::string& message);

// Decodes a BMP held in memory into tileset.image (messages name tileset.path)
// and expands it into `rgba`. Loads no collision set and computes no tile
// metrics. On failure tileset.image and `rgba` are left empty.
bool ReadBmp(model::Tileset& tileset, const uint8_t* bytes, std::size_t length,
             std::string& message, std::vector<uint8_t>& rgba);

// Reads the whole file at tileset.path into tileset.image, loads the collision
// set beside it and expands the image into `rgba`. On failure tileset.image
// and `rgba` are left empty.
bool ReadBmpFile(model::Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba);

} // namespace brixa::io
