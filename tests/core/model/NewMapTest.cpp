/*
 * Checks how CreateNewMapLayers replaces the contents of a workspace with the layers described by
 * a NewMapLayers. everyLayer supplies a description with all five layers, and the tests look at
 * their order, sizes and parallax, the active layer and the calls made to the layer bar. They also
 * follow what happens to tileset pages opened earlier, to the undo history and to a layer whose
 * memory cannot be allocated.
 */
#include "model/NewMap.h"

#include "LayerFixtures.h"

#include <gtest/gtest.h>

namespace brixa::model {
namespace {

using fixtures::Fixture;
using fixtures::layersBottomUp;

// Only the primary layer's size is given in width and height; the collision and entity layers take
// it over, while the second and third layers bring their own size and parallax.
NewMapLayers everyLayer() {
    NewMapLayers layers;
    layers.entityLayer = true;
    layers.collisionLayer = true;
    layers.primaryName = "level";
    layers.width = 64;
    layers.height = 40;
    layers.second = NewMapSecondLayer{"hills", 47, 30, 0.5f, 0.5f};
    layers.third = NewMapSecondLayer{"sky", 30, 20, 0.0f, 0.0f};
    layers.unoptimised = true;
    return layers;
}

TEST(NewMap, LayersEndUpThirdSecondPrimaryCollisionEntitiesFromTheBottom) {
    Fixture f;
    fixtures::addTileset(f.ws(), 1, 2, 0, /*collision=*/true);
    f.create("old", 30, 20, LayerKind::Primary);
    // Drops what creating the old layer recorded, so that front() below is the first call made by
    // CreateNewMapLayers.
    f.layerBar.calls.clear();

    CreateNewMapLayers(f.ws(), everyLayer());

    const std::vector<MapLayer*> layers = layersBottomUp(f.project());
    ASSERT_EQ(layers.size(), 5u);
    struct Expected {
        const char* name;
        LayerKind kind;
        int width, height;
        float parallax;
    };
    const Expected expected[] = {
        {"sky", LayerKind::Secondary, 30, 20, 0.0f},
        {"hills", LayerKind::Secondary, 47, 30, 0.5f},
        {"level", LayerKind::Primary, 64, 40, 1.0f},
        {"Collision", LayerKind::Collision, 64, 40, 1.0f},
        {"Entities", LayerKind::Entity, 64, 40, 1.0f},
    };
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(layers[i]->nameString(), expected[i].name);
        EXPECT_EQ(layers[i]->kind, expected[i].kind);
        EXPECT_EQ(layers[i]->width, expected[i].width);
        EXPECT_EQ(layers[i]->height, expected[i].height);
        EXPECT_FLOAT_EQ(layers[i]->parallaxX, expected[i].parallax);
        EXPECT_FLOAT_EQ(layers[i]->parallaxY, expected[i].parallax);
    }
    // The primary layer is active although it is neither the bottom nor the top one: index 2,
    // above sky and hills.
    EXPECT_EQ(f.project().activeLayer, layers[2]);
    EXPECT_TRUE(f.project().unoptimised);
    EXPECT_EQ(f.ws().registry.size(), 1u); // the collision tileset survives
    EXPECT_EQ(layers[3]->cells[0].tileset, 1);
    EXPECT_TRUE(f.services().messages.empty());
    // The bar is emptied first, then rebuilt once per layer.
    ASSERT_FALSE(f.layerBar.calls.empty());
    EXPECT_EQ(f.layerBar.calls.front(), "clear");
    // One clear plus two recorded calls for each of the five layers makes 11.
    EXPECT_EQ(f.layerBar.calls.size(), 1u + 2u * 5u);
    EXPECT_EQ(f.layerBar.selected.back(), layers[2]);
}

// A page opened while no map is open is what the new map is painted from; an
// open map's pages go with it.
TEST(NewMap, KeepsThePagesOpenedBeforeAnyMapButNotThoseOfAnOpenMap) {
    Fixture f;
    fixtures::addTileset(f.ws(), 1, 2, 0, /*collision=*/true);
    // The blank tile is 3 and not 0, so a cell filled with the blank tile can be told from a cell
    // that was merely zeroed.
    Tileset& page = fixtures::addTileset(f.ws(), 2, 4, 3);
    // addTileset only enters the page in the registry, so the test sets the flag and the active id
    // itself.
    f.project().tilesetLoaded = true;
    f.project().activeTilesetId = 2;

    CreateNewMapLayers(f.ws(), everyLayer());
    EXPECT_EQ(f.ws().registry.find(2), &page);
    EXPECT_TRUE(f.project().tilesetLoaded);
    EXPECT_EQ(f.project().activeTilesetId, 2);
    for (const MapLayer* layer : layersBottomUp(f.project())) {
        // Only graphics layers are painted from the page; the collision layer, for one, refers to
        // tileset 1.
        if (!layer->isGraphicsLayer())
            continue;
        SCOPED_TRACE(layer->nameString());
        EXPECT_EQ(layer->cells[0].tileset, 2);
        EXPECT_EQ(layer->cells[0].tile, 3) << "the page's blank tile";
    }

    // The same call again, but now the first one has left a map open. Tileset 2 goes with that
    // map, so the reference page must not be used after this line.
    CreateNewMapLayers(f.ws(), everyLayer());
    EXPECT_EQ(f.ws().registry.find(2), nullptr);
    EXPECT_FALSE(f.project().tilesetLoaded);
    EXPECT_EQ(f.ws().registry.size(), 1u);
}

TEST(NewMap, OnlyThePrimaryLayerWhenNothingElseIsChosen) {
    Fixture f;
    NewMapLayers layers;
    layers.primaryName = "main";
    layers.width = 30;
    layers.height = 20;
    CreateNewMapLayers(f.ws(), layers);
    // The description leaves the other layers at their defaults, which must mean that they are not
    // wanted.
    ASSERT_EQ(f.project().layerCount(), 1);
    EXPECT_EQ(f.project().activeLayer, f.project().firstLayer);
    EXPECT_FALSE(f.project().unoptimised);
}

TEST(NewMap, UndoIsDisabledAfterwards) {
    // Whatever limit was set before, none of the steps taken while building the map may remain
    // undoable.
    for (int limit : {1, 40, -1}) {
        Fixture f;
        f.ws().undo.SetUndoLimit(limit);
        CreateNewMapLayers(f.ws(), everyLayer());
        EXPECT_FALSE(f.ws().undo.CanUndo()) << limit;
    }
}

TEST(NewMap, ALayerThatCannotBeAllocatedIsReportedAndTheOthersAreStillMade) {
    Fixture f;
    // Entities go first: its record is allocation 1, its array allocation 2.
    base::AllocationFaults::failAfter(1);
    // The record succeeds and the cell array fails, so the half-made entity layer must not end up
    // in the list. Fixture resets the injected fault when the test ends.
    CreateNewMapLayers(f.ws(), everyLayer());
    ASSERT_EQ(f.services().messages.size(), 1u);
    EXPECT_EQ(f.services().messages[0].text,
              "Error....entity array allocation failed.  Try closing other applications.");
    // Five layers were asked for and one was lost, which leaves four.
    EXPECT_EQ(f.project().layerCount(), 4);
    EXPECT_EQ(f.project().FindLayerByKind(LayerKind::Entity), nullptr);
    EXPECT_EQ(f.project().activeLayer, f.project().FindLayerByKind(LayerKind::Primary));
}

} // namespace
} // namespace brixa::model
