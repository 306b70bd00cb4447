/*
 * Keeps the selection flags and the rectangle's first corner in the view's input state, where the
 * tools' middle-release handlers read them.
 */
#include "view/tools/SelectionDrag.h"

#include "view/MapView.h"

namespace brixa::view {

namespace {

bool neitherModifier(const Modifiers& modifiers) {
    return !modifiers.ctrl && !modifiers.shift;
}

} // namespace

void MoveSelecting(MapView& view, const PointerEvent& event, const std::function<void()>& paint) {
    const Modifiers& keys = event.modifiers;
    ViewInput& input = view.input;
    if (event.leftHeld) {
        // Set before the callback, which may turn it off again, as the rubber stamp does when it
        // paints.
        input.stampSelecting = true;
        paint();
    } else if (event.middleHeld && (keys.ctrl || keys.shift)) {
        model::CellCoord cell;
        // Only the first move that finds a cell stores the corner; later moves leave it fixed.
        if (!input.rectSelecting && view.CellUnder(event.x, event.y, cell)) {
            input.rectStartX = cell.x;
            input.rectStartY = cell.y;
            input.rectSelecting = true;
        }
    } else if (neitherModifier(keys)) {
        input.stampSelecting = false;
    }
}

void ReleaseSelecting(MapView& view, const PointerEvent& event) {
    if (neitherModifier(event.modifiers))
        view.input.stampSelecting = false;
    view.requestRepaint();
}

} // namespace brixa::view
