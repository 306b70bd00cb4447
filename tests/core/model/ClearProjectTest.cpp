/*
 * Checks what ClearProject takes out of a workspace and what it leaves alone. FilledProject builds
 * a project with tilesets, layers, flags, a recorded layer deletion and an unfinished stroke; two
 * tests clear it and let expectEmptied compare the result with the values its constructor set. The
 * boolean argument decides whether the collision tileset goes too, which shows in the registry,
 * the list of deleted textures and the calls recorded by the brushes. The other tests cover a
 * project that was empty, the change listeners and creating a layer afterwards.
 */
#include "LayerFixtures.h"
#include "model/CellEditStep.h"

#include <gtest/gtest.h>
#include <optional>

namespace brixa::model {
namespace {

using fixtures::Fixture;

// A project with layers, tilesets with textures, flags and history to lose.
struct FilledProject : Fixture {
    // The path, the ids and the display flags are set last, so nothing called earlier in the
    // constructor can alter the values that expectEmptied compares.
    FilledProject() {
        Tileset& collision = fixtures::addTileset(ws(), 1, 2, 0, /*collision=*/true);
        Tileset& ground = fixtures::addTileset(ws(), 2, 4, 1);
        Tileset& sky = fixtures::addTileset(ws(), 4, 4, 1);
        collision.textureUploaded = ground.textureUploaded = sky.textureUploaded = true;
        // The texture numbers are the tileset id plus 10, so a list of deleted textures can be
        // read back as tileset ids.
        collision.texture = 11;
        ground.texture = 12;
        sky.texture = 14;
        project().tilesetLoaded = true;
        ws().undo.SetUndoLimit(-1);
        create("main", 40, 30, LayerKind::Primary);
        create("Collision", 40, 30, LayerKind::Collision);
        MapLayer* back = create("back", 40, 30, LayerKind::Secondary);
        // A deleted layer now owned by the history.
        ws().undo.RecordLayerDeleted(project().UnlinkLayer(back), back);
        // The stroke needs an active layer, so the layers must be created first. As a member of
        // the derived struct it is destroyed before the workspace held by Fixture.
        stroke.emplace(ws().undo, *project().activeLayer);
        // One written cell gives the history a pending edit that the clear has to drop.
        stroke->write(1, 1, TileCell{3, 2, 0, 0, 0, 0});
        project().path = "/maps/level1.brx";
        project().modified = true;
        project().collisionSetModified = true;
        project().unoptimised = true;
        project().nextTilesetId = 4;
        project().activeTilesetId = 2;
        project().showMapGrid = false;
        project().showTileGrid = true;
        project().autoPaintCollision = false;
    }
    // A stroke under way.
    std::optional<CellEditStep> stroke;
};

void expectEmptied(const MapProject& project, const UndoHistory& undo) {
    EXPECT_EQ(project.firstLayer, nullptr);
    EXPECT_EQ(project.activeLayer, nullptr);
    EXPECT_FALSE(project.modified);
    EXPECT_FALSE(project.collisionSetModified);
    EXPECT_FALSE(project.tilesetLoaded);
    EXPECT_TRUE(project.path.empty());
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.hasPendingCellEdits());
    // What a new map or a loaded file sets stays as it was.
    EXPECT_TRUE(project.unoptimised);
    EXPECT_EQ(project.nextTilesetId, 4);
    EXPECT_EQ(project.activeTilesetId, 2);
    EXPECT_FALSE(project.showMapGrid);
    EXPECT_TRUE(project.showTileGrid);
    EXPECT_FALSE(project.autoPaintCollision);
}

TEST(ClearProject, KeepsTheCollisionTilesetAndItsBrush) {
    FilledProject f;
    // Taken before the clear, so the comparisons below show that the same object survived, not a
    // new one with the same id.
    Tileset* collision = f.ws().registry.find(1);

    ClearProject(f.ws(), false);

    expectEmptied(f.project(), f.ws().undo);
    ASSERT_EQ(f.ws().registry.size(), 1u);
    EXPECT_EQ(f.ws().registry.find(1), collision);
    EXPECT_EQ(f.project().collisionTileset, collision);
    // Texture 11 is absent because its tileset stays; 12 and 14 belonged to tilesets 2 and 4.
    EXPECT_EQ(f.t.textures.deleted, (std::vector<int64_t>{12, 14}));
    // The id handed to the brushes is that of the surviving tileset. Comparing whole vectors also
    // fixes the order of the two calls.
    EXPECT_EQ(f.brushes.calls,
              (std::vector<std::string>{"destroyAllExcept 1", "emptyRubberStamp"}));
    EXPECT_TRUE(f.services().messages.empty());
}

TEST(ClearProject, WithTheCollisionTilesetRemovesEverything) {
    FilledProject f;

    ClearProject(f.ws(), true);

    expectEmptied(f.project(), f.ws().undo);
    EXPECT_TRUE(f.ws().registry.empty());
    EXPECT_EQ(f.project().collisionTileset, nullptr);
    EXPECT_EQ(f.t.textures.deleted, (std::vector<int64_t>{11, 12, 14}));
    // No tileset is spared here, so the id passed is -1.
    EXPECT_EQ(f.brushes.calls,
              (std::vector<std::string>{"destroyAllExcept -1", "emptyRubberStamp"}));
}

TEST(ClearProject, OfAnEmptyProjectStillEmptiesTheBrushes) {
    Fixture f;
    ClearProject(f.ws(), false);
    // The flag asks to keep the collision tileset, but there is none, so the id is -1 here as
    // well.
    EXPECT_EQ(f.brushes.calls,
              (std::vector<std::string>{"destroyAllExcept -1", "emptyRubberStamp"}));
    EXPECT_EQ(f.project().firstLayer, nullptr);
}

// Whatever mirrors the map (budget, overview, pictures of the layers) hears
// that the layers it holds are gone, whichever command cleared them.
TEST(ClearProject, TellsTheListenersTheProjectChanged) {
    struct Count final : ProjectChangeListener {
        int changes = 0;
        void projectChanged() override { ++changes; }
    };
    for (const bool withCollision : {false, true}) {
        FilledProject f;
        Count count;
        f.ws().changes.addListener(&count);
        ClearProject(f.ws(), withCollision);
        // One call for the whole clear, not one per layer: the project still held two layers, main
        // and Collision.
        EXPECT_EQ(count.changes, 1) << withCollision;
        EXPECT_EQ(f.project().firstLayer, nullptr);
        // count is declared after f and so is destroyed first; it has to leave the listener list
        // while both still exist.
        f.ws().changes.removeListener(&count);
    }
}

TEST(ClearProject, LeavesAProjectThatTakesNewLayers) {
    FilledProject f;
    ClearProject(f.ws(), false);
    MapLayer* primary = f.create("main", 30, 20, LayerKind::Primary);
    ASSERT_NE(primary, nullptr);
    // create passes false for makeActive, yet the primary layer becomes the active one.
    EXPECT_EQ(f.project().activeLayer, primary);
    // tilesetLoaded is clear again, so the cells start at zero.
    EXPECT_EQ(CellAt(*primary, 0, 0), TileCell{});
}

} // namespace
} // namespace brixa::model
