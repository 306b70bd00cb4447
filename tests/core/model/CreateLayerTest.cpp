/*
 * Checks how CreateLayer builds a layer, links it into the project and backs out when it can't
 * finish. Size, kind and starting cells are worked out from the primary layer, the parallax and
 * the registered tilesets. On success the layer becomes the first in the list, an undo record is
 * added and the layer bar is refreshed. A refusal or a failed allocation must leave the list,
 * active layer, history and layer bar as they were. The tests read all this from a recording
 * workspace, clearing its logs after setup so that only the call under test shows.
 */
#include "LayerFixtures.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>

namespace brixa::model {
namespace {

using fixtures::Fixture;
using fixtures::layersBottomUp;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;

const char* const kTitle = "Brixa v0.99";

// The cell and the layer kinds are stored as they are in memory.
static_assert(sizeof(TileCell) == 8);
// Two bytes of tile, one each of tileset and palette, two of flags, then attributes and reserved
// make 8 bytes without padding. Moving or resizing a field changes the stored form.
static_assert(offsetof(TileCell, tileset) == 2 && offsetof(TileCell, palette) == 3 &&
              offsetof(TileCell, flags) == 4 && offsetof(TileCell, attributes) == 6 &&
              offsetof(TileCell, reserved) == 7);
static_assert(int(LayerKind::Primary) == 0 && int(LayerKind::Collision) == 1 &&
              int(LayerKind::Secondary) == 2 && int(LayerKind::Entity) == 3);
static_assert(kEntityArraySize == 1536);

// Compares each field except reserved. The layer must have a cell array, so don't pass an entity
// layer, whose cells are null.
bool allCellsAre(const MapLayer& layer, uint16_t tile, uint8_t tileset) {
    return std::all_of(layer.cells.get(), layer.cells.get() + layer.cellCount(),
                       [&](const TileCell& cell) {
                           return cell.tile == tile && cell.tileset == tileset &&
                                  cell.palette == 0 && cell.flags == 0 && cell.attributes == 0;
                       });
}

TEST(CreateLayer, DerivesSizeFromPrimaryLayerAndParallax) {
    testing::TestWorkspace t;
    ASSERT_NE(CreateLayer(t.workspace, "main", 64, 40, 1.0f, 1.0f, LayerKind::Primary, false),
              nullptr);
    // Zero sizes ask for a derived one. The width is 0.5 x (64 - 30) + 30 = 47 and the height 0.5
    // x (40 - 20) + 20 = 30, where 30 x 20 cells are one screen.
    MapLayer* back =
        CreateLayer(t.workspace, "back", 0, 0, 0.5f, 0.5f, LayerKind::Secondary, false);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 47);
    EXPECT_EQ(back->height, 30);
    // A new layer goes in at the head of the list, which is the bottom of the stack.
    EXPECT_EQ(t.workspace.project.firstLayer, back);
}

TEST(CreateLayer, DerivedSizeFollowsEachParallaxAxis) {
    struct Case {
        int width, height;
        float parallaxX, parallaxY;
        int expectedWidth, expectedHeight;
    };
    // The scaled part is rounded up before the screen size is added: 0.75 x 34 = 25.5 becomes 26,
    // and 26 + 30 = 56. Parallax 2 gives 2 x 34 + 30 = 98.
    const Case cases[] = {
        {0, 0, 1.0f, 1.0f, 64, 40},  // same as the primary layer
        {0, 17, 0.5f, 0.5f, 47, 30}, // one zero is enough to derive both
        {9, 0, 0.0f, 0.0f, 30, 20},  // parallax 0: one screen
        {0, 0, 2.0f, 0.25f, 98, 25}, // ceil(0.25 x 20) = 5
        {0, 0, 0.75f, 1.5f, 56, 50}, // ceil(25.5) = 26
    };
    for (const Case& c : cases) {
        Fixture f;
        f.create("main", 64, 40, LayerKind::Primary);
        MapLayer* layer = f.create("back", c.width, c.height, LayerKind::Secondary, false,
                                   c.parallaxX, c.parallaxY);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->width, c.expectedWidth) << c.parallaxX;
        EXPECT_EQ(layer->height, c.expectedHeight) << c.parallaxY;
        EXPECT_FLOAT_EQ(layer->parallaxX, c.parallaxX);
        EXPECT_FLOAT_EQ(layer->parallaxY, c.parallaxY);
        // The array must be allocated for the derived size, not for the size passed in.
        EXPECT_EQ(layer->cellCount(), std::size_t(c.expectedWidth * c.expectedHeight));
    }
}

