#pragma once

#include "io/BmpReader.h"
#include "io/BmpWriter.h"
#include "io/PcxReader.h"
#include "model/IndexedImage.h"
#include "model/Tileset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixa::io {

// The text after the last dot of the path's file name (empty for "tiles.");
// nothing when the name has no dot.
std::optional<std::string> FileExtension(const std::string& path);

// Reads the tileset's image from tileset.path with the reader its extension
// names ("bmp" or "pcx", case-sensitive), loads the collision set beside it,
// fills `rgba` and computes the tile metrics. On failure `message` says why,
// false is returned and nothing of the image (pixels, palette, collision set,
// RGBA) remains. On success `message` is "No errors.".
bool LoadImageFile(model::Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba);

// width x height x 4 bytes (red, green, blue, alpha), top row first; alpha 0
// for transparent indices (index % 16 == 0), 255 otherwise. `path` is the
// file named in the failure message. On success `message` is "No errors.".
bool ExpandToRgba(const model::IndexedImage& image, const std::string& path,
                  std::vector<uint8_t>& rgba, std::string& message);

} // namespace brixa::io
