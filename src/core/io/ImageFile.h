#pragma once

#include "model/IndexedImage.h"
#include "model/Tileset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// Reads the tileset's image from tileset.path (the reader is chosen by the
// extension), loads the collision set that belongs to it, expands the RGBA
// buffer and computes the tile metrics. On failure `message` says why and
// nothing of the image remains.
bool LoadImageFile(model::Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba);

// Decodes a BMP held in memory; `name` is the path named in messages.
bool ReadBmp(const uint8_t* data, std::size_t size, const std::string& name,
             model::IndexedImage& image, std::string& message);

// width x height x 4 bytes; alpha 0 for transparent indices, 255 otherwise.
std::vector<uint8_t> ExpandToRgba(const model::IndexedImage& image);

// Writes the image as an 8-bit BMP; false (with message) when the file cannot be written.
bool WriteImageBmp(const std::string& path, const model::IndexedImage& image,
                   std::string& message);

} // namespace brixa::io
