/*
 * Fills a workspace with one fixed, irregular map and copies layers and tilesets into plain
 * values, so that two maps can be compared with ==. buildSampleMap registers its tilesets through
 * addTileset before it creates the layers, whose cells then refer to those tilesets by id.
 * layersOf and tilesetsOf read without changing anything, and their copies stay usable after the
 * workspace is gone.
 */
#pragma once

// A workspace with a sample map and the snapshots that compare maps.

#include "fakes/RecordingSinks.h"
#include "fakes/TempFolder.h"
#include "fakes/TestWorkspace.h"
#include "io/ImageFile.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brixa::testing {

// Registers a tileset under a stored identifier, as a map file would.
inline model::Tileset* addTileset(model::Workspace& workspace, int id, int width, int height,
                                  bool isCollision, bool withCollisionSet,
                                  const std::string& path) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->id = id;
    tileset->path = path;
    tileset->isCollisionTileset = isCollision;
    model::IndexedImage& image = tileset->image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * std::size_t(height));
    // Of three runs of 64 pixels the first is zero; the other two vary with position and id. For
    // id 3, pixel 64 is (64 * 31 + 3) % 256 = 195.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = uint8_t((i / 64) % 3 == 0 ? 0 : (i * 31 + std::size_t(id)) % 256);
    for (std::size_t i = 0; i < image.palette.size(); ++i)
        image.palette[i] = uint8_t(i * 5 + std::size_t(id));
    // Needs the image's sides, and must come before the collision set is filled, since that loop
    // runs up to tileCount.
    model::ComputeTileMetrics(*tileset);
    if (withCollisionSet) {
        tileset->hasCollisionSet = true;
        for (int i = 0; i < tileset->tileCount; ++i)
            tileset->collisionSet.push_back(uint8_t(i % 25));
    }
    std::vector<uint8_t> rgba;
    std::string message;
    EXPECT_TRUE(io::ExpandToRgba(tileset->image, path, rgba, message)) << message;
    // The raw pointer is taken before the move below, because get() on the moved-from unique_ptr
    // gives null. Moving the owner leaves the tileset at its address.
    if (isCollision)
        workspace.project.collisionTileset = tileset.get();
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

// Four layers (bottom to top: entities, collision, back, main), three
// tilesets (1 collision, 3 with a collision set, 5), odd header values.
inline void buildSampleMap(model::Workspace& workspace) {
    model::MapProject& project = workspace.project;
    project.unoptimised = true;
    // One above the highest id registered below. Ids 2 and 4 are left out, so that an id cannot
    // pass for a position.
    project.nextTilesetId = 6;
    project.showMapGrid = false;
    project.showTileGrid = true;
    project.autoPaintCollision = false;
    addTileset(workspace, 1, 64, 32, true, false, "collisionTiles.bmp");
    addTileset(workspace, 3, 16, 16, false, true, "/art/tiles/grass.bmp");
    addTileset(workspace, 5, 8, 8, false, false, "C:\\old\\stone.pcx");
    project.activeTilesetId = 3;

    using model::LayerKind;
    model::MapLayer* main =
        model::CreateLayer(workspace, "Main", 40, 30, 1.0f, 1.0f, LayerKind::Primary, false);
    model::MapLayer* back =
        model::CreateLayer(workspace, "Back", 0, 0, 0.5f, 0.25f, LayerKind::Secondary, false);
    model::MapLayer* collision =
        model::CreateLayer(workspace, "Collision", 40, 30, 1.0f, 1.0f, LayerKind::Collision, false);
    model::MapLayer* entities =
        model::CreateLayer(workspace, "Entities", 40, 30, 1.0f, 1.0f, LayerKind::Entity, false);
    // A fatal failure returns from this function alone; the calling test runs on unless it checks
    // for it.
    ASSERT_TRUE(main && back && collision && entities);

    back->visible = 0;
    back->tileGroup2 = 1;
    main->locked = 1;
    collision->alpha = 1;
    for (model::MapLayer* layer : {main, back, collision}) {
        for (std::size_t i = 0; i < layer->cellCount(); ++i) {
            model::TileCell& cell = layer->cells[i];
            // The periods 7, 3 and 16 repeat together after 336 cells, so a smaller shift shows
            // up. Cell 21 gets tile 0, tileset 5, palette 5, flags 0x1515, attributes 21 and
            // reserved 7.
            cell.tile = uint16_t(i % 7);
            cell.tileset = uint8_t(i % 3 == 0 ? 5 : 3);
            cell.palette = uint8_t(i % 16);
            cell.flags = uint16_t(i * 257);
            cell.attributes = uint8_t(i % 256); // the meaningless bits survive too
            cell.reserved = uint8_t(i / 3);
        }
    }
    // Slots at multiples of 48 hold 1, the others i * 7 cut to a byte: slot 37 holds 259 - 256 =
    // 3.
    for (int i = 0; i < model::kEntityArraySize; ++i)
        entities->entities[std::size_t(i)] = uint8_t(i % 48 == 0 ? 1 : i * 7);
}

