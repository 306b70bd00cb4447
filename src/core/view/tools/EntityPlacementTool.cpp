/*
 * Turns a press and the release that follows into picking and dropping an entity, each at the
 * point the shared tools work out from the event.
 */
#include "view/tools/EntityPlacementTool.h"

#include "view/EditingTools.h"

namespace brixa::view {

void EntityPlacementTool::press(EditingTools& tools, const PointerEvent& event) {
    PickEntity(tools.view.workspace, tools.entities, tools.pointerAt(event.x, event.y));
}

void EntityPlacementTool::release(EditingTools& tools, const PointerEvent& event) {
    DropEntity(tools.view.workspace, tools.entities, tools.pointerAt(event.x, event.y));
}

// Unlike the default in MapTool, this leaves the entity selection alone and brings the entities
// window up.
void EntityPlacementTool::activate(EditingTools& tools) {
    ToolWindowSink& windows = tools.toolWindows();
    windows.ShowFlagsWindow(false);
    windows.ShowEntitiesWindow(true);
    windows.FocusMapView();
    tools.activateFirstLayer(model::LayerKind::Entity);
}

} // namespace brixa::view