TEST(CreateLayer, DerivedSizeOfASmallPrimaryLayerStaysPositive) {
    Fixture f;
    f.create("tiles", 8, 4, LayerKind::Primary);
    MapLayer* layer = f.create("fast", 0, 0, LayerKind::Secondary, false, 2.0f, 2.0f);
    ASSERT_NE(layer, nullptr);
    // Both results are negative and are raised to 1, so the layer still has one cell.
    EXPECT_EQ(layer->width, 1);  // 2 x (8 - 30) + 30 = -14
    EXPECT_EQ(layer->height, 1); // 2 x (4 - 20) + 20 = -12
    EXPECT_NE(layer->cells, nullptr);
}

TEST(CreateLayer, DerivedSizeWithoutPrimaryLayerIsRefused) {
    Fixture f;
    // The project isn't empty, but a collision layer doesn't serve as a size reference; only a
    // primary layer does.
    MapLayer* collision = f.create("Collision", 40, 30, LayerKind::Collision);
    f.layerBar.calls.clear();

    EXPECT_EQ(f.create("back", 0, 0, LayerKind::Secondary, false, 0.5f, 0.5f), nullptr);

    EXPECT_EQ(f.services().messages.back(),
              (RecordedMessage{kTitle, "Error...No primary layer found for scale reference.",
                               MessageIcon::Warning, MessageButtons::Ok}));
    EXPECT_EQ(layersBottomUp(f.project()), std::vector<MapLayer*>{collision});
    EXPECT_EQ(f.project().activeLayer, collision);
    // The one record is that of the collision layer; the refused call added none.
    EXPECT_EQ(f.ws().undo.size(), 1u);
    EXPECT_TRUE(f.layerBar.calls.empty());
}

TEST(CreateLayer, FirstLayerBecomesActiveWhateverItsKind) {
    for (LayerKind kind :
         {LayerKind::Primary, LayerKind::Collision, LayerKind::Secondary, LayerKind::Entity}) {
        Fixture f;
        MapLayer* layer = f.create("first", 32, 24, kind);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(f.project().activeLayer, layer) << int(kind);
        EXPECT_EQ(layer->kind, kind);
        EXPECT_TRUE(f.project().modified);
    }
}

TEST(CreateLayer, SecondPrimaryBecomesSecondaryAndIsNotActive) {
    Fixture f;
    MapLayer* primary = f.create("main", 40, 30, LayerKind::Primary);
    // A project keeps a single primary layer, so a second request is turned into a secondary one
    // and loses the automatic activation of a primary layer too.
    MapLayer* second = f.create("other", 40, 30, LayerKind::Primary);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->kind, LayerKind::Secondary);
    EXPECT_EQ(f.project().activeLayer, primary);
    EXPECT_EQ(f.project().FindLayerByKind(LayerKind::Primary), primary);

    // The last argument asks for activation, which still works for a layer whose kind was changed.
    MapLayer* third = f.create("third", 40, 30, LayerKind::Primary, true);
    EXPECT_EQ(third->kind, LayerKind::Secondary);
    EXPECT_EQ(f.project().activeLayer, third);
}

