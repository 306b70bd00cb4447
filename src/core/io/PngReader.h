#pragma once

#include "model/IndexedImage.h"
#include "model/Tileset.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// Decodes an indexed (palette) PNG of 1, 2, 4 or 8 bits per pixel held in
// memory, interlaced or not; `path` is the file named in messages. Every
// entry of the PLTE chunk is kept, also entries past those the depth can
// index; colours past the chunk stay black, and tRNS is ignored (colour 0 of each bank
// is transparent anyway). Every chunk's CRC is checked. Sides must be positive
// multiples of 8, and the tile limit is checked on the header before any pixel
// is decoded. On failure `image` is left empty and `message` says why.
bool DecodePng(const uint8_t* bytes, std::size_t length, const std::string& path,
               model::IndexedImage& image, std::string& message);

// Reads the PNG file at tileset.path into tileset.image, loads the collision
// set beside it and expands the image into `rgba`. On failure tileset.image
// and `rgba` are left empty.
bool ReadPngFile(model::Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba);

} // namespace brixa::io
