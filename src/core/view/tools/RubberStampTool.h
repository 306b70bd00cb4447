#pragma once

#include "view/tools/MapTool.h"

namespace brixa::view {

// Paints with the rubber stamp; with Ctrl held it takes cells out of the
// stamp, with Shift it copies map cells into it, by the drag or by a
// middle-button rectangle.
class RubberStampTool final : public MapTool {
public:
    void press(EditingTools& tools, const PointerEvent& event) override;
    void move(EditingTools& tools, const PointerEvent& event) override;
    void release(EditingTools& tools, const PointerEvent& event) override;
    void middleRelease(EditingTools& tools, const PointerEvent& event) override;
    CursorShape cursor(const ViewInput& input) const override;
    bool paintsWithStamp() const override { return true; }
    const char* strokeName() const override { return "Stamp"; }
    bool takesRectangleKeys() const override { return true; }
    bool selectsWithModifierKeys() const override { return true; }
    bool outlinesStamp() const override { return true; }
    bool hidesLayersWhileSelecting() const override { return true; }
    bool showsCellBox(const ViewInput& input) const override;
};

} // namespace brixa::view
