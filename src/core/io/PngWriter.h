#pragma once

#include "io/PngRowWriter.h"
#include "model/IndexedImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// The bytes of an 8-bit indexed PNG of the image, not interlaced, with all 256
// palette entries (banks the pixels do not use are kept, so the page read back
// is the same page). False with `message` when the image is inconsistent or
// the encoder fails.
bool EncodePng8(const model::IndexedImage& image, std::vector<uint8_t>& bytes, std::string& message,
                PngAlpha alpha = PngAlpha::Opaque);

// Writes EncodePng8's bytes to `path`, encoded straight into the file (see
// PngRowWriter), replacing it only once all is written; false with
// `message`, which gives the reason, when the file cannot be written.
bool WriteImagePng(const std::string& path, const model::IndexedImage& image, std::string& message,
                   PngAlpha alpha = PngAlpha::Opaque);

} // namespace brixa::io
