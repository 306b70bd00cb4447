/*
 * Collects the layers an edit may change in one walk of the project's list, then adds the
 * collision layer if it must follow the primary one.
 */
#include "model/selection/SelectionLayers.h"

#include "model/MapProject.h"

#include <algorithm>

namespace brixa::model {

std::vector<MapLayer*> SelectionLayers(const MapProject& project, bool allVisibleLayers) {
    std::vector<MapLayer*> layers;
    auto editable = [](const MapLayer* layer) {
        return layer->isTileLayer() && layer->cells && !layer->locked;
    };
    MapLayer* collision = nullptr;
    bool primary = false;
    for (MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (!editable(layer))
            continue;
        // Noted even when it is hidden or not active, since the automatic case below may still
        // need it.
        if (layer->kind == LayerKind::Collision && !collision)
            collision = layer;
        const bool chosen = allVisibleLayers ? layer->visible != 0 : layer == project.activeLayer;
        if (!chosen)
            continue;
        layers.push_back(layer);
        primary = primary || layer->kind == LayerKind::Primary;
    }
    if (project.autoPaintCollision && primary && collision &&
        std::find(layers.begin(), layers.end(), collision) == layers.end()) {
        // Finds the first chosen layer that comes after the collision layer, to keep the list's
        // order. With none, this is end() and the collision layer goes last.
        auto after = std::find_if(layers.begin(), layers.end(), [&](const MapLayer* layer) {
            for (const MapLayer* l = collision->next; l; l = l->next)
                if (l == layer)
                    return true;
            return false;
        });
        layers.insert(after, collision);
    }
    return layers;
}

} // namespace brixa::model
