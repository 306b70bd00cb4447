#include "model/NewMap.h"

#include "model/ProjectEditing.h"

namespace brixa::model {

void CreateNewMapLayers(Workspace& workspace, const NewMapLayers& layers) {
    // Tile pages opened while no map was open are the ones the new map is to
    // be painted from; an open map takes its own pages with it.
    if (workspace.project.firstLayer)
        ClearProject(workspace, false);
    else
        workspace.project.path.clear();
    workspace.layerBar->ClearLayerBar();
    workspace.project.unoptimised = layers.unoptimised;

    if (layers.entityLayer)
        CreateLayer(workspace, "Entities", layers.width, layers.height, 1.0f, 1.0f,
                    LayerKind::Entity, false);
    if (layers.collisionLayer)
        CreateLayer(workspace, "Collision", layers.width, layers.height, 1.0f, 1.0f,
                    LayerKind::Collision, false);
    CreateLayer(workspace, layers.primaryName, layers.width, layers.height, 1.0f, 1.0f,
                LayerKind::Primary, false, layers.primaryBackground);
    for (const auto* secondary : {&layers.second, &layers.third}) {
        if (*secondary)
            CreateLayer(workspace, (*secondary)->name, (*secondary)->width, (*secondary)->height,
                        (*secondary)->parallaxX, (*secondary)->parallaxY, LayerKind::Secondary,
                        false, (*secondary)->background);
    }
    // The new map is the starting point: undoing one of its layers would take
    // away the primary layer, which only a clear may remove.
    workspace.undo.ClearHistory();
    workspace.project.modified = false;
    workspace.changes.projectChanged();
}

} // namespace brixa::model