TEST(CreateLayer, ActiveLayerChangesOnlyForPrimaryOrWhenAsked) {
    Fixture f;
    // Active only because it is the first layer; the secondary layer after it doesn't take over.
    MapLayer* entities = f.create("Entities", 40, 30, LayerKind::Entity);
    MapLayer* back = f.create("back", 40, 30, LayerKind::Secondary);
    EXPECT_EQ(f.project().activeLayer, entities);
    MapLayer* primary = f.create("main", 40, 30, LayerKind::Primary);
    EXPECT_EQ(f.project().activeLayer, primary);
    MapLayer* chosen = f.create("chosen", 40, 30, LayerKind::Secondary, true);
    EXPECT_EQ(f.project().activeLayer, chosen);
    // Newest first, since each layer was put in front of the others.
    EXPECT_EQ(layersBottomUp(f.project()),
              (std::vector<MapLayer*>{chosen, primary, back, entities}));
    EXPECT_TRUE(fixtures::linksConsistent(f.project()));
}

TEST(CreateLayer, NewLayerGetsDefaultsAndItsValues) {
    Fixture f;
    MapLayer* layer = f.create("backdrop", 35, 21, LayerKind::Primary, false, 1.0f, 1.0f);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->nameString(), "backdrop");
    EXPECT_EQ(layer->visible, 1);
    EXPECT_EQ(layer->alpha, 0);
    EXPECT_EQ(layer->locked, 0);
    EXPECT_EQ(layer->tileGroup2, 0);
    EXPECT_EQ(layer->width, 35);
    EXPECT_EQ(layer->height, 21);
    EXPECT_EQ(layer->prev, nullptr);
    EXPECT_EQ(layer->next, nullptr);
    EXPECT_EQ(layer->entities, nullptr);
    EXPECT_TRUE(allCellsAre(*layer, 0, 0));
}

TEST(CreateLayer, NameIsCutTo31Characters) {
    Fixture f;
    // 36 characters, more than the name field holds: 31 characters and the terminator at index 31.
    const std::string longName = "abcdefghijklmnopqrstuvwxyz0123456789";
    MapLayer* layer = f.create(longName.c_str(), 30, 20, LayerKind::Primary);
    EXPECT_EQ(layer->nameString(), longName.substr(0, 31));
    EXPECT_EQ(layer->name[31], '\0');
}

