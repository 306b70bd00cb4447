/*
 * Writes the chosen flags into collision cells, one cell per event during a left drag, or over a
 * whole rectangle when the middle button is let go. Press and move share paintFlags, while
 * MoveSelecting keeps the selection state and stores the rectangle's first corner. The middle
 * release therefore depends on an earlier move having set that corner.
 */
#include "view/tools/FlagPaintTool.h"

#include "view/EditingTools.h"
#include "view/tools/SelectionDrag.h"

namespace brixa::view {

namespace {

// The chosen flags go on the collision cell under the view point, written with
// the running stroke.
void paintFlags(EditingTools& tools, int x, int y) {
    MapView& view = tools.view;
    model::MapLayer* layer = view.workspace.project.activeLayer;
    if (!layer || layer->kind != model::LayerKind::Collision)
        return;
    // Set before the cell lookup, so a press that finds no cell still counts as selecting.
    view.input.stampSelecting = true;
    ApplyPaintLock(view.input, x, y);
    model::CellCoord cell;
    if (!view.CellUnder(x, y, cell))
        return;
    PaintFlagsAt(tools.stroke(*layer, "Paint Flags"), *layer, cell.x, cell.y, tools.flagPaint);
}

// The flags window reads out the cell under the view point.
void showTileProperties(EditingTools& tools, int x, int y) {
    MapView& view = tools.view;
    model::CellCoord cell;
    view.CellUnder(x, y, cell);
    const std::optional<std::string> text = TilePropertiesText(
        view.workspace.project.activeLayer, cell.x, cell.y, tools.flagDefinitions);
    if (text)
        tools.toolWindows().SetTileProperties(*text);
}

} // namespace

void FlagPaintTool::press(EditingTools& tools, const PointerEvent& event) {
    paintFlags(tools, event.x, event.y);
}

void FlagPaintTool::move(EditingTools& tools, const PointerEvent& event) {
    // Flags are painted only while the left button is held, but the readout below follows every
    // move.
    MoveSelecting(tools.view, event, [&] { paintFlags(tools, event.x, event.y); });
    showTileProperties(tools, event.x, event.y);
}

void FlagPaintTool::release(EditingTools& tools, const PointerEvent& event) {
    ReleaseSelecting(tools.view, event);
}

void FlagPaintTool::middleRelease(EditingTools& tools, const PointerEvent& event) {
    MapView& view = tools.view;
    // Cleared before the checks, so the drag ends even when there is no layer or no cell under the
    // pointer and nothing is painted.
    view.input.rectSelecting = false;
    model::MapLayer* layer = view.workspace.project.activeLayer;
    model::CellCoord end;
    if (layer && view.CellUnder(event.x, event.y, end))
        PaintFlagRectangle(view.workspace, *layer, {view.input.rectStartX, view.input.rectStartY},
                           end, tools.flagPaint);
}

void FlagPaintTool::activate(EditingTools& tools) {
    ToolWindowSink& windows = tools.toolWindows();
    windows.ShowFlagsWindow(true);
    windows.FocusMapView();
    tools.activateFirstLayer(model::LayerKind::Collision);
    tools.view.display.showFlags = true;
    tools.deselectEntity();
    windows.ShowEntitiesWindow(false);
}

} // namespace brixa::view
