#pragma once

#include <cstdint>

namespace brixa::view {

enum class DetailShape : int32_t {
    ShapeRectangle = 0,
    ShapeEllipse = 1,
    ShapeSlash = 2,
    ShapeBackslash = 3,
};

// The patch that the detail-paint tool cuts out of the brush around its
// centre. One set for the program; not stored anywhere.
struct DetailPaintSettings {
    DetailShape detailShape = DetailShape::ShapeEllipse;
    int detailWidth = 3;
    int detailHeight = 3;
    float ellipseWidthFactor = 2.0f;
    float ellipseHeightFactor = 2.0f;

    // Whether the brush cell at offset (dx, dy) from the brush centre is painted.
    bool Passes(int dx, int dy) const;

    // The grow and shrink commands; each answers whether anything changed.
    // Uniform steps leave the ellipse factors alone and shrink down to 0;
    // width and height double or halve their factor and stop at 1 going down.
    bool GrowUniform();
    bool ShrinkUniform();
    bool GrowWidth();
    bool ShrinkWidth();
    bool GrowHeight();
    bool ShrinkHeight();
};

inline constexpr int kMaxDetailExtent = 11;

} // namespace brixa::view
