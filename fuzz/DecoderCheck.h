#pragma once

// The check both reader targets make of one input.

#include "io/ImageFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

template <typename Decoder>
void CheckDecoder(Decoder decode, const uint8_t* data, size_t size, const std::string& name) {
    brixa::model::IndexedImage image;
    std::string message;
    if (decode(data, size, name, image, message)) {
        if (image.pixels.size() != size_t(image.width) * size_t(image.height))
            __builtin_trap();
        std::vector<uint8_t> rgba;
        brixa::io::ExpandToRgba(image, name, rgba, message);
    } else if (message.empty() || !image.pixels.empty()) {
        __builtin_trap(); // a refusal always says why and keeps nothing
    }
}
