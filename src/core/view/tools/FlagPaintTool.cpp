#include "view/tools/FlagPaintTool.h"

#include "view/EditingTools.h"
#include "view/tools/SelectionDrag.h"

namespace brixa::view {

void FlagPaintTool::press(EditingTools& tools, const PointerEvent& event) {
    tools.PaintFlags(event.x, event.y);
}

void FlagPaintTool::move(EditingTools& tools, const PointerEvent& event) {
    MoveSelecting(tools.view, event, [&] { tools.PaintFlags(event.x, event.y); });
    tools.UpdateTileProperties(event.x, event.y);
}

void FlagPaintTool::release(EditingTools& tools, const PointerEvent& event) {
    ReleaseSelecting(tools.view, event);
}

void FlagPaintTool::middleRelease(EditingTools& tools, const PointerEvent& event) {
    MapView& view = tools.view;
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
