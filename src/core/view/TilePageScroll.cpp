// The tile page's scrolling: each tileset's image scrolls on its own, by the
// wheel, the number pad and a middle-button drag, always within the image,
// and Ctrl+wheel zooms around the pointer.
#include "model/Tileset.h"
#include "view/MapView.h"
#include "view/TilePageLayout.h"
#include "view/TilePageView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brixa::view {

namespace {

constexpr int kWheelNotch = 120;
constexpr float kRowsPerNotch = 3.0f;

} // namespace

// The zoomed image's size less the room it is shown in, never below zero. An image 300 pixels wide
// at zoom 2 in a 400-pixel view scrolls up to 600 - 400 = 200 across. Without an active tileset
// both limits are zero.
TilePageScroll TilePageView::scrollLimit() const {
    const model::Workspace& workspace = view_.workspace;
    const model::Tileset* active = workspace.registry.find(workspace.project.activeTilesetId);
    if (!active)
        return {};
    const float zoom = view_.display.tileZoom;
    const int shownWidth = int(std::trunc(float(active->image.width) * zoom));
    const int shownHeight = int(std::trunc(float(active->image.height) * zoom));
    return {std::max(0, shownWidth - view_.input.clientWidth),
            std::max(0, shownHeight - (view_.input.clientHeight - kTileImageTop))};
}

bool TilePageView::fitsView() const {
    return scrollLimit() == TilePageScroll{};
}

// Clamps on reading, since the zoom or the view's size may have changed after the position was
// stored; the stored value stays as it is.
TilePageScroll TilePageView::scroll() const {
    const auto found = scroll_.find(view_.workspace.project.activeTilesetId);
    if (found == scroll_.end())
        return {};
    const TilePageScroll limit = scrollLimit();
    return {std::clamp(found->second.x, 0, limit.x), std::clamp(found->second.y, 0, limit.y)};
}

void TilePageView::setScroll(int x, int y) {
    const TilePageScroll limit = scrollLimit();
    const TilePageScroll clamped{std::clamp(x, 0, limit.x), std::clamp(y, 0, limit.y)};
    // Compared raw below, so a stored position beyond the present limit is replaced too.
    TilePageScroll& stored = scroll_[view_.workspace.project.activeTilesetId];
    if (stored == clamped)
        return;
    stored = clamped;
    trackMouse(view_.input.mouseX, view_.input.mouseY);
    view_.requestRepaint();
}

// Starts from the clamped position, so a stored excess swallows no movement: stored 500, limit
// 200, moved by -48 gives 152.
void TilePageView::scrollBy(int dx, int dy) {
    const TilePageScroll now = scroll();
    setScroll(now.x + dx, now.y + dy);
}

void TilePageView::wheel(const WheelEvent& event) {
    const DisplayState& display = view_.display;
    if (event.modifiers.ctrl) {
        // A zoom step per whole notch, as on the map page.
        if (std::abs(event.delta) < kWheelNotch)
            return;
        // The zoom steps keep the top-left corner; this zoom keeps the pointer's point instead.
        const float old = display.tileZoom;
        // Read before the zoom step, because scroll() clamps to the limit of the current zoom.
        const TilePageScroll before = scroll();
        if (event.delta > 0)
            view_.ZoomIn();
        else
            view_.ZoomOut();
        // Puts back the position that belongs to the old zoom, which zoomChanged scales from.
        scroll_[view_.workspace.project.activeTilesetId] = before;
        zoomChanged(old, event.x, event.y);
        return;
    }
    int across = event.horizontalDelta;
    int down = event.delta;
    if (event.modifiers.shift) {
        across += down;
        down = 0;
    }
    // Partial notches (touchpads) scroll their share of a notch.
    const float notchPixels = kRowsPerNotch * float(model::kTileSize) * display.tileZoom;
    // A positive delta moves towards the top or left, hence the minus: with notchPixels 48, a
    // delta of 60 gives -24.
    scrollBy(int(std::trunc(-float(across) / kWheelNotch * notchPixels)),
             int(std::trunc(-float(down) / kWheelNotch * notchPixels)));
}

bool TilePageView::scrollByPad(ViewKey key) {
    int across = 0;
    int down = 0;
    if (!PadDirection(key, across, down))
        return false;
    const int tile = int(std::trunc(float(model::kTileSize) * view_.display.tileZoom));
    scrollBy(across * tile, down * tile);
    return true;
}

void TilePageView::zoomChanged(float oldZoom, int x, int y) {
    if (oldZoom > 0.0f) {
        TilePageScroll& stored = scroll_[view_.workspace.project.activeTilesetId];
        const float ratio = view_.display.tileZoom / oldZoom;
        const int offsetY = y - kTileImageTop;
        // Scales the pointer's place in the image, then takes the pointer off again. Stored x 100,
        // pointer 50, zoom 1 to 2: 150 * 2 - 50 = 250.
        stored = {int(std::lround(float(stored.x + x) * ratio)) - x,
                  int(std::lround(float(stored.y + offsetY) * ratio)) - offsetY};
        // Reads back the entry just written, clamped to the new zoom's limit, so near an edge the
        // point may shift.
        stored = scroll();
    }
    trackMouse(view_.input.mouseX, view_.input.mouseY);
    view_.requestRepaint();
}

} // namespace brixa::view
