/*
 * Checks the commands that act on the workspace's active layer: stepping through the list, moving
 * the layer, toggling its flags, deleting and cloning it. Lists are compared from bottom to top,
 * starting at firstLayer. Stepping changes only the selection, whereas moving, toggling and
 * deleting mark the map as modified and record an undo step. The fake layer bar logs its calls, so
 * the tests can also check that rows are rebuilt before one is selected.
 */
#include "layers/LayerCommands.h"

#include "core/model/LayerFixtures.h"
#include "model/ProjectEditing.h"

#include <cstring>
#include <gtest/gtest.h>

namespace brixa::layers {
namespace {

using model::CellAt;
using model::LayerKind;
using model::MapLayer;
using model::TileCell;
using model::fixtures::Fixture;
using model::fixtures::layersBottomUp;
using model::fixtures::linksConsistent;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;
using Layers = std::vector<MapLayer*>;

// A map of four layers, bottom to top: back, primary, collision, front; the
// primary layer is active and nothing is modified or recorded yet.
struct FourLayers : Fixture {
    FourLayers() {
        ws().undo.SetUndoLimit(20);
        primary = create("main", 40, 30, LayerKind::Primary);
        front = create("front", 40, 30, LayerKind::Secondary);
        // The new front layer sits at the bottom, so the last layer is the primary whether the
        // unlinking or lastLayer() is evaluated first. The result is main, front.
        project().InsertLayerAfter(project().UnlinkLayer(front), project().lastLayer());
        collision = create("coll", 40, 30, LayerKind::Collision);
        // The collision layer also starts at the bottom and is moved to just below front. back is
        // created last and can stay where it lands.
        project().InsertLayerBefore(project().UnlinkLayer(collision), front);
        back = create("back", 40, 30, LayerKind::Secondary);
        // Creating and moving layers leaves traces in the history, the modified mark and the bar's
        // log; they are wiped so that tests can expect exact counts and calls.
        ws().undo.ClearHistory();
        project().modified = false;
        layerBar.calls.clear();
        layerBar.selected.clear();
    }
    MapLayer* primary;
    MapLayer* front;
    MapLayer* collision;
    MapLayer* back;
};

TEST(LayerCommands, NextAndPreviousLayerWalkTheListAndWrapRound) {
    FourLayers f;
    ASSERT_EQ(layersBottomUp(f.project()), (Layers{f.back, f.primary, f.collision, f.front}));

    // Next steps down towards firstLayer, and previous steps up. From the primary that gives back,
    // then a wrap to front.
    NextLayer(f.ws());
    EXPECT_EQ(f.project().activeLayer, f.back);
    NextLayer(f.ws()); // from the first layer to the last
    EXPECT_EQ(f.project().activeLayer, f.front);
    PreviousLayer(f.ws()); // from the last layer to the first
    EXPECT_EQ(f.project().activeLayer, f.back);
    PreviousLayer(f.ws());
    EXPECT_EQ(f.project().activeLayer, f.primary);

    EXPECT_EQ(f.layerBar.selected, (Layers{f.back, f.front, f.back, f.primary}));
    EXPECT_EQ(f.services().repaintRequests, 4);
    // Choosing another layer is not an edit: the map stays unmodified and there is nothing to
    // undo.
    EXPECT_FALSE(f.project().modified);
    EXPECT_FALSE(f.ws().undo.CanUndo());
}

TEST(LayerCommands, ShuffleMovesTheActiveLayerAndUndoPutsItBack) {
    FourLayers f;
    ShuffleLayerUp(f.ws());
    EXPECT_EQ(layersBottomUp(f.project()), (Layers{f.back, f.collision, f.primary, f.front}));
    EXPECT_TRUE(linksConsistent(f.project()));
    EXPECT_TRUE(f.project().modified);
    // The rows must exist in their new order before the moved layer can be selected among them.
    EXPECT_EQ(f.layerBar.calls, (std::vector<std::string>{"rebuild", "select"}));
    EXPECT_EQ(f.layerBar.selected, Layers{f.primary});

    ShuffleLayerDown(f.ws());
    // From back, coll, main, front the first step gives back, main, coll, front and the second
    // main, back, coll, front. With the step up that makes three undo steps.
    ShuffleLayerDown(f.ws());
    EXPECT_EQ(layersBottomUp(f.project()), (Layers{f.primary, f.back, f.collision, f.front}));
    EXPECT_EQ(f.ws().undo.size(), 3u);

    // Cleared to show that an undo sets the mark again by itself.
    f.project().modified = false;
    model::UndoLastEdit(f.ws());
    EXPECT_EQ(layersBottomUp(f.project()), (Layers{f.back, f.primary, f.collision, f.front}));
    EXPECT_TRUE(f.project().modified) << "the map differs from what was saved";
    model::UndoLastEdit(f.ws());
    model::UndoLastEdit(f.ws());
    EXPECT_EQ(layersBottomUp(f.project()), (Layers{f.back, f.primary, f.collision, f.front}));
    EXPECT_TRUE(linksConsistent(f.project()));
}

TEST(LayerCommands, ShuffleAtTheEndsOfTheListDoesNothing) {
    FourLayers f;
    // Set directly rather than through a command, so the bar's log stays empty for the check at
    // the end.
    f.project().activeLayer = f.front;
    ShuffleLayerUp(f.ws());
    f.project().activeLayer = f.back;
    ShuffleLayerDown(f.ws());
    EXPECT_EQ(layersBottomUp(f.project()), (Layers{f.back, f.primary, f.collision, f.front}));
    EXPECT_FALSE(f.ws().undo.CanUndo());
    EXPECT_FALSE(f.project().modified);
    EXPECT_TRUE(f.layerBar.calls.empty());
}

TEST(LayerCommands, TogglesInvertTheActiveLayersFlagsAndMarkTheMapModified) {
    FourLayers f;
    struct Toggle {
        void (*command)(model::Workspace&);
        uint8_t MapLayer::*flag;
    };
    const Toggle toggles[] = {{ToggleLayerVisibility, &MapLayer::visible},
                              {ToggleLayerAlpha, &MapLayer::alpha},
                              {ToggleLayerLocking, &MapLayer::locked}};
    for (const Toggle& toggle : toggles) {
        f.project().modified = false;
        f.layerBar.calls.clear();
        // Working from the current value spares the table from knowing how each flag starts.
        const uint8_t before = f.primary->*toggle.flag;
        toggle.command(f.ws());
        EXPECT_EQ(f.primary->*toggle.flag, !before);
        EXPECT_TRUE(f.project().modified);
        EXPECT_EQ(f.layerBar.calls, std::vector<std::string>{"rebuild"});
        toggle.command(f.ws());
        EXPECT_EQ(f.primary->*toggle.flag, before);
        // Each toggle is a step of its own.
        model::UndoLastEdit(f.ws());
        // Undo takes back only the second toggle, so the flag is inverted again. Had both been
        // merged into one step, it would be back at its first value.
        EXPECT_EQ(f.primary->*toggle.flag, !before);
        model::RedoLastEdit(f.ws());
        EXPECT_EQ(f.primary->*toggle.flag, before);
    }
    // The toggles ran on the primary layer alone; another layer keeps its flags.
    EXPECT_EQ(f.back->visible, 1);
}

TEST(LayerCommands, CommandsWithoutAnActiveLayerDoNothing) {
    Fixture f;
    NextLayer(f.ws());
    PreviousLayer(f.ws());
    ShuffleLayerUp(f.ws());
    ShuffleLayerDown(f.ws());
    ToggleLayerVisibility(f.ws());
    ToggleLayerAlpha(f.ws());
    ToggleLayerLocking(f.ws());
    EXPECT_EQ(CloneActiveLayer(f.ws()), nullptr);
    // These commands stay silent without an active layer, unlike DeleteActiveLayer, which shows a
    // warning.
    EXPECT_TRUE(f.services().messages.empty());
    EXPECT_TRUE(f.layerBar.calls.empty());
    EXPECT_EQ(f.services().repaintRequests, 0);
}

TEST(DeleteActiveLayer, RefusesWithoutALayerAndForThePrimaryLayer) {
    Fixture f;
    EXPECT_FALSE(DeleteActiveLayer(f.ws()));
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    // The primary layer is active here, so this call is refused for its kind and not for want of a
    // layer.
    EXPECT_FALSE(DeleteActiveLayer(f.ws()));
    EXPECT_EQ(layersBottomUp(f.project()), Layers{primary});
    EXPECT_EQ(f.services().messages,
              (std::vector<RecordedMessage>{
                  {"Brixa v0.99", "There is no currently active layer to be deleted.",
                   MessageIcon::Warning, MessageButtons::Ok},
                  {"Brixa v0.99", "The primary layer can never be deleted, only resized.",
                   MessageIcon::Warning, MessageButtons::Ok}}));
}

TEST(DeleteActiveLayer, ActivatesTheFirstLayerAndUndoRestoresTheOldPlace) {
    FourLayers f;
    // Marks one cell, so that the undo below can prove the contents came back and not just an
    // empty layer of the same size.
    CellAt(*f.collision, 3, 4).tile = 9;
    f.project().activeLayer = f.collision;

    EXPECT_TRUE(DeleteActiveLayer(f.ws()));
    EXPECT_EQ(layersBottomUp(f.project()), (Layers{f.back, f.primary, f.front}));
    // The first layer of the list takes over, not a neighbour of the deleted one: back is active
    // although the primary and front were next to it.
    EXPECT_EQ(f.project().activeLayer, f.back);
    EXPECT_TRUE(f.project().modified);
    EXPECT_EQ(f.layerBar.calls, (std::vector<std::string>{"rebuild", "select"}));
    EXPECT_EQ(f.layerBar.selected, Layers{f.back});

    model::UndoLastEdit(f.ws());
    // The comparison is by pointer, so undo has to put back the same layer object and not a copy;
    // the fixture's pointer is used again below.
    EXPECT_EQ(layersBottomUp(f.project()), (Layers{f.back, f.primary, f.collision, f.front}));
    EXPECT_TRUE(linksConsistent(f.project()));
    EXPECT_EQ(f.project().activeLayer, f.collision) << "the restored layer is active again";
    EXPECT_EQ(CellAt(*f.collision, 3, 4).tile, 9);

    model::RedoLastEdit(f.ws());
    EXPECT_EQ(layersBottomUp(f.project()), (Layers{f.back, f.primary, f.front}));
    EXPECT_EQ(f.project().activeLayer, f.back);
}

TEST(CloneActiveLayer, CopiesSizeParallaxCellsAndLooksButNotTheLock) {
    Fixture f;
    f.create("main", 128, 64, LayerKind::Primary);
    // The true makes this layer active, which is what CloneActiveLayer works on.
    MapLayer* source = f.create("far", 79, 28, LayerKind::Secondary, true, 0.5f, 0.25f);
    source->alpha = 1;
    source->visible = 0;
    source->locked = 1;
    source->tileGroup2 = 1;
    // This is the last cell of the 79 x 28 layer, so a copy that stops one row or column short is
    // noticed.
    CellAt(*source, 78, 27) = TileCell{300, 5, 3, 0x21, 0xFF, 0x44};
    f.layerBar.calls.clear();

    MapLayer* clone = CloneActiveLayer(f.ws());
    ASSERT_NE(clone, nullptr);
    // The clone goes to the bottom of the list, and the source remains the active layer.
    EXPECT_EQ(f.project().firstLayer, clone);
    EXPECT_EQ(f.project().activeLayer, source);
    EXPECT_EQ(clone->nameString(), "Clone of far");
    EXPECT_EQ(clone->kind, LayerKind::Secondary);
    EXPECT_EQ(std::make_pair(clone->width, clone->height),
              std::make_pair(source->width, source->height));
    EXPECT_EQ(clone->parallaxX, 0.5f);
    EXPECT_EQ(clone->parallaxY, 0.25f);
    EXPECT_EQ(clone->alpha, 1);
    EXPECT_EQ(clone->visible, 0);
    // Lock and tile grouping start off in the clone although both are on in the source; alpha and
    // visibility are copied.
    EXPECT_EQ(clone->locked, 0);
    EXPECT_EQ(clone->tileGroup2, 0);
    // Only the flip and preview bits of the attributes travel with the cell.
    EXPECT_EQ(CellAt(*clone, 78, 27), (TileCell{300, 5, 3, 0x21, 0x07, 0}));
    // 0xFF was cut to 0x07 and the last field reset to 0 in the marked cell. A cell never written
    // stays at its default.
    EXPECT_EQ(CellAt(*clone, 0, 0), TileCell{});
    EXPECT_EQ(f.layerBar.calls.back(), "select");
    // Adding the clone must not move the selection, so the last row selected is the source's.
    EXPECT_EQ(f.layerBar.selected.back(), source);
}

TEST(CloneActiveLayer, ThePrimaryLayerClonesAsSecondaryAndLongNamesAreCut) {
    Fixture f;
    MapLayer* primary = f.create("a_primary_layer_name_of_28ch", 30, 20, LayerKind::Primary);
    MapLayer* clone = CloneActiveLayer(f.ws());
    ASSERT_NE(clone, nullptr);
    // The clone becomes a secondary layer, so the map does not end up with two primary layers.
    EXPECT_EQ(clone->kind, LayerKind::Secondary);
    // The prefix has 9 characters and the name 28, together 37. Names hold 31, so 22 characters of
    // the old name remain.
    EXPECT_EQ(clone->nameString(), "Clone of a_primary_layer_name_o");
    EXPECT_EQ(f.project().activeLayer, primary);
}

TEST(CloneActiveLayer, AnEntityLayerClonesItsEntities) {
    Fixture f;
    f.create("main", 30, 20, LayerKind::Primary);
    MapLayer* entities = f.create("Entities", 30, 20, LayerKind::Entity, true);
    // Multiplying by 7 and keeping the low byte gives a pattern that repeats only after 256
    // entries, so shifted or missing data shows up. Entry 37, for example, is 259 - 256 = 3.
    for (int i = 0; i < model::kEntityArraySize; ++i)
        entities->entities[std::size_t(i)] = uint8_t(i * 7);
    MapLayer* clone = CloneActiveLayer(f.ws());
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->entities, nullptr);
    EXPECT_EQ(std::memcmp(clone->entities.get(), entities->entities.get(), model::kEntityArraySize),
              0);
}

TEST(CloneActiveLayer, AnsweringNoToASecondCollisionLayerClonesNothing) {
    Fixture f;
    f.create("main", 30, 20, LayerKind::Primary);
    f.create("coll", 30, 20, LayerKind::Collision, true);
    // Cloning a collision layer asks the same question as adding a second one; the answer is
    // queued before the command runs.
    f.services().answerNext(platform::MessageAnswer::No);
    // A refusal returns null, so callers have to check the result before using it.
    EXPECT_EQ(CloneActiveLayer(f.ws()), nullptr);
    EXPECT_EQ(f.project().layerCount(), 2);
}

} // namespace
} // namespace brixa::layers
