// The tile page's scrolling: each tileset's image scrolls on its own, by the
// wheel, the number pad and a middle-button drag, always within the image,
// and Ctrl+wheel zooms around the pointer.
#include "model/Tileset.h"
#include "view/MapView.h"
#include "view/TilePageLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brixa::view {

namespace {

// Keeps one scroll offset per tileset, in pixels of the zoomed image, in tileScroll_. The wheel,
// the pad and the drag go through ScrollTilePageBy to setTileScroll, which clamps, tracks the
// mouse again and asks for a repaint. A stored offset can become too large when the view or the
// zoom changes, so TileScroll clamps again on reading, to the limit of the moment.
constexpr int kWheelNotch = 120;
constexpr float kRowsPerNotch = 3.0f;

} // namespace

// An image shown 1024 pixels wide in a view 800 wide scrolls up to x 224; one that fits gives 0.
// The strip is taken off the height first, as the image shows only below it.
TilePageScroll MapView::tileScrollLimit() const {
    const model::Tileset* active = workspace.registry.find(workspace.project.activeTilesetId);
    if (!active)
        return {};
    const int shownWidth = int(std::trunc(float(active->image.width) * display.tileZoom));
    const int shownHeight = int(std::trunc(float(active->image.height) * display.tileZoom));
    return {std::max(0, shownWidth - input.clientWidth),
            std::max(0, shownHeight - (input.clientHeight - kTileImageTop))};
}

bool MapView::tilePageFitsView() const {
    return tileScrollLimit() == TilePageScroll{};
}

TilePageScroll MapView::TileScroll() const {
    const auto found = tileScroll_.find(workspace.project.activeTilesetId);
    if (found == tileScroll_.end())
        return {};
    const TilePageScroll limit = tileScrollLimit();
    return {std::clamp(found->second.x, 0, limit.x), std::clamp(found->second.y, 0, limit.y)};
}

void MapView::setTileScroll(int x, int y) {
    const TilePageScroll limit = tileScrollLimit();
    const TilePageScroll clamped{std::clamp(x, 0, limit.x), std::clamp(y, 0, limit.y)};
    TilePageScroll& stored = tileScroll_[workspace.project.activeTilesetId];
    if (stored == clamped)
        return;
    stored = clamped;
    // Has to follow the store: the mouse is still, but another tile may now lie under it.
    TrackTilePageMouse(input.mouseX, input.mouseY);
    requestRepaint();
}

void MapView::ScrollTilePageBy(int dx, int dy) {
    const TilePageScroll now = TileScroll();
    setTileScroll(now.x + dx, now.y + dy);
}

void MapView::tilePageWheel(const WheelEvent& event) {
    if (event.modifiers.ctrl) {
        // A zoom step per whole notch, as on the map page.
        if (std::abs(event.delta) < kWheelNotch)
            return;
        // The zoom steps keep the top-left corner; this zoom keeps the pointer's point instead.
        const float old = display.tileZoom;
        const TilePageScroll before = TileScroll();
        if (event.delta > 0)
            ZoomIn();
        else
            ZoomOut();
        // tilePageZoomChanged scales from the offset that went with the old zoom, so anything the
        // zoom step stored is undone first.
        tileScroll_[workspace.project.activeTilesetId] = before;
        tilePageZoomChanged(old, event.x, event.y);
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
    // A positive delta scrolls towards the top, hence the minus; a delta of 30 moves a quarter of
    // notchPixels.
    ScrollTilePageBy(int(std::trunc(-float(across) / kWheelNotch * notchPixels)),
                     int(std::trunc(-float(down) / kWheelNotch * notchPixels)));
}

bool MapView::scrollTilePageByPad(ViewKey key) {
    int across = 0;
    int down = 0;
    if (!PadDirection(key, across, down))
        return false;
    const int tile = int(std::trunc(float(model::kTileSize) * display.tileZoom));
    ScrollTilePageBy(across * tile, down * tile);
    return true;
}

void MapView::tilePageZoomChanged(float oldZoom, int x, int y) {
    if (oldZoom > 0.0f) {
        TilePageScroll& stored = tileScroll_[workspace.project.activeTilesetId];
        const float ratio = display.tileZoom / oldZoom;
        const int offsetY = y - kTileImageTop;
        // The image point under the pointer stays there: offset 100 and x 50, going from zoom 1 to
        // 2, give 150 * 2 - 50 = 250.
        stored = {int(std::lround(float(stored.x + x) * ratio)) - x,
                  int(std::lround(float(stored.y + offsetY) * ratio)) - offsetY};
        // Clamped to the new zoom's limit, so near an edge the point may shift.
        stored = TileScroll();
    }
    TrackTilePageMouse(input.mouseX, input.mouseY);
    requestRepaint();
}

} // namespace brixa::view
