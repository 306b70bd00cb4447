#pragma once

#include "view/ViewEvents.h"

#include <functional>

namespace brixa::view {

class MapView;

// The mouse of a tool that paints with the left button and selects with
// Ctrl or Shift held (the rubber stamp, flag painting). A move with the left
// button held is a selection drag that calls `paint`; with the middle button
// and a modifier it starts the rectangle at the cell under the pointer; with
// neither modifier it ends the selection.
void MoveSelecting(MapView& view, const PointerEvent& event, const std::function<void()>& paint);
// The left button let go: without a modifier the selection ends.
void ReleaseSelecting(MapView& view, const PointerEvent& event);

} // namespace brixa::view
