#pragma once

#include "model/KeptProperty.h"
#include "model/MapLayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brixa::model {

struct Tileset;

// The open map: an ordered, doubly linked list of layers (first = bottom,
// drawn first), the active layer, the file path and the flags stored with it.
// The project owns every layer in its list.
class MapProject {
public:
    MapProject() = default;
    ~MapProject();
    MapProject(const MapProject&) = delete;
    MapProject& operator=(const MapProject&) = delete;

    std::string path; // empty = never saved
    MapLayer* firstLayer = nullptr;
    MapLayer* activeLayer = nullptr;
    bool modified = false;
    bool collisionSetModified = false;
    bool unoptimised = false;
    int32_t nextTilesetId = 0;   // the last identifier handed out
    int32_t activeTilesetId = 0; // 0 = none chosen yet
    Tileset* collisionTileset = nullptr;
    bool tilesetLoaded = false;
    bool showMapGrid = true;
    bool showTileGrid = false;
    bool autoPaintCollision = true;
    // What a map opened from another editor holds that Brixa has no field
    // for, saved with the map so it can be written back.
    std::vector<KeptProperty> keptProperties;

    void MarkModified() { modified = true; }

    MapLayer* FindLayerByKind(LayerKind kind) const;
    MapLayer* lastLayer() const;
    int layerCount() const;

    // Takes the layer out of the list and hands its ownership to the caller.
    // The layer keeps its own prev and next values.
    std::unique_ptr<MapLayer> UnlinkLayer(MapLayer* layer);
    // Puts the layer directly after ref (toward the top).
    void InsertLayerAfter(std::unique_ptr<MapLayer> layer, MapLayer* ref);
    // Puts the layer directly before ref; before the first layer it becomes first.
    void InsertLayerBefore(std::unique_ptr<MapLayer> layer, MapLayer* ref);
    // Puts the layer at the bottom of the list.
    void PushFront(std::unique_ptr<MapLayer> layer);
    // Puts the layer at the top of the list.
    void PushBack(std::unique_ptr<MapLayer> layer);
    // Releases every layer with its cells.
    void ReleaseLayers();
};

// The cell at index y x width + x; callers check the bounds first.
inline TileCell& CellAt(MapLayer& layer, int x, int y) {
    return layer.cells[std::size_t(y) * layer.width + std::size_t(x)];
}
inline const TileCell& CellAt(const MapLayer& layer, int x, int y) {
    return layer.cells[std::size_t(y) * layer.width + std::size_t(x)];
}

// What the view contributes to turning a point into a cell.
struct ViewGeometry {
    double scrollX = 0; // screen pixels
    double scrollY = 0;
    int originX = 0; // frame-mask origin
    int originY = 0;
    double zoom = 1.0;
};

struct CellCoord {
    int x = 0;
    int y = 0;
};

// Cell coordinates under a view point, truncating toward zero. False only
// without a layer; callers reject coordinates outside the layer.
bool CellAtPoint(const MapLayer* layer, const ViewGeometry& view, int pointX, int pointY,
                 CellCoord& out);

} // namespace brixa::model