TEST(CreateLayer, NewEntityLayerHasAllSlotsFree) {
    Fixture f;
    f.create("main", 64, 40, LayerKind::Primary);
    MapLayer* entities = f.create("Entities", 64, 40, LayerKind::Entity);
    ASSERT_NE(entities, nullptr);
    // An entity layer holds an entity array in place of cells, so code that walks cells must skip
    // it.
    EXPECT_EQ(entities->cells, nullptr);
    ASSERT_NE(entities->entities, nullptr);
    // A slot of zero bytes is a free one, so the array must be cleared when it is allocated.
    EXPECT_TRUE(std::all_of(entities->entities.get(), entities->entities.get() + kEntityArraySize,
                            [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(entities->width, 64);
    // Several entity layers are allowed.
    EXPECT_NE(f.create("More", 64, 40, LayerKind::Entity), nullptr);
    EXPECT_TRUE(f.services().messages.empty());
}

TEST(CreateLayer, CollisionLayerIsTranslucentAndNamesTheCollisionTileset) {
    Fixture f;
    // The identifier 3 must show up in the tileset field of each cell, even though tilesetLoaded
    // was never set.
    fixtures::addTileset(f.ws(), 3, 4, 0, /*collision=*/true);
    MapLayer* layer = f.create("Collision", 30, 20, LayerKind::Collision);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->alpha, 1);
    EXPECT_TRUE(allCellsAre(*layer, 0, 3));
}

TEST(CreateLayer, CollisionLayerWithoutCollisionTilesetStaysZero) {
    Fixture f;
    MapLayer* layer = f.create("Collision", 30, 20, LayerKind::Collision);
    // The translucency depends on the kind alone and not on a tileset being there.
    EXPECT_EQ(layer->alpha, 1);
    EXPECT_TRUE(allCellsAre(*layer, 0, 0));
}

TEST(CreateLayer, SecondCollisionLayerNeedsAYes) {
    Fixture f;
    MapLayer* first = f.create("Collision", 30, 20, LayerKind::Collision);
    f.project().modified = false;
    f.layerBar.calls.clear();
    const RecordedMessage question{
        kTitle,
        "A collision layer is already present in the project.  Are you sure you want to add "
        "another one?",
        MessageIcon::Question, MessageButtons::YesNo};

    // The answer has to be queued before the call, which asks its question while it runs.
    f.services().answerNext(MessageAnswer::No);
    EXPECT_EQ(f.create("Again", 30, 20, LayerKind::Collision), nullptr);
    EXPECT_EQ(f.services().messages, std::vector<RecordedMessage>{question});
    EXPECT_EQ(layersBottomUp(f.project()), std::vector<MapLayer*>{first});
    EXPECT_FALSE(f.project().modified);
    // Declining must leave no trace: this one record is from the first layer.
    EXPECT_EQ(f.ws().undo.size(), 1u);
    EXPECT_TRUE(f.layerBar.calls.empty());

    f.services().answerNext(MessageAnswer::Yes);
    MapLayer* second = f.create("Again", 30, 20, LayerKind::Collision);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->kind, LayerKind::Collision);
    EXPECT_EQ(f.services().messages.size(), 2u);
    EXPECT_EQ(f.services().messages[1], question);
    EXPECT_EQ(f.project().firstLayer, second);
    EXPECT_TRUE(f.project().modified);
}

TEST(CreateLayer, TileLayersStartWithTheFirstBlankTileOfTheLowestOrdinaryTileset) {
    Fixture f;
    // The lowest identifier of all belongs to the collision tileset, which must be passed over for
    // ordinary layers.
    fixtures::addTileset(f.ws(), 1, 2, 0, /*collision=*/true);
    fixtures::addTileset(f.ws(), 5, 6, 4);
    fixtures::addTileset(f.ws(), 2, 6, 3); // lowest ordinary identifier
    f.project().tilesetLoaded = true;

    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    MapLayer* back = f.create("back", 31, 21, LayerKind::Secondary);
    ASSERT_NE(primary, nullptr);
    ASSERT_NE(back, nullptr);
    // The fill is tile 3 of tileset 2, the first blank one there. Tileset 5, added earlier and
    // with its blank at 4, must not be chosen.
    EXPECT_TRUE(allCellsAre(*primary, 3, 2));
    EXPECT_TRUE(allCellsAre(*back, 3, 2));
    // Collision and entity layers are not filled from ordinary tilesets.
    MapLayer* collision = f.create("Collision", 30, 20, LayerKind::Collision);
    EXPECT_TRUE(allCellsAre(*collision, 0, 1));
}

TEST(CreateLayer, TileLayersStayZeroBeforeAnyTilesetIsLoaded) {
    Fixture f;
    fixtures::addTileset(f.ws(), 2, 6, 3); // registered, but the project says none loaded
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    // The project's tilesetLoaded flag decides, not the registry: without it the blank tile 3
    // isn't looked up.
    EXPECT_TRUE(allCellsAre(*primary, 0, 0));
}

TEST(CreateLayer, MissingTilesetAbortsAndRestoresTheList) {
    Fixture f;
    fixtures::addTileset(f.ws(), 1, 2, 0, /*collision=*/true);
    // Both layers are made before the flag is set, since afterwards the primary one would be
    // refused as well.
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    MapLayer* entities = f.create("Entities", 30, 20, LayerKind::Entity);
    f.project().tilesetLoaded = true; // but only the collision tileset is there
    f.layerBar.calls.clear();
    const std::size_t records = f.ws().undo.size();

    // Asks for activation, so that an active layer changed too early would show.
    EXPECT_EQ(f.create("back", 30, 20, LayerKind::Secondary, true), nullptr);

    EXPECT_EQ(f.services().messages,
              (std::vector<RecordedMessage>{
                  {kTitle,
                   "Supposedly a tileset is loaded, but couldn't find one. Layer creation "
                   "aborted.",
                   MessageIcon::Error, MessageButtons::Ok}}));
    EXPECT_EQ(layersBottomUp(f.project()), (std::vector<MapLayer*>{entities, primary}));
    EXPECT_EQ(f.project().activeLayer, primary);
    // This was the first layer before the call, so its back link must not still point to the
    // aborted layer.
    EXPECT_EQ(entities->prev, nullptr);
    EXPECT_TRUE(fixtures::linksConsistent(f.project()));
    EXPECT_EQ(f.ws().undo.size(), records);
    EXPECT_TRUE(f.layerBar.calls.empty());
    // A primary layer needs a tileset just the same.
    EXPECT_EQ(f.create("main2", 30, 20, LayerKind::Primary), nullptr);
    EXPECT_EQ(f.project().activeLayer, primary);
}

TEST(CreateLayer, MissingTilesetInAnEmptyProjectLeavesItEmpty) {
    Fixture f;
    f.project().tilesetLoaded = true;
    // The first layer would normally become active, so here the active layer has to go back to
    // null.
    EXPECT_EQ(f.create("main", 30, 20, LayerKind::Primary), nullptr);
    EXPECT_EQ(f.project().firstLayer, nullptr);
    EXPECT_EQ(f.project().activeLayer, nullptr);
    EXPECT_FALSE(f.ws().undo.CanUndo());
}

TEST(CreateLayer, AllocationFailuresAreReportedAndChangeNothingButModified) {
    struct Case {
        const char* what;
        // The layer record is the first checked allocation and its array the second, so 0 fails
        // the record and 1 fails the array.
        int successes; // checked allocations that go through first
        LayerKind kind;
        const char* message;
    };
    const Case cases[] = {
        {"layer record", 0, LayerKind::Secondary,
         "Error...layer allocation failed.  Try closing other applications. "},
        {"entity array", 1, LayerKind::Entity,
         "Error....entity array allocation failed.  Try closing other applications."},
        {"tile array", 1, LayerKind::Secondary,
         "Error....tile array allocation failed.  Try closing other applications. "},
        {"collision tile array", 1, LayerKind::Collision,
         "Error....tile array allocation failed.  Try closing other applications. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        MapLayer* primary = f.create("main", 40, 30, LayerKind::Primary);
        MapLayer* entities = f.create("Entities", 40, 30, LayerKind::Entity);
        // Cleared because the setup set it. The failed call sets it again, the one change it is
        // allowed to leave behind.
        f.project().modified = false;
        f.layerBar.calls.clear();
        if (c.kind == LayerKind::Collision) {
            // No collision layer yet, so no question comes first.
            ASSERT_EQ(f.project().FindLayerByKind(LayerKind::Collision), nullptr);
        }

        // Armed only now, because the setup's own layers use checked allocations too. The fault
        // hits once, which lets the creation at the end of the loop succeed.
        base::AllocationFaults::failAfter(c.successes);
        EXPECT_EQ(f.create("new", 40, 30, c.kind, true), nullptr);

        EXPECT_EQ(f.services().messages,
                  (std::vector<RecordedMessage>{
                      {kTitle, c.message, MessageIcon::Warning, MessageButtons::Ok}}));
        EXPECT_EQ(layersBottomUp(f.project()), (std::vector<MapLayer*>{entities, primary}));
        EXPECT_EQ(f.project().activeLayer, primary);
        EXPECT_TRUE(fixtures::linksConsistent(f.project()));
        EXPECT_TRUE(f.project().modified);
        EXPECT_EQ(f.ws().undo.size(), 2u); // the two layers made before
        EXPECT_TRUE(f.layerBar.calls.empty());

        // The next creation works again.
        EXPECT_NE(f.create("next", 40, 30, c.kind), nullptr);
    }
}

TEST(CreateLayer, RecordsTheAddWithThePreviouslyActiveLayer) {
    Fixture f;
    f.ws().undo.SetUndoLimit(10);
    MapLayer* primary = f.create("main", 40, 30, LayerKind::Primary);
    ASSERT_EQ(f.ws().undo.size(), 1u);
    // std::get throws if the newest record is of another kind. The reference points into the
    // history, so it is used before the next creation adds to it.
    const auto& first = std::get<LayerPresenceRecord>(f.ws().undo.newest().records.front());
    EXPECT_EQ(first.layer, primary);
    // No layer was active before the first one, so undoing it has to leave none active.
    EXPECT_EQ(first.otherActive, nullptr);

    MapLayer* back = f.create("back", 40, 30, LayerKind::Secondary, true);
    ASSERT_EQ(f.ws().undo.size(), 2u);
    const auto& second = std::get<LayerPresenceRecord>(f.ws().undo.newest().records.front());
    EXPECT_EQ(second.layer, back);
    // This is the layer that undo makes active again.
    EXPECT_EQ(second.otherActive, primary);
}

TEST(CreateLayer, RebuildsTheLayerBarThenSelectsTheActiveRow) {
    Fixture f;
    MapLayer* primary = f.create("main", 40, 30, LayerKind::Primary);
    // The order matters: the row is selected in the bar as it stands after the rebuild.
    EXPECT_EQ(f.layerBar.calls, (std::vector<std::string>{"rebuild", "select"}));
    f.create("back", 40, 30, LayerKind::Secondary);
    EXPECT_EQ(f.layerBar.calls,
              (std::vector<std::string>{"rebuild", "select", "rebuild", "select"}));
    // The row of the active layer, which the new secondary layer is not.
    EXPECT_EQ(f.layerBar.selected, (std::vector<MapLayer*>{primary, primary}));
}

TEST(CreateLayer, UndoRemovesTheLayerAndReactivatesThePreviousOne) {
    Fixture f;
    f.ws().undo.SetUndoLimit(10);
    MapLayer* primary = f.create("main", 40, 30, LayerKind::Primary);
    f.create("back", 40, 30, LayerKind::Secondary, true);
    // Reset so that the undo itself must set the flag.
    f.project().modified = false;
    f.layerBar.calls.clear();
    f.layerBar.selected.clear();

    UndoLastEdit(f.ws());

    EXPECT_EQ(layersBottomUp(f.project()), std::vector<MapLayer*>{primary});
    EXPECT_EQ(primary->prev, nullptr);
    EXPECT_EQ(f.project().activeLayer, primary);
    EXPECT_TRUE(f.project().modified) << "the map no longer matches the saved file";
    EXPECT_EQ(f.layerBar.calls, (std::vector<std::string>{"rebuild", "select"}));
    EXPECT_EQ(f.layerBar.selected, std::vector<MapLayer*>{primary});
    // The creations asked for no repaint, so this one comes from the undo.
    EXPECT_EQ(f.services().repaintRequests, 1);

    // Takes back the first creation too. Its record names no earlier active layer, so the project
    // ends up empty.
    UndoLastEdit(f.ws());
    EXPECT_EQ(f.project().firstLayer, nullptr);
    EXPECT_EQ(f.project().activeLayer, nullptr);
    EXPECT_FALSE(f.ws().undo.CanUndo());

    // With nothing left to undo the command does nothing at all.
    f.layerBar.calls.clear();
    f.project().modified = false;
    UndoLastEdit(f.ws());
    EXPECT_TRUE(f.layerBar.calls.empty());
    EXPECT_FALSE(f.project().modified);
    // Still the two repaints of the two real undos; the empty one added none.
    EXPECT_EQ(f.services().repaintRequests, 2);
}

} // namespace
} // namespace brixa::model
