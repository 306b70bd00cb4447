/*
 * Checks how entities are spawned, picked, dragged, cloned, deleted, turned and drawn, and what
 * the window listing them offers for spawning. The entities live in the 32 slots of an entity
 * layer, and the tests read them back from there. An EntitySelection is handed from call to call:
 * spawning or picking stores the slot and the pointer's start, and dropping or drawing uses them
 * to work out the travel. The edits act on the active layer, so the tests take care which layer
 * was created last.
 */
#include "view/EntityPlacement.h"

#include "core/model/LayerFixtures.h"
#include "model/EntitySlot.h"
#include "view/EntitiesWindowModel.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

using model::EntitySlot;
using model::LayerKind;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// The scroll is in view pixels and is added to the pointer before the division by the zoom.
EntityPointer at(int x, int y, double zoom = 1.0, double scrollX = 0, double scrollY = 0) {
    return EntityPointer{x, y, model::ViewGeometry{scrollX, scrollY, 0, 0, zoom}};
}

class EntityPlacementTest : public ::testing::Test {
protected:
    model::MapLayer* addEntityLayer() {
        model::MapLayer* layer = f.create("things", 64, 64, LayerKind::Entity, true);
        f.project().modified = false;
        return layer;
    }
    // Fills the slot directly, without the questions and the selection change of SpawnEntity. The
    // position is the bottom centre of the sprite.
    void put(model::MapLayer& layer, int slot, int x, int y, int8_t facing = 1, uint16_t type = 0) {
        model::WriteEntitySlot(layer, slot, EntitySlot{true, type, facing, x, y});
    }

    model::fixtures::Fixture f;
    EntitySelection selection;
};

TEST_F(EntityPlacementTest, SpawningWithoutAnEntityLayerAsksForOne) {
    f.create("main", 40, 30, LayerKind::Primary, true);
    f.project().modified = false;
    const int layers = f.project().layerCount();

    // The answer has to be queued before the call, because the question is asked and answered
    // inside it.
    f.services().answerNext(MessageAnswer::No);
    EXPECT_FALSE(SpawnEntity(f.ws(), selection, 2, at(50, 60)));
    EXPECT_EQ(f.project().layerCount(), layers);
    EXPECT_FALSE(f.project().modified);
    EXPECT_EQ(selection.selectedEntity, -1);

    f.services().answerNext(MessageAnswer::Yes);
    EXPECT_TRUE(SpawnEntity(f.ws(), selection, 2, at(50, 60, 2.0, 10, 20)));
    const testing::RecordedMessage question{
        "Brixa v0.99", "No entity layer is present in your project, would you like to add one?",
        MessageIcon::Question, MessageButtons::YesNo};
    ASSERT_EQ(f.services().messages.size(), 2u);
    EXPECT_EQ(f.services().messages[1], question);

    model::MapLayer* entities = f.project().activeLayer;
    ASSERT_TRUE(entities && entities->isEntityLayer());
    EXPECT_EQ(entities->nameString(), "Entities");
    EXPECT_EQ(entities->width, 40);
    EXPECT_EQ(entities->height, 30);
    // (scroll + pointer) / zoom, and ten pixels lower.
    EXPECT_EQ(model::ReadEntitySlot(*entities, 0), (EntitySlot{true, 2, 1, 30, 40 + 10}));
    EXPECT_EQ(selection.selectedEntity, 0);
    EXPECT_TRUE(selection.entityDragging);
    EXPECT_EQ(selection.dragStartX, 50);
    EXPECT_TRUE(f.project().modified);
}

TEST_F(EntityPlacementTest, SpawningWithoutAnyLayerDoesNothing) {
    EXPECT_FALSE(SpawnEntity(f.ws(), selection, 0, at(0, 0)));
    EXPECT_TRUE(f.services().messages.empty());
}

TEST_F(EntityPlacementTest, TheThirtyThirdSpawnIsRefused) {
    model::MapLayer* layer = addEntityLayer();
    for (int i = 0; i < model::kEntitySlotCount; ++i)
        ASSERT_TRUE(SpawnEntity(f.ws(), selection, 1, at(i, 0))) << i;
    EXPECT_EQ(selection.selectedEntity, 31);

    EXPECT_FALSE(SpawnEntity(f.ws(), selection, 1, at(99, 0)));
    ASSERT_EQ(f.services().messages.size(), 1u);
    EXPECT_EQ(f.services().messages[0],
              (testing::RecordedMessage{"Brixa v0.99", "Darn, no free entities!",
                                        MessageIcon::Warning, MessageButtons::Ok}));
    EXPECT_EQ(selection.selectedEntity, 31);
    // Each spawn's x equals its slot number, so 31 here shows that the refused spawn at 99 didn't
    // overwrite the last slot.
    EXPECT_EQ(model::ReadEntitySlot(*layer, 31).x, 31);
}

