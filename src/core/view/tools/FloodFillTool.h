#pragma once

#include "view/tools/MapTool.h"

namespace brixa::view {

// Fills the region of like cells under the press; a drag does not start more.
class FloodFillTool final : public MapTool {
public:
    void press(EditingTools& tools, const PointerEvent& event) override;
    CursorShape cursor(const ViewInput&) const override { return CursorShape::PaintBucket; }
};

} // namespace brixa::view
