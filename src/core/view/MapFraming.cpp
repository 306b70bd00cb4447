#include "view/MapFraming.h"

#include "view/MapView.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace brixa::view {

FrameOrigin FrameOriginFor(const DisplayState& display, float zoom, int viewWidth,
                           int viewHeight) {
    if (!display.centreFrameMask)
        return {};
    // Clamping at 0 pins a frame larger than the view to its corner. A view 1000 wide with a 320
    // screen at zoom 2 gives (1000 - 640) / 2 = 180.
    return {std::max(0, int(truncf((float(viewWidth) - float(display.screenWidth) * zoom) * 0.5f))),
            std::max(0,
                     int(truncf((float(viewHeight) - float(display.screenHeight) * zoom) * 0.5f)))};
}

std::string ZoomStatusText(float zoom) {
    return " Zoom: " + std::to_string(std::lround(double(zoom) * 100.0)) + "%";
}

// The wheel zooms the map page around the pointer; the keys and the menus
// keep zooming around the frame's corner.
void MapView::wheelAt(int delta, int x, int y) {
    const float oldZoom = display.mapZoom;
    // Read before wheel() runs, because the new scroll is worked out from the values that belong
    // to the old zoom.
    const int oldScrollX = display.scrollX;
    const int oldScrollY = display.scrollY;
    wheel(delta);
    if (display.mapZoom == oldZoom || oldZoom <= 0.0f)
        return;
    // The active layer's point under the pointer stays under it, measured as
    // panning measures (the horizontal scroll factor serves both axes).
    const model::MapLayer* active = workspace.project.activeLayer;
    const float parallax = active && active->parallaxX >= 0.1f ? active->parallaxX : 1.0f;
    const FrameOrigin before = FrameOriginFor(display, oldZoom, input.clientWidth, input.clientHeight);
    const FrameOrigin after =
        FrameOriginFor(display, display.mapZoom, input.clientWidth, input.clientHeight);
    const float ratio = display.mapZoom / oldZoom;
    const auto keep = [&](int oldScroll, int pointer, int originBefore, int originAfter) {
        // With parallax 1 and both origins 0, scroll 100 and pointer 50 going from zoom 1 to 2
        // give 150 * 2 - 50 = 250.
        const float underPointer = float(oldScroll) * parallax + float(pointer - originBefore);
        return int(std::lround((underPointer * ratio - float(pointer - originAfter)) / parallax));
    };
    display.scrollX = keep(oldScrollX, x, before.x, after.x);
    display.scrollY = keep(oldScrollY, y, before.y, after.y);
    requestRepaint();
}

void MapView::ShowMapTopLeft() {
    if (workspace.project.firstLayer)
        ResetMapPos();
}

void MapView::ShowZoom() {
    workspace.services.setStatusText(platform::StatusPane::Zoom, ZoomStatusText(pageZoom()));
}

} // namespace brixa::view
