#pragma once

#include "view/DisplayState.h"

namespace brixa::view {

// Where the target-screen frame's top-left corner lies in the view, in view
// pixels: the view's corner, or the middle with the frame mask centred.
struct FrameOrigin {
    int x = 0;
    int y = 0;
};
FrameOrigin FrameOriginFor(const DisplayState& display, float zoom, int viewWidth,
                           int viewHeight);

// The zoom as the status bar shows it: " Zoom: 250%".
std::string ZoomStatusText(float zoom);

} // namespace brixa::view
