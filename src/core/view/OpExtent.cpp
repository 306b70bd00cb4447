/*
 * Works out which view pixels a draw op may touch by collecting its corner points in a Bounds,
 * then shifting them by the view corner and rounding outwards. The result may be too large but
 * should not be too small.
 */
#include "view/OpExtent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brixa::view {

namespace {

// Pixels beyond an op's corners it may still touch: line ends and widths.
constexpr float kMargin = 2.0f;

class Bounds {
public:
    void add(float x, float y) {
        left_ = std::min(left_, x);
        right_ = std::max(right_, x);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
    }
    std::optional<PixelRect> inView(float left, float top, float grow) const {
        // True only when no point was added, as for an empty batch, since the bounds start
        // inverted.
        if (left_ > right_)
            return std::nullopt;
        // Rounds away from the middle: with a view corner of 0 and a margin of 2, edges 10.3 and
        // 20.5 become 8 and 23.
        return PixelRect{int(std::floor(left_ - left - grow)), int(std::floor(top_ - top - grow)),
                         int(std::ceil(right_ - left + grow)),
                         int(std::ceil(bottom_ - top + grow))};
    }

private:
    float left_ = std::numeric_limits<float>::max();
    float top_ = std::numeric_limits<float>::max();
    float right_ = std::numeric_limits<float>::lowest();
    float bottom_ = std::numeric_limits<float>::lowest();
};

} // namespace

std::optional<PixelRect> ExtentInView(const DrawOp& op, float left, float top) {
    Bounds bounds;
    float grow = kMargin;
    if (const auto* batch = std::get_if<QuadBatchOp>(&op)) {
        for (const TexturedVertex& corner : batch->corners)
            bounds.add(corner.x, corner.y);
    } else if (const auto* lines = std::get_if<LinesOp>(&op)) {
        for (const Point& point : lines->points)
            bounds.add(point.x, point.y);
        // Adds the full width, more than the half a centred line needs on each side.
        grow += lines->width;
    } else if (const auto* fill = std::get_if<FillRectOp>(&op)) {
        bounds.add(fill->left, fill->top);
        bounds.add(fill->right, fill->bottom);
    } else {
        return std::nullopt;
    }
    return bounds.inView(left, top, grow);
}

} // namespace brixa::view