TEST_F(EntityPlacementTest, PickingHitsTheSpriteFromItsTopCornersToItsFeet) {
    model::MapLayer* layer = addEntityLayer();
    put(*layer, 3, 100, 200);
    struct Case {
        int x, y;
        bool hit;
    };
    // The sprite is 64 x 64 above its feet at (100, 200), so it spans x 68 to 132 and y 136 to
    // 200, edges included. The misses lie one pixel outside.
    const Case cases[] = {{68, 136, true},   {132, 200, true},  {100, 170, true}, {67, 170, false},
                          {133, 170, false}, {100, 135, false}, {100, 201, false}};
    for (const Case& c : cases) {
        selection = {};
        PickEntity(f.ws(), selection, at(c.x, c.y));
        EXPECT_EQ(selection.selectedEntity, c.hit ? 3 : -1) << c.x << "," << c.y;
        EXPECT_EQ(selection.entityDragging, c.hit);
    }
    // At zoom 2 with the map scrolled, the same map point is picked.
    selection = {};
    // (36 + 100) / 2 = 68 and (100 + 300) / 2 = 200, the lower left corner of the sprite.
    PickEntity(f.ws(), selection, at(100, 300, 2.0, 36, 100));
    EXPECT_EQ(selection.selectedEntity, 3);
}

TEST_F(EntityPlacementTest, OverlappingEntitiesPickTheLowerSlotAndAMissKeepsTheSelection) {
    model::MapLayer* layer = addEntityLayer();
    put(*layer, 5, 100, 200);
    put(*layer, 2, 110, 190);
    // The point lies on both sprites: slot 5 spans (68, 136) to (132, 200), slot 2 spans (78, 126)
    // to (142, 190).
    PickEntity(f.ws(), selection, at(105, 180));
    EXPECT_EQ(selection.selectedEntity, 2);

    selection.entityDragging = false;
    PickEntity(f.ws(), selection, at(500, 500));
    EXPECT_EQ(selection.selectedEntity, 2);
    EXPECT_FALSE(selection.entityDragging);
}

TEST_F(EntityPlacementTest, DroppingMovesByThePointersTravelAtTheZoom) {
    model::MapLayer* layer = addEntityLayer();
    put(*layer, 0, 100, 200);
    PickEntity(f.ws(), selection, at(200, 380, 2.0));
    // The travel is divided by the zoom: 231 - 200 = 31 gives 15, and 360 - 380 = -20 gives -10,
    // so (100, 200) becomes (115, 190).
    DropEntity(f.ws(), selection, at(231, 360, 2.0));
    EXPECT_EQ(model::ReadEntitySlot(*layer, 0).x, 115); // 31 / 2 truncated
    EXPECT_EQ(model::ReadEntitySlot(*layer, 0).y, 190);
    EXPECT_FALSE(selection.entityDragging);
    EXPECT_TRUE(f.project().modified);

    // A release without a drag moves nothing.
    DropEntity(f.ws(), selection, at(0, 0));
    EXPECT_EQ(model::ReadEntitySlot(*layer, 0).x, 115);
}

TEST_F(EntityPlacementTest, CloneCopiesOntoTheSpotDeleteFreesTheSlotAndFlipTurns) {
    model::MapLayer* layer = addEntityLayer();
    put(*layer, 0, 1, 2);
    put(*layer, 1, 40, 50, -1, 4);
    selection.selectedEntity = 1;

    CloneEntity(f.ws(), selection);
    EXPECT_EQ(model::ReadEntitySlot(*layer, 2), (EntitySlot{true, 4, -1, 40, 50}));
    EXPECT_EQ(selection.selectedEntity, 1);
    EXPECT_TRUE(f.project().modified);

    EXPECT_TRUE(FlipSelectedEntity(f.ws(), selection));
    EXPECT_EQ(model::ReadEntitySlot(*layer, 1).facing, 1);

    DeleteEntity(f.ws(), selection);
    EXPECT_FALSE(model::ReadEntitySlot(*layer, 1).inUse);
    EXPECT_EQ(selection.selectedEntity, -1);
    EXPECT_FALSE(FlipSelectedEntity(f.ws(), selection));

    for (int slot = 0; slot < model::kEntitySlotCount; ++slot)
        put(*layer, slot, 0, 0);
    // Deleting has reset the selection to -1, so it is set again; otherwise there would be nothing
    // to clone.
    selection.selectedEntity = 0;
    CloneEntity(f.ws(), selection);
    ASSERT_EQ(f.services().messages.size(), 1u);
    EXPECT_EQ(f.services().messages[0].text, "Darn, no free entities!");
}

