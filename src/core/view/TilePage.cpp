// The tile page: which tab and which tileset cell the mouse is over (the image
// scrolled as TileScroll says), and picking tiles into the active tileset's brush.
#include "model/Tileset.h"
#include "view/CellStatusText.h"
#include "view/MapView.h"
#include "view/TilePageLayout.h"

#include <algorithm>
#include <cmath>

namespace brixa::view {

namespace {

// Cuts toward zero, so 2.9 gives 2 and -0.5 gives 0; callers that may pass a negative value clamp
// the result afterwards.
int truncToInt(float value) {
    return int(std::trunc(value));
}

} // namespace

// One entry per tileset in registry order plus a closing one, so callers can walk the registry and
// this list with one shared index.
std::vector<int> MapView::TabEdges() const {
    return TilePageTabEdges(workspace.registry);
}

// Records the pointer and works out what lies beneath it. TileCellAtMouse reads only these stored
// values, so this has to run first whenever the pointer, the active tileset or the scroll has
// changed.
void MapView::TrackTilePageMouse(int x, int y) {
    input.tileMouseX = x;
    input.tileMouseY = y;
    const model::Tileset* active = workspace.registry.find(workspace.project.activeTilesetId);
    const TilePageScroll scroll = TileScroll();
    const int imageWidth = active ? truncToInt(float(active->image.width) * display.tileZoom) : 0;
    const int imageHeight = active ? truncToInt(float(active->image.height) * display.tileZoom) : 0;
    const bool overImage = x > 0 && x < imageWidth - scroll.x && y > kTileImageTop &&
                           y < imageHeight - scroll.y + kTileImageTop;
    // A rectangle drag keeps the image under the mouse, so its end clamps to the edge.
    input.overTileImage = overImage || (input.rectSelecting && input.overTileImage);

    // Only the flag is reset; hoverTilesetId keeps its last value and means something only while
    // overTab is true.
    input.overTab = false;
    const std::vector<int> edges = TabEdges();
    std::size_t k = 0;
    for (const auto& [id, tileset] : workspace.registry) {
        // The first tab that matches ends the search, so where two hit ranges overlap the left one
        // wins.
        if (x > edges[k] && x < edges[k] + tileset->labelWidth + kTabHitExtra && y > 0 &&
            y < kTabStripHeight) {
            input.overTab = true;
            input.hoverTilesetId = id;
            break;
        }
        ++k;
    }
}

// Turns the tracked pointer into a cell by adding the scroll and dividing by the zoomed cell size.
// At zoom 2 a cell is 16 pixels: with the pointer at x 35 and a scroll of 10, 45 / 16 gives column
// 2, whose left edge is drawn at 32 - 10 = 22.
std::optional<TileCellHit> MapView::TileCellAtMouse() const {
    if (!input.overTileImage)
        return std::nullopt;
    const model::Tileset* active = workspace.registry.find(workspace.project.activeTilesetId);
    if (!active)
        return std::nullopt;
    const float cellPixels = 8.0f * display.tileZoom;
    // Integer division counts whole tiles only; an image smaller than one tile either way has no
    // cell to hit.
    const int across = active->image.width / model::kTileSize;
    const int down = active->image.height / model::kTileSize;
    if (across < 1 || down < 1)
        return std::nullopt;
    const TilePageScroll scroll = TileScroll();
    TileCellHit hit;
    // The clamp matters during a rectangle drag, when overTileImage stays true with the pointer
    // outside the image: the nearest edge cell is taken.
    hit.column =
        std::clamp(truncToInt(float(input.tileMouseX + scroll.x) / cellPixels), 0, across - 1);
    hit.row = std::clamp(
        truncToInt(float(input.tileMouseY - kTileImageTop + scroll.y) / cellPixels), 0, down - 1);
    hit.pixelX = truncToInt(cellPixels * float(hit.column)) - scroll.x;
    hit.pixelY = truncToInt(cellPixels * float(hit.row)) + kTileImageTop - scroll.y;
    return hit;
}

void MapView::showTileUnderMouse(const std::optional<TileCellHit>& hit) {
    const model::Tileset* tileset = workspace.registry.find(workspace.project.activeTilesetId);
    std::string text;
    // Tiles are numbered row by row: with 16 tiles across, row 2, column 3 is tile 35.
    if (hit && tileset)
        text = TileStatusText(*tileset, hit->row * tileset->tilesAcrossCount() + hit->column);
    showInCellPane(text);
}

void MapView::tilePagePress(const PointerEvent& event) {
    if (input.overTab) {
        workspace.project.activeTilesetId = input.hoverTilesetId;
        // The pointer has not moved, but another image with its own scroll now lies under it, so
        // the tracked state is worked out again.
        TrackTilePageMouse(event.x, event.y);
        return;
    }
    const std::optional<TileCellHit> hit = TileCellAtMouse();
    const model::Tileset* tileset = workspace.registry.find(workspace.project.activeTilesetId);
    model::Brush* brush = CurrentBrush();
    if (!hit || !tileset || !brush)
        return;
    const Modifiers& keys = event.modifiers;
    // A plain press starts a new brush, while Ctrl takes cells off the present one and Shift adds
    // to it.
    if (!brush->empty() && !keys.ctrl && !keys.shift)
        model::ClearBrush(*brush);
    if (keys.ctrl) {
        model::RemoveCell(*brush, hit->column, hit->row, workspace.registry, false);
    } else {
        // Lets tilePageMove go on adding cells while the left button stays down, even without
        // Shift.
        input.stampSelecting = true;
        model::AddTilesetCell(*brush, hit->column, hit->row, *tileset);
    }
}

void MapView::tilePageMove(const PointerEvent& event) {
    if (input.panning && event.middleHeld) {
        // Previous minus current makes the image follow the pointer: moving from 100 to 90 scrolls
        // by +10. This needs lastMouseX/Y to still hold the previous move's position.
        ScrollTilePageBy(input.lastMouseX - event.x, input.lastMouseY - event.y);
        return;
    }
    TrackTilePageMouse(event.x, event.y);
    const std::optional<TileCellHit> hit = TileCellAtMouse();
    showTileUnderMouse(hit);
    if (!hit)
        return;
    if (input.rectSelecting) {
        input.rectEndX = hit->column;
        input.rectEndY = hit->row;
    }
    const model::Tileset* tileset = workspace.registry.find(workspace.project.activeTilesetId);
    model::Brush* brush = CurrentBrush();
    if (!event.leftHeld || !tileset || !brush)
        return;
    // A drag that finds the brush empty, for instance after Ctrl took off its last cell, begins a
    // fresh selection.
    if (brush->empty())
        input.stampSelecting = true;
    if (event.modifiers.ctrl)
        model::RemoveCell(*brush, hit->column, hit->row, workspace.registry, false);
    else if (event.modifiers.shift || input.stampSelecting)
        model::AddTilesetCell(*brush, hit->column, hit->row, *tileset);
}

// A plain middle drag moves a page larger than the view; on a page that fits,
// and with Ctrl or Shift always, it picks a rectangle of tiles.
void MapView::tilePageMiddlePress(const PointerEvent& event) {
    if (!event.modifiers.ctrl && !event.modifiers.shift && !tilePageFitsView()) {
        input.panning = true;
        return;
    }
    const std::optional<TileCellHit> hit = TileCellAtMouse();
    if (!hit)
        return;
    model::Brush* brush = CurrentBrush();
    if (brush && !brush->empty() && !event.modifiers.ctrl && !event.modifiers.shift)
        model::ClearBrush(*brush);
    // Start and end begin on the same cell, so a click without a move picks exactly one tile.
    input.rectStartX = input.rectEndX = hit->column;
    input.rectStartY = input.rectEndY = hit->row;
    input.rectSelecting = true;
}

void MapView::tilePageMiddleRelease(const PointerEvent& event) {
    // Cleared before the early return, because a pan ends here without any rectangle.
    input.panning = false;
    if (!input.rectSelecting)
        return;
    input.rectSelecting = false;
    int endX = input.rectEndX;
    int endY = input.rectEndY;
    // The cell under the pointer decides the end; without one, the last end stored by tilePageMove
    // stands.
    if (const std::optional<TileCellHit> hit = TileCellAtMouse()) {
        endX = hit->column;
        endY = hit->row;
    }
    const model::Tileset* tileset = workspace.registry.find(workspace.project.activeTilesetId);
    model::Brush* brush = CurrentBrush();
    if (!tileset || !brush)
        return;
    // Row by row from the top, left to right: the top-left tile comes first.
    for (int row = std::min(input.rectStartY, endY); row <= std::max(input.rectStartY, endY);
         ++row) {
        // Both ends are included and the drag may run in any direction: from cell (5, 4) to (3, 2)
        // it covers columns 3 to 5 and rows 2 to 4, nine tiles.
        for (int column = std::min(input.rectStartX, endX);
             column <= std::max(input.rectStartX, endX); ++column) {
            if (event.modifiers.ctrl)
                model::RemoveCell(*brush, column, row, workspace.registry, false);
            else
                model::AddTilesetCell(*brush, column, row, *tileset);
        }
    }
}

} // namespace brixa::view
