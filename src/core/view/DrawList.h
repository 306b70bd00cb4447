#pragma once

#include "view/PixelRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace brixa::view {

// What a page wants drawn, as plain operations the canvas executes in order,
// with OpenGL or with QPainter.
// Coordinates are those of the current projection; until a SetProjection the
// canvas uses one pixel per unit with the origin top-left and y downward.

struct Colour {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
    friend bool operator==(const Colour&, const Colour&) = default;
};

struct Point {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Point&, const Point&) = default;
};

enum class BlendMode {
    Replace, // source 1, destination 0
    Alpha,   // source alpha, one minus source alpha
    Opaque,  // blending off, for sources of full alpha only: the same pixels as Alpha, cheaper
};

inline constexpr int64_t kNoTexture = -1;

struct ClearOp {
    Colour colour;
    friend bool operator==(const ClearOp&, const ClearOp&) = default;
};

// Orthographic projection: the view's left edge shows x = left, the top y = top.
struct SetProjectionOp {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    friend bool operator==(const SetProjectionOp&, const SetProjectionOp&) = default;
};

struct SetBlendOp {
    BlendMode mode = BlendMode::Alpha;
    friend bool operator==(const SetBlendOp&, const SetBlendOp&) = default;
};

// Texture for the quad batches that follow; kNoTexture turns texturing off.
struct BindTextureOp {
    int64_t texture = kNoTexture;
    friend bool operator==(const BindTextureOp&, const BindTextureOp&) = default;
};

struct TexturedVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    friend bool operator==(const TexturedVertex&, const TexturedVertex&) = default;
};

// Quads of four corners each, in drawing order, multiplied by the colour.
struct QuadBatchOp {
    Colour colour;
    std::vector<TexturedVertex> corners; // 4 per quad
    friend bool operator==(const QuadBatchOp&, const QuadBatchOp&) = default;
};

// A picture the canvas keeps as a texture between paints: `width` x
// `height` RGBA pixels at `rgba`, which stay valid while the list is run.
// The canvas makes the texture the first time it meets `id` (or when the
// size changes) from all the pixels, and otherwise copies only the `changed`
// rectangles. The quads (4 corners each, texture coordinates normalised)
// are drawn multiplied by the colour: the first `opaqueQuads` with blending
// off, as their texels and the colour are of full alpha, the rest blended.
struct PictureOp {
    Colour colour;
    uint64_t id = 0;
    int width = 0;
    int height = 0;
    const uint8_t* rgba = nullptr;
    std::vector<PixelRect> changed;
    std::vector<TexturedVertex> corners;
    uint32_t opaqueQuads = 0;
    friend bool operator==(const PictureOp&, const PictureOp&) = default;
};

// The whole view's pixels, opaque: `width` x `height` RGBA pixels at `rgba`,
// valid while the list is run, the bottom row first, as framebuffers hold
// them, so the canvas can copy them in as they are instead of drawing them.
// Kept between paints like a picture: made the first time `id` is met, then
// only the `changed` rectangles (view pixels, from the top) copied in. The
// corners place it as a quad (normalised texture coordinates) where it
// cannot be copied.
struct ViewPixelsOp {
    uint64_t id = 0;
    int width = 0;
    int height = 0;
    const uint8_t* rgba = nullptr;
    std::vector<PixelRect> changed;
    std::vector<TexturedVertex> corners;
    friend bool operator==(const ViewPixelsOp&, const ViewPixelsOp&) = default;
};

enum class LineShape {
    Segments, // each pair of points is one line
    Strip,    // one open polyline
    Loop,     // one closed outline
};

struct LinesOp {
    Colour colour;
    float width = 1.0f;
    LineShape shape = LineShape::Segments;
    std::vector<Point> points;
    friend bool operator==(const LinesOp&, const LinesOp&) = default;
};

struct FillRectOp {
    Colour colour;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    friend bool operator==(const FillRectOp&, const FillRectOp&) = default;
};

// Text whose baseline starts at the raster position (x, y) in view pixels.
struct TextOp {
    Colour colour;
    int x = 0;
    int y = 0;
    std::string text;
    friend bool operator==(const TextOp&, const TextOp&) = default;
};

using DrawOp = std::variant<ClearOp, SetProjectionOp, SetBlendOp, BindTextureOp, QuadBatchOp,
                            PictureOp, ViewPixelsOp, LinesOp, FillRectOp, TextOp>;

struct DrawList {
    std::vector<DrawOp> ops;
    // Pictures that no later list draws again: the canvas frees its textures.
    std::vector<uint64_t> released;
    // Differs between two lists whose textures (other than pictures) may
    // hold different pixels, even under the same names.
    uint64_t textureRevision = 0;

    template <typename Op> void add(Op op) { ops.emplace_back(std::move(op)); }
};

} // namespace brixa::view
