#pragma once

#include "view/tools/MapTool.h"

namespace brixa::view {

// Paints the brush along the drag, one undo step per stroke.
class PaintTool : public MapTool {
public:
    void press(EditingTools& tools, const PointerEvent& event) override;
    void move(EditingTools& tools, const PointerEvent& event) override;
    CursorShape cursor(const ViewInput& input) const override;
};

} // namespace brixa::view
