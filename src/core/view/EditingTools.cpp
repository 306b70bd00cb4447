/*
 * Turns presses, moves and releases on the map page into edits by the tool in
 * view.display.toolMode, and switches that tool together with its window and layer. toolPress
 * starts an action, toolMove carries it on while a button is held, and toolRelease ends it and
 * closes any open undo step. What must survive between events sits in stroke_, lastStrokeCell_,
 * entities and view.input. The rubber stamp and the flag tool also take a middle-button rectangle,
 * which toolMove anchors and toolMiddleRelease applies.
 */
#include "view/EditingTools.h"

#include "model/Tileset.h"

#include <algorithm>

namespace brixa::view {

namespace {

bool neitherModifier(const Modifiers& modifiers) {
    return !modifiers.ctrl && !modifiers.shift;
}

// Makes the first layer of a kind visible and active; false when there is none.
bool activateFirst(model::Workspace& workspace, model::LayerKind kind) {
    model::MapLayer* layer = workspace.project.FindLayerByKind(kind);
    if (!layer)
        return false;
    layer->visible = 1;
    workspace.project.activeLayer = layer;
    // The bar is rebuilt before the row is selected, so the selection lands on the rebuilt rows.
    workspace.layerBar->RebuildLayerBar();
    workspace.layerBar->SelectLayerRow(layer);
    return true;
}

} // namespace

EditingTools::EditingTools(MapView& view) : view(view) {}

// Pairs the view point with the geometry of this moment, since the entity functions get no view to
// ask for scroll and zoom.
EntityPointer EditingTools::pointerAt(int x, int y) const {
    return EntityPointer{x, y, view.geometry()};
}

// The drag ends with the selection, because it belongs to the selected slot and -1 names none.
void EditingTools::deselectEntity() {
    entities.selectedEntity = -1;
    entities.entityDragging = false;
}

// A stroke still open when the tool changes is closed, so it stays one step.
void EditingTools::commitStroke() {
    stroke_.reset();
    lastStrokeCell_.reset();
}

// The layer and name count only for the call that opens the step; until commitStroke, later calls
// get that same step back whatever they pass.
model::CellEditStep& EditingTools::stroke(model::MapLayer& layer, const char* name) {
    if (!stroke_)
        stroke_.emplace(view.workspace.undo, layer, name);
    return *stroke_;
}

ToolMode EditingTools::SetToolMode(ToolMode mode) {
    // Must come before activateFirst, which may change the active layer while the open step still
    // belongs to the old one.
    commitStroke();
    model::Workspace& workspace = view.workspace;
    view.display.toolMode = mode;
    switch (mode) {
    case ToolMode::FlagPaint:
        windows->ShowFlagsWindow(true);
        // Focus goes back to the map view after the tool window is shown, so keys keep reaching
        // the map.
        windows->FocusMapView();
        // The result is ignored: without a collision layer the tool still switches and the active
        // layer stays as it was.
        activateFirst(workspace, model::LayerKind::Collision);
        view.display.showFlags = true;
        deselectEntity();
        windows->ShowEntitiesWindow(false);
        break;
    case ToolMode::EntityPlacement:
        windows->ShowFlagsWindow(false);
        windows->ShowEntitiesWindow(true);
        windows->FocusMapView();
        activateFirst(workspace, model::LayerKind::Entity);
        break;
    default:
        windows->ShowFlagsWindow(false);
        deselectEntity();
        windows->ShowEntitiesWindow(false);
        break;
    }
    view.requestRepaint();
    return mode;
}

// --- Mouse on the map page ---

void EditingTools::toolPress(MapView&, const PointerEvent& event) {
    // Without a current brush a press does nothing, whatever the tool, flood fill, flags and
    // entities included.
    if (!view.CurrentBrush())
        return;
    model::Workspace& workspace = view.workspace;
    switch (view.display.toolMode) {
    case ToolMode::Paint:
    case ToolMode::DetailPaint:
        lastStrokeCell_.reset(); // the step opens with the stroke's first cell
        paintStrokeTo(event.x, event.y);
        break;
    case ToolMode::RubberStamp:
        rubberStampPress(event, false);
        break;
    case ToolMode::FloodFill: {
        model::CellCoord cell;
        if (view.CellUnder(event.x, event.y, cell))
            FloodFill(cell.x, cell.y);
        break;
    }
    case ToolMode::FlagPaint:
        PaintFlags(event.x, event.y);
        break;
    case ToolMode::EntityPlacement:
        PickEntity(workspace, entities, pointerAt(event.x, event.y));
        break;
    }
}

// Exactly one modifier edits the stamp: ctrl takes the cell under the pointer out, shift copies it
// in. With neither or both held, the stamp paints instead. A press and a drag share this code,
// told apart by `moving`.
void EditingTools::rubberStampPress(const PointerEvent& event, bool moving) {
    model::Workspace& workspace = view.workspace;
    model::Brush& stamp = view.brushes.stampBrush;
    const Modifiers& keys = event.modifiers;
    model::CellCoord cell;
    const bool overLayer = view.CellUnder(event.x, event.y, cell);
    if (keys.ctrl && !keys.shift) {
        view.input.stampSelecting = true;
        if (overLayer)
            model::RemoveCell(stamp, cell.x, cell.y, workspace.registry, false);
    } else if (keys.shift && !keys.ctrl) {
        view.input.stampSelecting = true;
        if (overLayer)
            copyCellToStamp(cell.x, cell.y);
    } else {
        if (moving) {
            view.input.stampSelecting = false;
        } else {
            // A press forgets the last painted cell so that the new stroke is not joined to the
            // previous one; a drag keeps it so that fast moves leave no gaps.
            lastStrokeCell_.reset();
        }
        paintStrokeTo(event.x, event.y);
    }
}

// The rubber stamp takes the map cell with its tile and flips; a cell of a
// tileset that is not registered is left out.
void EditingTools::copyCellToStamp(int column, int row) {
    const model::MapLayer* layer = view.workspace.project.activeLayer;
    if (!layer || !layer->cells || column < 0 || row < 0 || column >= layer->width ||
        row >= layer->height)
        return;
    const model::TileCell& source = model::CellAt(*layer, column, row);
    const model::Tileset* tileset = view.workspace.registry.findByCellId(source.tileset);
    // The stamp is addressed by the map's own column and row, so ctrl can later remove a cell by
    // the same coordinates.
    if (tileset)
        model::AddCell(view.brushes.stampBrush, column, row, source.tile,
                       source.attributes & model::kAttrHFlip, source.attributes & model::kAttrVFlip,
                       *tileset);
}

void EditingTools::toolMove(MapView&, const PointerEvent& event) {
    const Modifiers& keys = event.modifiers;
    switch (view.display.toolMode) {
    case ToolMode::Paint:
    case ToolMode::DetailPaint:
        if (event.leftHeld && view.CurrentBrush())
            paintStrokeTo(event.x, event.y);
        break;
    case ToolMode::RubberStamp:
        if (event.leftHeld) {
            // Set ahead of the call because rubberStampPress clears it again when the drag turns
            // out to paint rather than select.
            view.input.stampSelecting = true;
            rubberStampPress(event, true);
        } else if (event.middleHeld && (keys.ctrl || keys.shift)) {
            model::CellCoord cell;
            // The anchor is taken once, on the first move that finds a cell; later moves leave it
            // alone. If no cell is under the pointer yet, the next move tries again.
            if (!view.input.rectSelecting && view.CellUnder(event.x, event.y, cell)) {
                view.input.rectStartX = cell.x;
                view.input.rectStartY = cell.y;
                view.input.rectSelecting = true;
            }
        } else if (neitherModifier(keys)) {
            view.input.stampSelecting = false;
        }
        break;
    case ToolMode::FlagPaint:
        if (event.leftHeld) {
            view.input.stampSelecting = true;
            PaintFlags(event.x, event.y);
        } else if (event.middleHeld && (keys.ctrl || keys.shift)) {
            model::CellCoord cell;
            if (!view.input.rectSelecting && view.CellUnder(event.x, event.y, cell)) {
                view.input.rectStartX = cell.x;
                view.input.rectStartY = cell.y;
                view.input.rectSelecting = true;
            }
        } else if (neitherModifier(keys)) {
            view.input.stampSelecting = false;
        }
        // Outside the button tests, so the properties follow the pointer on plain hovering too.
        UpdateTileProperties(event.x, event.y);
        break;
    case ToolMode::FloodFill:
        // A fill happens on the press only; a drag does not start more.
    case ToolMode::EntityPlacement:
        break;
    }
}

void EditingTools::toolRelease(MapView&, const PointerEvent& event) {
    switch (view.display.toolMode) {
    case ToolMode::RubberStamp:
    case ToolMode::FlagPaint:
        // With ctrl or shift still down, selecting goes on after the release; the next move
        // without them ends it.
        if (neitherModifier(event.modifiers))
            view.input.stampSelecting = false;
        view.requestRepaint();
        break;
    case ToolMode::EntityPlacement:
        DropEntity(view.workspace, entities, pointerAt(event.x, event.y));
        break;
    case ToolMode::Paint:
    case ToolMode::DetailPaint:
    case ToolMode::FloodFill:
        break;
    }
    // Reached for every tool, so the next press starts an undo step of its own.
    commitStroke();
}

void EditingTools::toolMiddleRelease(MapView&, const PointerEvent& event) {
    if (!view.input.rectSelecting)
        return;
    if (view.display.toolMode == ToolMode::RubberStamp) {
        // Cleared before the rectangle is applied, so a release that finds no cell or has no
        // modifier held drops the rectangle instead of leaving it open.
        view.input.rectSelecting = false;
        finishStampRectangle(event);
    } else if (view.display.toolMode == ToolMode::FlagPaint) {
        view.input.rectSelecting = false;
        model::MapLayer* layer = view.workspace.project.activeLayer;
        model::CellCoord end;
        if (layer && view.CellUnder(event.x, event.y, end))
            PaintFlagRectangle(view.workspace, *layer,
                               {view.input.rectStartX, view.input.rectStartY}, end, flagPaint);
    }
}

void EditingTools::finishStampRectangle(const PointerEvent& event) {
    model::Workspace& workspace = view.workspace;
    const model::MapLayer* layer = workspace.project.activeLayer;
    model::CellCoord end;
    if (!layer || !layer->cells || !view.CellUnder(event.x, event.y, end))
        return;
    // The keys held at the release decide, not those at the start of the drag; with both down,
    // shift wins and cells are added.
    const Modifiers& keys = event.modifiers;
    if (!keys.shift && !keys.ctrl)
        return;
    model::Brush& stamp = view.brushes.stampBrush;
    // The drag may run in any direction, so the corners are sorted. From (7, 2) to (4, 5) gives
    // columns 4 to 7 and rows 2 to 5, both ends included: 16 cells.
    const int left = std::min(view.input.rectStartX, end.x);
    const int right = std::max(view.input.rectStartX, end.x);
    const int top = std::min(view.input.rectStartY, end.y);
    const int bottom = std::max(view.input.rectStartY, end.y);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) {
            // Cells beyond the layer are skipped one by one, so a rectangle that overlaps the edge
            // still applies to the part inside.
            if (column < 0 || row < 0 || column >= layer->width || row >= layer->height)
                continue;
            if (keys.shift)
                copyCellToStamp(column, row);
            else
                model::RemoveCell(stamp, column, row, workspace.registry, false);
        }
}

// --- Entities window buttons ---

void EditingTools::SpawnEntity(int type) {
    // The qualified name is needed, as the member of the same name hides the free function. A
    // button click carries no map point, so the view's stored mouse position places the entity,
    // and focus moves to the map only if one was made.
    if (brixa::view::SpawnEntity(view.workspace, entities, type,
                                 pointerAt(view.input.mouseX, view.input.mouseY)))
        windows->FocusMapView();
}

void EditingTools::DeleteEntity() {
    brixa::view::DeleteEntity(view.workspace, entities);
}

void EditingTools::CloneEntity() {
    brixa::view::CloneEntity(view.workspace, entities);
}

} // namespace brixa::view
