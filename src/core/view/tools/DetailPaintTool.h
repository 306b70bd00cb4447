#pragma once

#include "view/tools/PaintTool.h"

namespace brixa::view {

// Paints like the paint tool, with the brush cut to the detail shape.
class DetailPaintTool final : public PaintTool {
public:
    CursorShape cursor(const ViewInput&) const override { return CursorShape::Brush; }
    bool shapesFootprint() const override { return true; }
    const char* strokeName() const override { return "Detail Paint"; }
};

} // namespace brixa::view
