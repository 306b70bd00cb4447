#pragma once

#include "io/BmpReader.h"
#include "io/BmpWriter.h"
#include "io/PcxReader.h"
#include "io/PngReader.h"
#include "io/PngWriter.h"
#include "model/IndexedImage.h"
#include "model/Tileset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixa::io {

// The file dialogs' filter for tile pages, every format the readers take.
inline constexpr const char* kTilePageFilter =
    "All Supported Tileset Formats|*.bmp;*.pcx;*.png|Bitmaps (*.bmp)|*.bmp|ZSoft PCX (*.pcx)|*.pcx|"
    "PNG Images (*.png)|*.png||";
// The entry that save dialogs for pictures add after their BMP entry: the
// picture is written as an 8-bit BMP unless a .png name is chosen.
inline constexpr const char* kPngFilterEntry = "Indexed PNG (*.png)|*.png|";

// The text after the last dot of the path's file name (empty for "tiles.");
// nothing when the name has no dot.
std::optional<std::string> FileExtension(const std::string& path);

// Reads the tileset's image from tileset.path with the reader its extension
// names ("bmp", "pcx" or "png", case-sensitive), loads the collision set beside it,
// fills `rgba` and computes the tile metrics. On failure `message` says why,
// false is returned and nothing of the image (pixels, palette, collision set,
// RGBA) remains. On success `message` is "No errors.".
bool LoadImageFile(model::Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba);

// Writes the image to `path` as an indexed PNG when the path's extension is
// "png", as an 8-bit BMP otherwise (replacing it only once all is written);
// false with `message` saying why when it cannot.
bool WriteImageFile(const std::string& path, const model::IndexedImage& image,
                    std::string& message);

// width x height x 4 bytes (red, green, blue, alpha), top row first; alpha 0
// for transparent indices (index % 16 == 0), 255 otherwise. `path` is the
// file named in the failure message. On success `message` is "No errors.".
bool ExpandToRgba(const model::IndexedImage& image, const std::string& path,
                  std::vector<uint8_t>& rgba, std::string& message);

} // namespace brixa::io
