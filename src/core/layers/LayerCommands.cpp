/*
 * Carries out the layer commands on the project's doubly linked layer list, where prev leads down
 * the drawing order and next leads up. Commands that change the map do so first, then hand the
 * undo history what it needs to reverse the change, and last bring the view and the layer bar up
 * to date. Reordering shares afterReorder and flag switching shares toggle, while Next and
 * Previous only change the active layer and leave no undo step.
 */
#include "layers/LayerCommands.h"

#include "layers/CellCopy.h"
#include "model/ProjectEditing.h"

#include <algorithm>
#include <cstring>

namespace brixa::layers {

namespace {

using model::MapLayer;
using model::MapProject;
using platform::MessageButtons;
using platform::MessageIcon;

// The project is updated before the bar is told, so the bar finds the new active layer already in
// place when it redraws its rows.
void activate(model::Workspace& workspace, MapLayer* layer) {
    workspace.project.activeLayer = layer;
    workspace.layerBar->SelectLayerRow(layer);
    workspace.services.requestRepaint();
}

void afterReorder(model::Workspace& workspace) {
    MapProject& project = workspace.project;
    project.MarkModified(); // the order is stored with the map
    workspace.services.requestRepaint();
    workspace.layerBar->RebuildLayerBar();
    // Moving a layer leaves activeLayer alone, so the same layer is selected again at its new
    // place.
    workspace.layerBar->SelectLayerRow(project.activeLayer);
}

// The flags are stored with the map, so each toggle is a step of its own.
void toggle(model::Workspace& workspace, uint8_t MapLayer::*flag, const char* stepName) {
    MapLayer* active = workspace.project.activeLayer;
    if (!active)
        return;
    const model::LayerHeader before = model::LayerHeader::of(*active);
    // Logical not stores 0 or 1, so any nonzero value turns into 0. The header copy above has to
    // come first to keep the old value for undo.
    active->*flag = !(active->*flag);
    workspace.undo.RecordLayerHeader(active, before, stepName);
    workspace.project.MarkModified();
    workspace.layerBar->RebuildLayerBar();
    workspace.services.requestRepaint();
}

void warn(model::Workspace& workspace, const char* text) {
    workspace.services.messageBox(workspace.title, text, MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace

void NextLayer(model::Workspace& workspace) {
    MapLayer* active = workspace.project.activeLayer;
    if (!active)
        return;
    // In a map with a single layer the wrap leads back to that same layer.
    activate(workspace, active->prev ? active->prev : workspace.project.lastLayer());
}

void PreviousLayer(model::Workspace& workspace) {
    MapLayer* active = workspace.project.activeLayer;
    if (!active)
        return;
    activate(workspace, active->next ? active->next : workspace.project.firstLayer);
}

void ShuffleLayerUp(model::Workspace& workspace) {
    MapProject& project = workspace.project;
    MapLayer* active = project.activeLayer;
    if (!active || !active->next)
        return;
    // Both neighbours are read while the layer is still linked. With the list A, B, C from the
    // bottom and B active, B is unlinked and put after C, giving A, C, B; the history receives A,
    // the layer B used to stand on.
    MapLayer* above = active->next;
    MapLayer* below = active->prev;
    project.InsertLayerAfter(project.UnlinkLayer(active), above);
    workspace.undo.RecordLayerMoved(active, below);
    afterReorder(workspace);
}

void ShuffleLayerDown(model::Workspace& workspace) {
    MapProject& project = workspace.project;
    MapLayer* active = project.activeLayer;
    if (!active || !active->prev)
        return;
    MapLayer* beneath = active->prev;
    project.InsertLayerBefore(project.UnlinkLayer(active), beneath);
    workspace.undo.RecordLayerMoved(active, beneath);
    afterReorder(workspace);
}

bool MoveLayer(model::Workspace& workspace, model::MapLayer* layer, model::MapLayer* beneath) {
    MapProject& project = workspace.project;
    // The last test covers two cases at once: the layer already stands directly above `beneath`,
    // or `beneath` is null and the layer is already at the bottom, where prev is null as well.
    if (!layer || beneath == layer || layer->prev == beneath)
        return false;
    MapLayer* oldBelow = layer->prev;
    // Ownership passes through `moving` while the layer is out of the list. The object itself
    // stays where it is, so the raw `layer` pointer is still good for the undo record.
    std::unique_ptr<MapLayer> moving = project.UnlinkLayer(layer);
    if (beneath)
        project.InsertLayerAfter(std::move(moving), beneath);
    else
        project.PushFront(std::move(moving));
    // `oldBelow` is null for a layer that came from the bottom.
    workspace.undo.RecordLayerMoved(layer, oldBelow);
    afterReorder(workspace);
    return true;
}

void ToggleLayerVisibility(model::Workspace& workspace) {
    toggle(workspace, &MapLayer::visible, model::kStepLayerVisibility);
}

void ToggleLayerAlpha(model::Workspace& workspace) {
    toggle(workspace, &MapLayer::alpha, model::kStepLayerTranslucency);
}

void ToggleLayerLocking(model::Workspace& workspace) {
    toggle(workspace, &MapLayer::locked, model::kStepLayerLock);
}

bool DeleteActiveLayer(model::Workspace& workspace) {
    MapProject& project = workspace.project;
    MapLayer* active = project.activeLayer;
    if (!active) {
        warn(workspace, "There is no currently active layer to be deleted.");
        return false;
    }
    if (active->kind == model::LayerKind::Primary) {
        warn(workspace, "The primary layer can never be deleted, only resized.");
        return false;
    }
    // The record owns the layer from here on; it keeps its old links so undo
    // can put it back in its place.
    std::unique_ptr<MapLayer> deleted = project.UnlinkLayer(active);
    // Read after unlinking, so the new active layer cannot be the one just removed, even if that
    // one was at the bottom.
    project.activeLayer = project.firstLayer;
    workspace.undo.RecordLayerDeleted(std::move(deleted), active);
    project.MarkModified();
    workspace.services.requestRepaint();
    workspace.layerBar->RebuildLayerBar();
    workspace.layerBar->SelectLayerRow(project.activeLayer);
    return true;
}

MapLayer* CloneActiveLayer(model::Workspace& workspace) {
    MapProject& project = workspace.project;
    MapLayer* source = project.activeLayer;
    if (!source)
        return nullptr;
    // The copied cells travel with the added layer's record.
    model::UndoStepScope step(workspace.undo, "Clone Layer");
    MapLayer* clone = model::CreateLayer(workspace, "Clone of " + source->nameString(),
                                         source->width, source->height, source->parallaxX,
                                         source->parallaxY, source->kind, false);
    if (clone) {
        clone->alpha = source->alpha;
        clone->visible = source->visible;
        if (clone->cells && source->cells) {
            // The smaller count bounds the loop, so neither cell array is overrun should the two
            // sizes differ.
            const std::size_t count = std::min(clone->cellCount(), source->cellCount());
            for (std::size_t i = 0; i < count; ++i)
                CopyCellContent(clone->cells[i], source->cells[i]);
        }
        // Copies the whole entity block byte by byte, so both arrays must span kEntityArraySize
        // and entities must stay free of owning pointers or other members that need a real copy.
        if (clone->entities && source->entities)
            std::memcpy(clone->entities.get(), source->entities.get(), model::kEntityArraySize);
    }
    workspace.layerBar->RebuildLayerBar();
    // Selects the project's active layer rather than the clone. This also runs when no clone was
    // created.
    workspace.layerBar->SelectLayerRow(project.activeLayer);
    return clone;
}

} // namespace brixa::layers
