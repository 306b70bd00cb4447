/*
 * Begins a stroke on the press and extends it on moves with the left button held.
 */
#include "view/tools/PaintTool.h"

#include "view/EditingTools.h"

namespace brixa::view {

void PaintTool::press(EditingTools& tools, const PointerEvent& event) {
    tools.beginStroke();
    tools.strokeTo(event.x, event.y);
}

void PaintTool::move(EditingTools& tools, const PointerEvent& event) {
    // The press comes only while a brush exists; a move has no such promise, so it checks.
    if (event.leftHeld && tools.view.CurrentBrush())
        tools.strokeTo(event.x, event.y);
}

CursorShape PaintTool::cursor(const ViewInput& input) const {
    return input.patternMode ? CursorShape::PatternArrow : CursorShape::Arrow;
}

} // namespace brixa::view
