#pragma once

#include "model/IndexedImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// The bytes of an 8-bit BMP: 54 bytes of headers, 256 colour-table entries,
// rows bottom row first, width bytes each (width must be a multiple of 4).
// `palette` holds 768 bytes of red, green, blue.
std::vector<uint8_t> EncodeBmp8(const uint8_t* pixels, int32_t width, int32_t height,
                                const uint8_t* palette);
// Its headers and colour table alone, for a writer that sends the rows itself.
std::vector<uint8_t> EncodeBmp8Header(int32_t width, int32_t height, const uint8_t* palette);

// Writes EncodeBmp8's bytes to `path` (replacing it only once all is
// written); false with `message`, which gives the reason, when the file
// cannot be written.
bool WriteBmp8(const std::string& path, const uint8_t* pixels, int32_t width, int32_t height,
               const uint8_t* palette, std::string& message);

bool WriteImageBmp(const std::string& path, const model::IndexedImage& image, std::string& message);

} // namespace brixa::io
