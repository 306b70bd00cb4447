#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace brixa::view {

// What a page wants drawn, as plain operations the GL canvas executes in order.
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

// Quads the canvas keeps between paints. The corners are in cells (x the
// column, y the row) and land at corner * scale + (offsetX, offsetY), which
// is exact while all three are whole numbers. The canvas uploads the corners
// the first time it meets `id` and draws its own copy from then on: an id
// names one set of corners for good, until the list releases it. Only the
// quads firstQuad .. firstQuad + quadCount - 1 are drawn this time.
struct KeptQuadsOp {
    Colour colour;
    uint64_t id = 0;
    std::shared_ptr<const std::vector<TexturedVertex>> corners; // 4 per quad
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    friend bool operator==(const KeptQuadsOp&, const KeptQuadsOp&) = default;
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
                            KeptQuadsOp, LinesOp, FillRectOp, TextOp>;

struct DrawList {
    std::vector<DrawOp> ops;
    // Kept quads that no later list draws again: the canvas frees its copies.
    std::vector<uint64_t> released;

    template <typename Op> void add(Op op) { ops.emplace_back(std::move(op)); }
};

} // namespace brixa::view
