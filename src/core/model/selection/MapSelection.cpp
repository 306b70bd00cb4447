/*
 * Turns presses, drags and releases into changes of the selected cells, with the gesture under way
 * held between calls. A press sets span_ to draw a rectangle, or floating_ and grab_ to carry
 * cells, and drag() serves whichever is set. release() applies the last position and ends the
 * gesture, but the cells go on floating. While they float, the next press lands them and does
 * nothing else, whatever its keys or position.
 */
#include "model/selection/MapSelection.h"

#include "model/MapProject.h"
#include "model/selection/SameTile.h"
#include "model/selection/SelectionLayers.h"

#include <algorithm>
#include <cstdlib>

namespace brixa::model {

void MapSelection::fitTo(const MapProject& project) {
    const MapLayer* layer = project.activeLayer;
    const int width = layer ? layer->width : 0, height = layer ? layer->height : 0;
    if (cells.width() != width || cells.height() != height)
        cells.reset(width, height);
}

bool MapSelection::press(MapProject& project, UndoHistory& history, int x, int y,
                         SelectModifiers keys) {
    if (floating_) {
        grab_.reset();
        return place(history);
    }
    fitTo(project);
    const bool modified = keys.shift || keys.ctrl;
    if (keys.alt) {
        const MapLayer* layer = project.activeLayer;
        if (!layer)
            return false;
        const CellSelection same = SameTileCells(*layer, x, y, true);
        // Ctrl is tested first, so Ctrl with Shift takes away, as it does for a rectangle.
        if (keys.ctrl)
            cells.subtract(same);
        else if (keys.shift)
            cells.unite(same);
        else
            cells = same;
        return false;
    }
    if (!modified && cells.contains(x, y)) {
        std::vector<MapLayer*> layers = SelectionLayers(project, allVisibleLayers);
        if (layers.empty())
            return false;
        floating_ = FloatingCells::Lift(std::move(layers), cells);
        grab_ = Grab{x, y, floating_->x(), floating_->y()};
        return false;
    }
    // A plain press starts from an empty grid, so applying the span drops the old selection; with
    // Shift or Ctrl it starts from the current one.
    span_ = Span{x, y,         x,
                 y, keys.ctrl, modified ? cells : CellSelection(cells.width(), cells.height())};
    applySpan();
    return false;
}

void MapSelection::drag(int x, int y) {
    if (span_) {
        span_->toX = x;
        span_->toY = y;
        applySpan();
    } else if (grab_ && floating_)
        floating_->moveTo(grab_->cellsX + x - grab_->pointerX, grab_->cellsY + y - grab_->pointerY);
}

void MapSelection::release(int x, int y) {
    drag(x, y);
    span_.reset();
    grab_.reset();
}

std::optional<CellRect> MapSelection::spanned() const {
    if (!span_)
        return std::nullopt;
    const int left = std::min(span_->fromX, span_->toX), top = std::min(span_->fromY, span_->toY);
    return CellRect{left, top, std::abs(span_->toX - span_->fromX) + 1,
                    std::abs(span_->toY - span_->fromY) + 1};
}

void MapSelection::applySpan() {
    // Starting over from the selection before the press lets the rectangle shrink again without
    // leaving cells behind.
    cells = span_->before;
    if (span_->subtract)
        cells.subtractRect(*spanned());
    else
        cells.addRect(*spanned());
}

void MapSelection::startFloating(UndoHistory& history, FloatingCells floating) {
    place(history);
    floating_ = std::move(floating);
}

bool MapSelection::place(UndoHistory& history) {
    if (!floating_)
        return false;
    floating_->place(history);
    // `clip` refers into floating_, so the new selection must be made before the reset below.
    const CellClip& clip = floating_->clip();
    cells = ClipCells(clip, floating_->x(), floating_->y(), cells.width(), cells.height());
    floating_.reset();
    grab_.reset();
    return true;
}

void MapSelection::cancel() {
    floating_.reset();
    grab_.reset();
}

} // namespace brixa::model
