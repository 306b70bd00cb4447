#pragma once

#include "platform/TextureUploader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brixa::testing {

// Accepts every upload unless told to refuse; keeps a copy of every buffer
// offered, refused ones too.
class FakeTextures : public platform::TextureUploader {
public:
    std::optional<int64_t> uploadRgba(const uint8_t* rgba, int width, int height) override {
        uploads.push_back(
            {width, height, std::vector<uint8_t>(rgba, rgba + std::size_t(width) * height * 4)});
        if (refuse)
            return std::nullopt;
        return nextName++;
    }
    void deleteTexture(int64_t texture) override { deleted.push_back(texture); }
    int largestTextureSide() const override { return largestSide; }

    struct Upload {
        int width;
        int height;
        std::vector<uint8_t> rgba;
    };
    bool refuse = false;
    int largestSide = platform::kLargestTextureSide;
    int64_t nextName = 1;
    std::vector<Upload> uploads;
    std::vector<int64_t> deleted;
};

} // namespace brixa::testing
