/*
 * Keeps the map's layers in a doubly linked list of raw pointers and turns a point in the view
 * into cell coordinates. A layer leaves its unique_ptr when it is linked in and gets a new one
 * when it is unlinked, so the list is the sole owner in between. Adding at either end comes down
 * to the two insert methods unless the list is empty.
 */
#include "model/MapProject.h"

#include "model/Parallax.h"

#include <cmath>

namespace brixa::model {

MapProject::~MapProject() {
    ReleaseLayers();
}

MapLayer* MapProject::FindLayerByKind(LayerKind kind) const {
    for (MapLayer* layer = firstLayer; layer; layer = layer->next) {
        if (layer->kind == kind)
            return layer;
    }
    return nullptr;
}

MapLayer* MapProject::lastLayer() const {
    MapLayer* layer = firstLayer;
    while (layer && layer->next)
        layer = layer->next;
    return layer;
}

int MapProject::layerCount() const {
    int count = 0;
    for (MapLayer* layer = firstLayer; layer; layer = layer->next)
        ++count;
    return count;
}

// activeLayer is not touched, so a caller taking out the active layer has to choose another before
// dropping the result.
std::unique_ptr<MapLayer> MapProject::UnlinkLayer(MapLayer* layer) {
    if (layer->prev)
        layer->prev->next = layer->next;
    if (layer->next)
        layer->next->prev = layer->prev;
    if (firstLayer == layer)
        firstLayer = layer->next;
    return std::unique_ptr<MapLayer>(layer);
}

void MapProject::InsertLayerAfter(std::unique_ptr<MapLayer> owned, MapLayer* ref) {
    MapLayer* layer = owned.release();
    layer->prev = ref;
    layer->next = ref->next;
    if (ref->next)
        ref->next->prev = layer;
    ref->next = layer;
}

// ref must be a linked layer. Its old prev is read twice before it is overwritten, otherwise the
// lower neighbour would be lost.
void MapProject::InsertLayerBefore(std::unique_ptr<MapLayer> owned, MapLayer* ref) {
    MapLayer* layer = owned.release();
    layer->next = ref;
    layer->prev = ref->prev;
    if (ref->prev)
        ref->prev->next = layer;
    ref->prev = layer;
    if (firstLayer == ref)
        firstLayer = layer;
}

void MapProject::PushFront(std::unique_ptr<MapLayer> owned) {
    if (firstLayer) {
        InsertLayerBefore(std::move(owned), firstLayer);
        return;
    }
    MapLayer* layer = owned.release();
    layer->prev = nullptr;
    layer->next = nullptr;
    firstLayer = layer;
}

void MapProject::PushBack(std::unique_ptr<MapLayer> owned) {
    if (MapLayer* last = lastLayer()) {
        InsertLayerAfter(std::move(owned), last);
        return;
    }
    PushFront(std::move(owned));
}

void MapProject::ReleaseLayers() {
    MapLayer* layer = firstLayer;
    while (layer) {
        // The link is read before the delete, since the layer's memory is gone afterwards.
        MapLayer* next = layer->next;
        delete layer;
        layer = next;
    }
    firstLayer = nullptr;
    activeLayer = nullptr;
}

bool CellAtPoint(const MapLayer* layer, const ViewGeometry& view, int pointX, int pointY,
                 CellCoord& out) {
    if (!layer)
        return false;
    // At zoom 2 a cell is 16 pixels: scroll 100 with factor 0.5 moves the layer 50, so point 30
    // with origin 0 gives 80 / 16, cell 5.
    const double cellPixels = view.zoom * 8.0;
    const double shiftedX =
        double(ParallaxOffset(int32_t(view.scrollX), layer->parallaxX) + pointX - view.originX);
    const double shiftedY =
        double(ParallaxOffset(int32_t(view.scrollY), layer->parallaxY) + pointY - view.originY);
    out.x = int(std::trunc(shiftedX / cellPixels));
    out.y = int(std::trunc(shiftedY / cellPixels));
    return true;
}

} // namespace brixa::model
