/*
 * Decides which brush cells around the centre the detail tool paints, and steps the size of that
 * patch. Rectangle and diagonals follow width and height, while the ellipse follows its two
 * factors alone.
 */
#include "view/DetailShapes.h"

#include <cstdlib>

namespace brixa::view {

bool DetailPaintSettings::Passes(int dx, int dy) const {
    const int inDiagonal = dx * dx + dy * dy;
    // Limits the length of both diagonals by the height alone. Height 3 gives 8, so (2, -1) with 5
    // is in and (2, -2) with 8 is out.
    const int radius = detailHeight * detailHeight - 1;
    switch (detailShape) {
    case DetailShape::ShapeRectangle:
        // The bounds are strict: width 3 covers dx from -2 to 2, and a width of 0 lets nothing
        // through.
        return std::abs(dx) < detailWidth && std::abs(dy) < detailHeight;
    case DetailShape::ShapeEllipse:
        // With both factors at 2, (1, 0) gives 0.5 and passes, while (1, 1) gives exactly 1 and
        // does not.
        return float(dy * dy) / ellipseHeightFactor + float(dx * dx) / ellipseWidthFactor < 1.0f;
    case DetailShape::ShapeSlash:
        return -detailWidth <= dx + dy && dx + dy <= detailWidth && inDiagonal < radius;
    case DetailShape::ShapeBackslash:
        return -detailWidth <= dy - dx && dy - dx <= detailWidth && inDiagonal < radius;
    }
    return false;
}

bool DetailPaintSettings::GrowUniform() {
    // Taken before the steps, and true if either side can still move: 11 and 10 become 11 and 11.
    const bool changed = detailHeight < kMaxDetailExtent || detailWidth < kMaxDetailExtent;
    if (detailHeight < kMaxDetailExtent)
        ++detailHeight;
    if (detailWidth < kMaxDetailExtent)
        ++detailWidth;
    return changed;
}

bool DetailPaintSettings::ShrinkUniform() {
    const bool changed = detailHeight > 0 || detailWidth > 0;
    if (detailHeight > 0)
        --detailHeight;
    if (detailWidth > 0)
        --detailWidth;
    return changed;
}

bool DetailPaintSettings::GrowWidth() {
    if (detailWidth >= kMaxDetailExtent)
        return false;
    ++detailWidth;
    ellipseWidthFactor *= 2.0f;
    return true;
}

bool DetailPaintSettings::ShrinkWidth() {
    if (detailWidth <= 1)
        return false;
    --detailWidth;
    ellipseWidthFactor /= 2.0f;
    return true;
}

bool DetailPaintSettings::GrowHeight() {
    if (detailHeight >= kMaxDetailExtent)
        return false;
    ++detailHeight;
    ellipseHeightFactor *= 2.0f;
    return true;
}

bool DetailPaintSettings::ShrinkHeight() {
    if (detailHeight <= 1)
        return false;
    --detailHeight;
    ellipseHeightFactor /= 2.0f;
    return true;
}

} // namespace brixa::view
