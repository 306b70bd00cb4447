#pragma once

#include "view/ViewEvents.h"

namespace brixa::view {

class EditingTools;
struct ViewInput;

// One editing tool of the map page: what it does with the mouse, what it
// does when it is chosen, and what the view and the paint routine ask of it.
// The view keeps one instance of each in its `ToolTable` and asks the one of
// the tool mode in use (`MapView::tool`). What the tools share lives in
// `EditingTools` (the stroke, the settings, the entity selection) and in the
// view's input state; a tool may keep state of its own between events.
//
// The mouse calls come from `EditingTools` on the map page, as `MapTools`
// describes: the press only while a brush exists, the release before the
// running stroke is closed, the middle release only during a rectangle drag.
class MapTool {
public:
    virtual ~MapTool() = default;

    virtual void press(EditingTools& tools, const PointerEvent& event) = 0;
    virtual void move(EditingTools&, const PointerEvent&) {}
    virtual void release(EditingTools&, const PointerEvent&) {}
    virtual void middleRelease(EditingTools&, const PointerEvent&) {}
    // The tool was chosen: it shows its window and hides the others.
    virtual void activate(EditingTools& tools);

    // The pointer over the map page while the tool is in use.
    virtual CursorShape cursor(const ViewInput& input) const = 0;
    // The tool paints with the rubber stamp, not with the tileset's brush.
    virtual bool paintsWithStamp() const { return false; }
    // The brush lands in the detail shape.
    virtual bool shapesFootprint() const { return false; }
    // The undo step of a stroke of the tool.
    virtual const char* strokeName() const { return "Paint"; }
    // The tool puts tiles on the map: the brush can paint and be previewed,
    // and the active layer's overlays are drawn.
    virtual bool placesTiles() const { return true; }
    // The brush under the pointer is shown, and the cells under it hidden.
    virtual bool previewsBrush() const { return true; }
    // With exactly one of Ctrl and Shift held, the middle button drags a
    // rectangle of cells instead of panning.
    virtual bool takesRectangleKeys() const { return false; }
    // Holding Ctrl or Shift over the map starts a selection.
    virtual bool selectsWithModifierKeys() const { return false; }
    // The rubber stamp's outline is drawn while selecting.
    virtual bool outlinesStamp() const { return false; }
    // The auto-hide mode "during selection" applies to the tool's selections.
    virtual bool hidesLayersWhileSelecting() const { return false; }
    // A white box is drawn around the cell under the pointer.
    virtual bool showsCellBox(const ViewInput&) const { return false; }
    // That box stays on the locked row or column while the button is held.
    virtual bool cellBoxFollowsLock() const { return false; }
};

} // namespace brixa::view
