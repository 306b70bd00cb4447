#pragma once

#include "view/tools/MapTool.h"

namespace brixa::view {

// Sets or clears the chosen flags of collision cells: along the drag, or
// over a middle-button rectangle with Ctrl or Shift held.
class FlagPaintTool final : public MapTool {
public:
    void press(EditingTools& tools, const PointerEvent& event) override;
    void move(EditingTools& tools, const PointerEvent& event) override;
    void release(EditingTools& tools, const PointerEvent& event) override;
    void middleRelease(EditingTools& tools, const PointerEvent& event) override;
    void activate(EditingTools& tools) override;
    CursorShape cursor(const ViewInput&) const override { return CursorShape::Flag; }
    bool previewsBrush() const override { return false; }
    bool takesRectangleKeys() const override { return true; }
    bool showsCellBox(const ViewInput&) const override { return true; }
    bool cellBoxFollowsLock() const override { return true; }
};

} // namespace brixa::view
