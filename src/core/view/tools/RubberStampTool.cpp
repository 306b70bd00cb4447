/*
 * Paints with the stamp brush or edits what it holds, depending on the modifier keys of each
 * event. Presses and left drags go through stampAt, which adds or removes one cell or passes the
 * point to the shared stroke. The middle release adds or removes a whole rectangle, starting from
 * the corner MoveSelecting stored. Copying and removing both name a cell by its map column and
 * row, so the two must keep using the same coordinates.
 */
#include "view/tools/RubberStampTool.h"

#include "model/Tileset.h"
#include "view/EditingTools.h"
#include "view/tools/SelectionDrag.h"

#include <algorithm>

namespace brixa::view {

namespace {

// The rubber stamp takes the map cell with its tile and flips; a cell of a
// tileset that is not registered is left out.
void copyCellToStamp(MapView& view, int column, int row) {
    const model::MapLayer* layer = view.workspace.project.activeLayer;
    if (!layer || !layer->cells || column < 0 || row < 0 || column >= layer->width ||
        row >= layer->height)
        return;
    const model::TileCell& source = model::CellAt(*layer, column, row);
    const model::Tileset* tileset = view.workspace.registry.findByCellId(source.tileset);
    if (tileset)
        model::AddCell(view.brushes.stampBrush, column, row, source.tile,
                       source.attributes & model::kAttrHFlip, source.attributes & model::kAttrVFlip,
                       *tileset);
}

// Ctrl takes the cell out of the stamp and Shift copies it in; without
// either the stamp paints, a press starting a new stroke.
void stampAt(EditingTools& tools, const PointerEvent& event, bool moving) {
    MapView& view = tools.view;
    const Modifiers& keys = event.modifiers;
    model::CellCoord cell;
    const bool overLayer = view.CellUnder(event.x, event.y, cell);
    // Exactly one modifier edits the stamp; with both held, as with none, the last branch paints.
    if (keys.ctrl && !keys.shift) {
        view.input.stampSelecting = true;
        if (overLayer)
            model::RemoveCell(view.brushes.stampBrush, cell.x, cell.y, view.workspace.registry,
                              false);
    } else if (keys.shift && !keys.ctrl) {
        view.input.stampSelecting = true;
        if (overLayer)
            copyCellToStamp(view, cell.x, cell.y);
    } else {
        // MoveSelecting turns stampSelecting on just before it calls this for a drag, so a
        // painting move has to turn it off again. Only the press begins a stroke; moves continue
        // the one already running.
        if (moving)
            view.input.stampSelecting = false;
        else
            tools.beginStroke();
        tools.strokeTo(event.x, event.y);
    }
}

} // namespace

void RubberStampTool::press(EditingTools& tools, const PointerEvent& event) {
    stampAt(tools, event, false);
}

void RubberStampTool::move(EditingTools& tools, const PointerEvent& event) {
    MoveSelecting(tools.view, event, [&] { stampAt(tools, event, true); });
}

void RubberStampTool::release(EditingTools& tools, const PointerEvent& event) {
    ReleaseSelecting(tools.view, event);
}

void RubberStampTool::middleRelease(EditingTools& tools, const PointerEvent& event) {
    MapView& view = tools.view;
    // Cleared ahead of the early returns, so the rectangle drag is over whatever happens next.
    view.input.rectSelecting = false;
    const model::MapLayer* layer = view.workspace.project.activeLayer;
    model::CellCoord end;
    if (!layer || !layer->cells || !view.CellUnder(event.x, event.y, end))
        return;
    // The keys held at the release decide, not those held when the drag began; with both let go
    // the stamp stays as it was.
    const Modifiers& keys = event.modifiers;
    if (!keys.shift && !keys.ctrl)
        return;
    // The drag may run in any direction, so the corners are sorted first: from column 7 back to
    // column 3 gives left 3 and right 7, five columns with both ends included.
    const int left = std::min(view.input.rectStartX, end.x);
    const int right = std::max(view.input.rectStartX, end.x);
    const int top = std::min(view.input.rectStartY, end.y);
    const int bottom = std::max(view.input.rectStartY, end.y);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) {
            if (column < 0 || row < 0 || column >= layer->width || row >= layer->height)
                continue;
            // Shift is tested first, so with both keys held the rectangle copies cells, whereas
            // stampAt paints in that case.
            if (keys.shift)
                copyCellToStamp(view, column, row);
            else
                model::RemoveCell(view.brushes.stampBrush, column, row, view.workspace.registry,
                                  false);
        }
}

CursorShape RubberStampTool::cursor(const ViewInput& input) const {
    // Pattern mode takes precedence, so its arrow shows even during a selection.
    if (input.patternMode)
        return CursorShape::PatternArrow;
    return input.stampSelecting ? CursorShape::Crosshair : CursorShape::Stamp;
}

bool RubberStampTool::showsCellBox(const ViewInput& input) const {
    return input.stampSelecting || input.rectSelecting;
}

} // namespace brixa::view
