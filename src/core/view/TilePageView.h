#pragma once

#include "view/DrawList.h"
#include "view/ViewEvents.h"

#include <map>
#include <optional>
#include <vector>

namespace brixa::view {

class MapView;

// The tile page's scroll position in screen pixels.
struct TilePageScroll {
    int x = 0;
    int y = 0;
    friend bool operator==(const TilePageScroll&, const TilePageScroll&) = default;
};

// A tileset cell under the mouse on the tile page and its top-left pixel in
// the view (the image scrolled as `scroll` says).
struct TileCellHit {
    int column = 0;
    int row = 0;
    int pixelX = 0;
    int pixelY = 0;
};

// Where the mouse is on the tile page, as last tracked.
struct TilePagePointer {
    int x = 0;
    int y = 0;
    bool overImage = false;
    bool overTab = false;
    int hoverTilesetId = 0; // the tab under the mouse while `overTab`
};

// The tile page: the tab strip and the active tileset's image, picking tiles
// into the tileset's brush. The view routes its events here while the page
// is shown; the page shares the view's display state, brushes and the input
// state of the buttons and drags (`MapView::input`).
class TilePageView {
public:
    explicit TilePageView(MapView& view) : view_(view) {}
    TilePageView(const TilePageView&) = delete;
    TilePageView& operator=(const TilePageView&) = delete;

    // --- Events ---
    void press(const PointerEvent& event);
    void release(const PointerEvent& event);
    void move(const PointerEvent& event);
    // A plain middle drag moves a page larger than the view; on a page that
    // fits, and with Ctrl or Shift always, it picks a rectangle of tiles.
    void middlePress(const PointerEvent& event);
    void middleRelease(const PointerEvent& event);
    // Scrolls (Shift: across) and zooms around the pointer with Ctrl.
    void wheel(const WheelEvent& event);
    // Scrolls a tile's width the number pad's way; false for another key.
    bool scrollByPad(ViewKey key);
    // After a change of tileZoom: the image point at view point (x, y) stays there.
    void zoomChanged(float oldZoom, int x, int y);

    // --- Paint ---
    DrawList draw();

    // --- Where things are ---
    void trackMouse(int x, int y);
    std::optional<TileCellHit> cellAtMouse() const;
    // Left edge of each tab, in registry order, and the end of the last.
    std::vector<int> tabEdges() const;
    // How far the active tileset's image is scrolled, in screen pixels, kept
    // within the image for the view's size and the zoom of the moment. Each
    // tileset keeps its own.
    TilePageScroll scroll() const;
    // Scrolls the active tileset's image by screen pixels, clamped to it.
    void scrollBy(int dx, int dy);
    // The status bar names the tile under the pointer, or nothing off the image.
    void showTileUnderMouse();

    TilePagePointer pointer;

private:
    // The largest scroll the active tileset's image allows each way.
    TilePageScroll scrollLimit() const;
    void setScroll(int x, int y);
    bool fitsView() const;

    MapView& view_;
    std::map<int, TilePageScroll> scroll_; // by tileset identifier
};

} // namespace brixa::view
