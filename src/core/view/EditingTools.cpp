#include "view/EditingTools.h"


namespace brixa::view {

EditingTools::EditingTools(MapView& view) : view(view) {}

EntityPointer EditingTools::pointerAt(int x, int y) const {
    return EntityPointer{x, y, view.geometry()};
}

void EditingTools::deselectEntity() {
    entities.selectedEntity = -1;
    entities.entityDragging = false;
}

bool EditingTools::activateFirstLayer(model::LayerKind kind) {
    model::Workspace& workspace = view.workspace;
    model::MapLayer* layer = workspace.project.FindLayerByKind(kind);
    if (!layer)
        return false;
    layer->visible = 1;
    workspace.project.activeLayer = layer;
    workspace.layerBar->RebuildLayerBar();
    workspace.layerBar->SelectLayerRow(layer);
    return true;
}

// A stroke still open when the tool changes is closed, so it stays one step.
void EditingTools::commitStroke() {
    stroke_.reset();
    lastStrokeCell_.reset();
}

model::CellEditStep& EditingTools::stroke(model::MapLayer& layer, const char* name) {
    if (!stroke_)
        stroke_.emplace(view.workspace.undo, layer, name);
    return *stroke_;
}

ToolMode EditingTools::SetToolMode(ToolMode mode) {
    commitStroke();
    view.display.toolMode = mode;
    view.tool().activate(*this);
    view.requestRepaint();
    return mode;
}

// --- Mouse on the map page ---

void EditingTools::toolPress(MapView&, const PointerEvent& event) {
    if (view.CurrentBrush())
        view.tool().press(*this, event);
}

void EditingTools::toolMove(MapView&, const PointerEvent& event) {
    view.tool().move(*this, event);
}

void EditingTools::toolRelease(MapView&, const PointerEvent& event) {
    view.tool().release(*this, event);
    commitStroke();
}

void EditingTools::toolMiddleRelease(MapView&, const PointerEvent& event) {
    if (view.input.rectSelecting)
        view.tool().middleRelease(*this, event);
}

// --- Entities window buttons ---

void EditingTools::SpawnEntity(int type) {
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
