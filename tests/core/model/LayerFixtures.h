#pragma once

#include "base/Allocation.h"
#include "fakes/RecordingSinks.h"
#include "fakes/TestWorkspace.h"
#include "model/ProjectEditing.h"

#include <memory>
#include <vector>

namespace brixa::model::fixtures {

// A tileset of `tiles` 8 x 8 tiles in one row; every tile is filled with its
// own index + 1 except `blankTile`, which stays all zero.
inline Tileset& addTileset(Workspace& workspace, int id, int tiles, int blankTile,
                           bool collision = false) {
    auto tileset = std::make_unique<Tileset>();
    tileset->id = id;
    tileset->isCollisionTileset = collision;
    tileset->image.width = tiles * kTileSize;
    tileset->image.height = kTileSize;
    tileset->image.pixels.assign(std::size_t(tiles) * kTilePixels, 0);
    for (int tile = 0; tile < tiles; ++tile) {
        if (tile == blankTile)
            continue;
        for (int y = 0; y < kTileSize; ++y)
            for (int x = 0; x < kTileSize; ++x)
                tileset->image.pixels[std::size_t(y) * tileset->image.width +
                                      std::size_t(tile * kTileSize + x)] = uint8_t(tile + 1);
    }
    ComputeTileMetrics(*tileset);
    Tileset& entered = workspace.registry.insert(std::move(tileset));
    if (collision)
        workspace.project.collisionTileset = &entered;
    return entered;
}

// The layers from the bottom (firstLayer) to the top.
inline std::vector<MapLayer*> layersBottomUp(const MapProject& project) {
    std::vector<MapLayer*> layers;
    for (MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        layers.push_back(layer);
    return layers;
}

// Checks both directions of the links against the forward walk.
inline bool linksConsistent(const MapProject& project) {
    MapLayer* prev = nullptr;
    for (MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (layer->prev != prev)
            return false;
        prev = layer;
    }
    return true;
}

// A workspace with recording sinks plugged in; injected allocation faults
// never leak into the next test.
struct Fixture {
    Fixture() {
        t.workspace.layerBar = &layerBar;
        t.workspace.brushes = &brushes;
        base::AllocationFaults::reset();
    }
    ~Fixture() { base::AllocationFaults::reset(); }

    Workspace& ws() { return t.workspace; }
    MapProject& project() { return t.workspace.project; }
    testing::FakeServices& services() { return t.services; }

    MapLayer* create(const char* name, int width, int height, LayerKind kind,
                     bool makeActive = false, float parallaxX = 1.0f, float parallaxY = 1.0f) {
        return CreateLayer(t.workspace, name, width, height, parallaxX, parallaxY, kind,
                           makeActive);
    }

    testing::TestWorkspace t;
    testing::RecordingLayerBar layerBar;
    testing::RecordingBrushes brushes;
};

} // namespace brixa::model::fixtures
