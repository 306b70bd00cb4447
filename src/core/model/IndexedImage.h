#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace brixa::model {

inline constexpr int kPaletteBytes = 768; // 256 entries of red, green, blue

// A palettised picture: one palette index per pixel, top row first.
struct IndexedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels; // width x height
    std::array<uint8_t, kPaletteBytes> palette = {};

    bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    void clear() { *this = IndexedImage{}; }
};

// A pixel is transparent when it uses colour 0 of its 16-colour bank.
inline bool isTransparentIndex(uint8_t index) {
    return (index & 0x0F) == 0;
}

} // namespace brixa::model