// The defaulted == compares all members, the vectors by content and the floats exactly. A layer
// property that is not listed here can differ unnoticed.
struct LayerSnapshot {
    model::LayerKind kind;
    std::string name;
    int visible, alpha, locked, width, height, tileGroup2;
    float parallaxX, parallaxY;
    std::vector<model::TileCell> cells;
    std::vector<uint8_t> entities;
    friend bool operator==(const LayerSnapshot&, const LayerSnapshot&) = default;
};

struct TilesetSnapshot {
    int id;
    bool isCollisionTileset, hasCollisionSet;
    std::vector<uint8_t> collisionSet;
    int width, height;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> palette;
    std::string path;
    friend bool operator==(const TilesetSnapshot&, const TilesetSnapshot&) = default;
};

inline std::vector<LayerSnapshot> layersOf(const model::MapProject& project) {
    std::vector<LayerSnapshot> out;
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        // Filled by position, so the values must stay in the order of the struct's members.
        LayerSnapshot s{layer->kind,
                        layer->nameString(),
                        layer->visible,
                        layer->alpha,
                        layer->locked,
                        layer->width,
                        layer->height,
                        layer->tileGroup2,
                        layer->parallaxX,
                        layer->parallaxY,
                        {},
                        {}};
        // A null array leaves its vector empty, so having no cells and having zero cells compare
        // equal.
        if (layer->cells)
            s.cells.assign(layer->cells.get(), layer->cells.get() + layer->cellCount());
        if (layer->entities)
            s.entities.assign(layer->entities.get(),
                              layer->entities.get() + model::kEntityArraySize);
        out.push_back(std::move(s));
    }
    return out;
}

inline std::vector<TilesetSnapshot> tilesetsOf(const model::TilesetRegistry& registry) {
    std::vector<TilesetSnapshot> out;
    // The id comes from the registry's key, not from the tileset's own field.
    for (const auto& [id, t] : registry)
        out.push_back({id, t->isCollisionTileset, t->hasCollisionSet, t->collisionSet,
                       t->image.width, t->image.height, t->image.pixels,
                       std::vector<uint8_t>(t->image.palette.begin(), t->image.palette.end()),
                       t->path});
    return out;
}

// A workspace whose layer bar records its calls, and a folder for files.
class MapFileTest : public ::testing::Test {
protected:
    // The body runs once the members exist, so layerBar is already constructed although it is
    // declared after t.
    MapFileTest() { t.workspace.layerBar = &layerBar; }

    model::Workspace& workspace() { return t.workspace; }
    model::MapProject& project() { return t.workspace.project; }
    FakeServices& services() { return t.services; }

    TempFolder folder;
    TestWorkspace t;
    RecordingLayerBar layerBar;
};

} // namespace brixa::testing