TEST_F(EntityPlacementTest, EditsNeedAnActiveEntityLayer) {
    model::MapLayer* layer = addEntityLayer();
    put(*layer, 0, 100, 200);
    f.create("main", 10, 10, LayerKind::Primary, true);
    f.project().modified = false;
    // Slot 0 is selected by hand so that the edits below are refused for the active layer's kind
    // and not for want of a selection.
    selection.selectedEntity = 0;

    PickEntity(f.ws(), selection, at(100, 190));
    EXPECT_FALSE(selection.entityDragging);
    CloneEntity(f.ws(), selection);
    DeleteEntity(f.ws(), selection);
    EXPECT_FALSE(FlipSelectedEntity(f.ws(), selection));
    EXPECT_TRUE(model::ReadEntitySlot(*layer, 0).inUse);
    EXPECT_FALSE(model::ReadEntitySlot(*layer, 1).inUse);
    EXPECT_FALSE(f.project().modified);
}

TEST_F(EntityPlacementTest, SpritesAreDrawnBottomCentredMirroredAndHighlighted) {
    model::MapLayer* layer = addEntityLayer();
    put(*layer, 0, 100, 200, 1, 3);
    put(*layer, 1, 10, 70, -1, 0);
    selection.selectedEntity = 1;

    DrawList list;
    DrawEntities(list, *layer, selection, 2.0f, 0, 0, 6, 8, 77);
    // The top left corner is (x - 32) * zoom - scroll, and y likewise with 64: (100 - 32) * 2 - 6
    // = 130 and (200 - 64) * 2 - 8 = 264. Type 3 takes the frame from 3 / 8 = 0.375 to 0.5. The
    // highlight is a plain colour, so the texture is unbound before it and bound again afterwards.
    const std::vector<DrawOp> expected{
        BindTextureOp{77},
        QuadBatchOp{Colour{1, 1, 1, 1},
                    {{130, 264, 0.375f, 0},
                     {258, 264, 0.5f, 0},
                     {258, 392, 0.5f, 1},
                     {130, 392, 0.375f, 1},
                     // facing -1: the frame's left edge on the right
                     {-50, 4, 0.125f, 0},
                     {78, 4, 0.0f, 0},
                     {78, 132, 0.0f, 1},
                     {-50, 132, 0.125f, 1}}},
        BindTextureOp{kNoTexture},
        FillRectOp{Colour{0, 1, 0, 0.4f}, -50, 4, 78, 132},
        BindTextureOp{77},
    };
    EXPECT_EQ(list.ops, expected);

    // A dragged entity follows the pointer; a translucent layer draws at half alpha.
    layer->alpha = 1;
    // Slot 0 is being dragged from (10, 10); with the pointer at (25, 15) it is drawn 15 to the
    // right and 5 lower, while its slot keeps the old position.
    selection = {0, true, 10, 10};
    list = {};
    DrawEntities(list, *layer, selection, 1.0f, 25, 15, 0, 0, 77);
    const auto& quads = std::get<QuadBatchOp>(list.ops[1]);
    EXPECT_EQ(quads.colour.alpha, 0.5f);
    EXPECT_EQ(quads.corners[0].x, 100 + 15 - 32);
    EXPECT_EQ(quads.corners[0].y, 200 + 5 - 64);
}

TEST(EntitiesWindowModel, ListsTheCatalogueAndDescribesTheListedEntry) {
    EntitiesWindowModel window;
    EXPECT_EQ(window.selection(), 0);
    EXPECT_EQ(window.description(), kEntityCatalogue[0].description);
    window.Select(5);
    EXPECT_EQ(window.spawnType(), 5);
    EXPECT_EQ(window.description(), kEntityCatalogue[5].description);
    // Entry 5 can still be spawned, but 6 is past the list and gives type -1 with an empty
    // description.
    window.Select(6);
    EXPECT_EQ(window.spawnType(), -1);
    EXPECT_EQ(window.description(), "");
}

} // namespace
} // namespace brixa::view
