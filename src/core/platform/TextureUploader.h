#pragma once

#include <cstdint>
#include <optional>

namespace brixa::platform {

// The editor asks for no texture with a side longer than this, whatever the
// driver would take, so whether a tile page can be shown does not depend on
// the machine (every OpenGL 4 driver takes 16384).
inline constexpr int kLargestTextureSide = 16384;

// Makes textures from RGBA buffers (width x height x 4 bytes, top row first).
// The GL canvas implements it; tests use a fake that accepts or refuses.
class TextureUploader {
public:
    virtual ~TextureUploader() = default;
    // The texture name, or nothing when the driver refuses the size.
    virtual std::optional<int64_t> uploadRgba(const uint8_t* rgba, int width, int height) = 0;
    virtual void deleteTexture(int64_t texture) = 0;
    // The longest texture side that uploadRgba can take.
    virtual int largestTextureSide() const { return kLargestTextureSide; }
};

} // namespace brixa::platform
