// The tile page: which tab and which tileset cell the mouse is over (the image
// scrolled as `scroll` says), and picking tiles into the active tileset's brush.
#include "model/Tileset.h"
#include "view/CellStatusText.h"
#include "view/MapView.h"
#include "view/TilePageLayout.h"
#include "view/TilePageView.h"

#include <algorithm>
#include <cmath>

namespace brixa::view {

namespace {

int truncToInt(float value) {
    return int(std::trunc(value));
}

} // namespace

std::vector<int> TilePageView::tabEdges() const {
    return TilePageTabEdges(view_.workspace.registry);
}

void TilePageView::trackMouse(int x, int y) {
    const model::Workspace& workspace = view_.workspace;
    const float zoom = view_.display.tileZoom;
    pointer.x = x;
    pointer.y = y;
    const model::Tileset* active = workspace.registry.find(workspace.project.activeTilesetId);
    const TilePageScroll shown = scroll();
    const int imageWidth = active ? truncToInt(float(active->image.width) * zoom) : 0;
    const int imageHeight = active ? truncToInt(float(active->image.height) * zoom) : 0;
    const bool overImage = x > 0 && x < imageWidth - shown.x && y > kTileImageTop &&
                           y < imageHeight - shown.y + kTileImageTop;
    // A rectangle drag keeps the image under the mouse, so its end clamps to the edge.
    pointer.overImage = overImage || (view_.input.rectSelecting && pointer.overImage);

    pointer.overTab = false;
    const std::vector<int> edges = tabEdges();
    std::size_t k = 0;
    for (const auto& [id, tileset] : workspace.registry) {
        if (x > edges[k] && x < edges[k] + tileset->labelWidth + kTabHitExtra && y > 0 &&
            y < kTabStripHeight) {
            pointer.overTab = true;
            pointer.hoverTilesetId = id;
            break;
        }
        ++k;
    }
}

std::optional<TileCellHit> TilePageView::cellAtMouse() const {
    if (!pointer.overImage)
        return std::nullopt;
    const model::Workspace& workspace = view_.workspace;
    const model::Tileset* active = workspace.registry.find(workspace.project.activeTilesetId);
    if (!active)
        return std::nullopt;
    const float cellPixels = 8.0f * view_.display.tileZoom;
    const int across = active->image.width / model::kTileSize;
    const int down = active->image.height / model::kTileSize;
    if (across < 1 || down < 1)
        return std::nullopt;
    const TilePageScroll shown = scroll();
    TileCellHit hit;
    hit.column = std::clamp(truncToInt(float(pointer.x + shown.x) / cellPixels), 0, across - 1);
    hit.row = std::clamp(truncToInt(float(pointer.y - kTileImageTop + shown.y) / cellPixels), 0,
                         down - 1);
    hit.pixelX = truncToInt(cellPixels * float(hit.column)) - shown.x;
    hit.pixelY = truncToInt(cellPixels * float(hit.row)) + kTileImageTop - shown.y;
    return hit;
}

void TilePageView::showTileUnderMouse() {
    const model::Workspace& workspace = view_.workspace;
    const std::optional<TileCellHit> hit = cellAtMouse();
    const model::Tileset* tileset = workspace.registry.find(workspace.project.activeTilesetId);
    std::string text;
    if (hit && tileset)
        text = TileStatusText(*tileset, hit->row * tileset->tilesAcrossCount() + hit->column);
    view_.showInCellPane(text);
}

void TilePageView::press(const PointerEvent& event) {
    model::Workspace& workspace = view_.workspace;
    if (pointer.overTab) {
        workspace.project.activeTilesetId = pointer.hoverTilesetId;
        trackMouse(event.x, event.y);
        return;
    }
    const std::optional<TileCellHit> hit = cellAtMouse();
    const model::Tileset* tileset = workspace.registry.find(workspace.project.activeTilesetId);
    model::Brush* brush = view_.CurrentBrush();
    if (!hit || !tileset || !brush)
        return;
    const Modifiers& keys = event.modifiers;
    if (!brush->empty() && !keys.ctrl && !keys.shift)
        model::ClearBrush(*brush);
    if (keys.ctrl) {
        model::RemoveCell(*brush, hit->column, hit->row, workspace.registry, false);
    } else {
        view_.input.stampSelecting = true;
        model::AddTilesetCell(*brush, hit->column, hit->row, *tileset);
    }
}

void TilePageView::release(const PointerEvent&) {
    view_.input.stampSelecting = false;
    view_.requestRepaint();
}

void TilePageView::move(const PointerEvent& event) {
    model::Workspace& workspace = view_.workspace;
    ViewInput& input = view_.input;
    if (input.panning && event.middleHeld) {
        scrollBy(input.lastMouseX - event.x, input.lastMouseY - event.y);
        return;
    }
    trackMouse(event.x, event.y);
    showTileUnderMouse();
    const std::optional<TileCellHit> hit = cellAtMouse();
    if (!hit)
        return;
    if (input.rectSelecting) {
        input.rectEndX = hit->column;
        input.rectEndY = hit->row;
    }
    const model::Tileset* tileset = workspace.registry.find(workspace.project.activeTilesetId);
    model::Brush* brush = view_.CurrentBrush();
    if (!event.leftHeld || !tileset || !brush)
        return;
    if (brush->empty())
        input.stampSelecting = true;
    if (event.modifiers.ctrl)
        model::RemoveCell(*brush, hit->column, hit->row, workspace.registry, false);
    else if (event.modifiers.shift || input.stampSelecting)
        model::AddTilesetCell(*brush, hit->column, hit->row, *tileset);
}

void TilePageView::middlePress(const PointerEvent& event) {
    ViewInput& input = view_.input;
    if (!event.modifiers.ctrl && !event.modifiers.shift && !fitsView()) {
        input.panning = true;
        return;
    }
    const std::optional<TileCellHit> hit = cellAtMouse();
    if (!hit)
        return;
    model::Brush* brush = view_.CurrentBrush();
    if (brush && !brush->empty() && !event.modifiers.ctrl && !event.modifiers.shift)
        model::ClearBrush(*brush);
    input.rectStartX = input.rectEndX = hit->column;
    input.rectStartY = input.rectEndY = hit->row;
    input.rectSelecting = true;
}

void TilePageView::middleRelease(const PointerEvent& event) {
    const model::Workspace& workspace = view_.workspace;
    ViewInput& input = view_.input;
    input.panning = false;
    if (!input.rectSelecting)
        return;
    input.rectSelecting = false;
    int endX = input.rectEndX;
    int endY = input.rectEndY;
    if (const std::optional<TileCellHit> hit = cellAtMouse()) {
        endX = hit->column;
        endY = hit->row;
    }
    const model::Tileset* tileset = workspace.registry.find(workspace.project.activeTilesetId);
    model::Brush* brush = view_.CurrentBrush();
    if (!tileset || !brush)
        return;
    // Row by row from the top, left to right: the top-left tile comes first.
    for (int row = std::min(input.rectStartY, endY); row <= std::max(input.rectStartY, endY);
         ++row) {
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
