#pragma once

// What an image reader makes of a file's bytes, for the readers' tests.

#include "model/IndexedImage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::testing {

struct Decoded {
    bool ok = false;
    std::string message;
    model::IndexedImage image;
};

// A reader's entry point: bytes and the file's name in, the image or a message out.
using ImageDecoder = bool (*)(const uint8_t* bytes, std::size_t length, const std::string& path,
                              model::IndexedImage& image, std::string& message);

inline Decoded decodeWith(ImageDecoder decoder, const std::vector<uint8_t>& bytes,
                          const std::string& path) {
    Decoded result;
    result.ok = decoder(bytes.data(), bytes.size(), path, result.image, result.message);
    return result;
}

} // namespace brixa::testing
