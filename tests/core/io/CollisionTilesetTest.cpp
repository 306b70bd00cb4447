/*
 * Tests loading the collision tileset, which comes from collisionTiles.bmp in the current
 * directory if that is a readable image and from the built-in page otherwise. A successful load
 * registers the tileset, points the project at it, uploads its texture and builds the flip maps. A
 * failed one shows a single message and leaves the registry empty. The current directory is a
 * temporary folder, so each test decides whether the file exists.
 */
#include "io/CollisionTileset.h"

#include "base/Allocation.h"
#include "fakes/TilePages.h"

#include <fstream>
#include <gtest/gtest.h>

namespace brixa::io {
namespace {

using testing::makeTilePage;

class CollisionTilesetTest : public ::testing::Test {
protected:
    // The fault count is static, so one that was armed but not used up would otherwise strike in a
    // later test.
    void TearDown() override { base::AllocationFaults::reset(); }

    testing::TempFolder folder;
    testing::ScopedCurrentDirectory cwd{folder.path()};
    testing::TilesetWorkspace t;
};

TEST_F(CollisionTilesetTest, UsesTheBuiltInPageWithoutAFileInTheCurrentDirectory) {
    ASSERT_TRUE(LoadCollisionTileset(t.workspace));
    const model::Tileset* collision = t.workspace.registry.find(1);
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(t.workspace.project.collisionTileset, collision);
    EXPECT_TRUE(collision->isCollisionTileset);
    EXPECT_EQ(collision->path, "collisionTiles.bmp");
    EXPECT_EQ(collision->name, "collisionTiles");
    EXPECT_EQ(collision->image.width, 64);
    EXPECT_EQ(collision->image.height, 32);
    EXPECT_EQ(collision->tileCount, 32);
    EXPECT_TRUE(model::IsBlankTile(*collision, 0));
    EXPECT_EQ(t.workspace.collisionFlipMaps.flipMapH.size(), 32u);
    // Shape 2 mirrored horizontally is shape 8; the maps link shapes by tile number.
    EXPECT_EQ(t.workspace.collisionFlipMaps.flipped(2, true, false), 8);
    EXPECT_EQ(t.workspace.project.activeTilesetId, 1);
    // The collision tileset becomes the active one, yet does not count as a loaded tileset.
    EXPECT_FALSE(t.workspace.project.tilesetLoaded);
    EXPECT_TRUE(t.services.messages.empty());
    ASSERT_EQ(t.textures.uploads.size(), 1u);
    EXPECT_EQ(t.textures.uploads[0].width, 64);
}

TEST_F(CollisionTilesetTest, ReadsCollisionTilesBmpFromTheCurrentDirectory) {
    // At 16 x 8 pixels this page cannot be mistaken for the built-in 64 x 32 one.
    testing::writeBmp(folder.file("collisionTiles.bmp"),
                      makeTilePage(2, 1, [](int tile) { return uint8_t(tile * 5); }));
    ASSERT_TRUE(LoadCollisionTileset(t.workspace));
    const model::Tileset* collision = t.workspace.project.collisionTileset;
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(collision->image.width, 16);
    EXPECT_EQ(collision->tileCount, 2);
    // Pixel 8 of the top row is the first of tile 1, which is filled with 1 x 5.
    EXPECT_EQ(collision->image.pixels[8], 5);
}

TEST_F(CollisionTilesetTest, FallsBackSilentlyWhenTheFileIsNoImage) {
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the loader opens it.
    std::ofstream(folder.file("collisionTiles.bmp")) << "not a bitmap";
    ASSERT_TRUE(LoadCollisionTileset(t.workspace));
    EXPECT_EQ(t.workspace.project.collisionTileset->tileCount, 32);
    EXPECT_TRUE(t.services.messages.empty());
}

TEST_F(CollisionTilesetTest, ReportsAFailedAllocation) {
    base::AllocationFaults::failNext(1);
    EXPECT_FALSE(LoadCollisionTileset(t.workspace));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].caption, "Brixa v0.99");
    EXPECT_EQ(t.services.messages[0].text,
              "Textures allocation failed.\n\nThe application will continue, but you may not be "
              "able to load any additional textures.");
    EXPECT_TRUE(t.workspace.registry.empty());
}

TEST_F(CollisionTilesetTest, ARefusedTextureLeavesNoCollisionTileset) {
    t.textures.refuse = true;
    EXPECT_FALSE(LoadCollisionTileset(t.workspace));
    // Pointer and registry have to agree: a pointer still set here would refer to a tileset that
    // is no longer registered.
    EXPECT_EQ(t.workspace.project.collisionTileset, nullptr);
    EXPECT_TRUE(t.workspace.registry.empty());
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].caption, "Brixa v0.99 - Tile Load Error");
}

} // namespace
} // namespace brixa::io
