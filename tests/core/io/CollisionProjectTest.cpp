/*
 * Tests building a project from a single tile page image and exporting its collision layer to a
 * .cll file. A build replaces the existing layers with a tile page layer and a collision layer,
 * which is filled from a .cll beside the image, generated from the pixels, or left at 0, in that
 * order of preference. An export goes the other way: it looks up the page tileset and the
 * collision layer and writes the tile numbers next to the image. The paths are relative, so the
 * tests run inside a temporary folder.
 */
#include "io/CollisionProject.h"

#include "fakes/TilePages.h"
#include "io/CollisionSetFile.h"
#include "model/ProjectEditing.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::io {
namespace {

using model::LayerKind;
using platform::MessageButtons;
using platform::MessageIcon;

// Tile page of 8 x 4 tiles: even tiles opaque (bank 2), odd tiles transparent.
model::IndexedImage eightByFourPage() {
    // 0x21 is colour 1 of bank 2, the bank being the index divided by 16.
    return testing::makeTilePage(8, 4, [](int tile) { return uint8_t(tile % 2 ? 0 : 0x21); });
}

class CollisionProjectTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on the
    // collision tiles being registered.
    void SetUp() override { ASSERT_TRUE(testing::registerCollisionTiles(ws())); }

    model::Workspace& ws() { return t.workspace; }
    // Returns the first layer of that name, or null. Look a layer up again after each build,
    // because a build discards the layers that were there before.
    model::MapLayer* layerNamed(const std::string& name) {
        for (model::MapLayer* layer = ws().project.firstLayer; layer; layer = layer->next)
            if (layer->nameString() == name)
                return layer;
        return nullptr;
    }
    std::string writePage(const std::string& name) {
        // A bare name such as page.bmp has an empty parent path, so "." stands in for it.
        std::filesystem::create_directories(std::filesystem::path(name).parent_path().empty()
                                                ? "."
                                                : std::filesystem::path(name).parent_path());
        return testing::writeBmp(name, eightByFourPage());
    }
    // Stores base, base + 1 and so on, row by row, so a shifted or transposed read shows up. It
    // returns void because ASSERT_TRUE cannot be used in a function that returns a value.
    void writeCll(const std::string& path, int width, int height, uint8_t base) {
        std::vector<uint8_t> values(std::size_t(width * height));
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = uint8_t(base + i);
        std::string message;
        ASSERT_TRUE(WriteCollisionSet(path, width, height, values, message)) << message;
    }

    // The order matters: cwd is built from folder's path, and since members are destroyed in
    // reverse, it is gone before the folder it refers to.
    testing::TempFolder folder;
    testing::ScopedCurrentDirectory cwd{folder.path()};
    testing::TilesetWorkspace t;
};

TEST_F(CollisionProjectTest, BuildsATilePageLayerAndAGeneratedCollisionLayer) {
    // This layer is there to show that a build clears the project instead of adding to it.
    ASSERT_NE(model::CreateLayer(ws(), "old", 4, 4, 1, 1, LayerKind::Primary, false), nullptr);
    ASSERT_TRUE(BuildCollisionProject(ws(), writePage("page.bmp"), true, true, false));

    model::MapLayer* page = layerNamed("BMP_tilepage");
    model::MapLayer* collision = layerNamed("CLL_Layer");
    ASSERT_TRUE(page && collision);
    EXPECT_EQ(layerNamed("old"), nullptr);
    EXPECT_EQ(ws().project.layerCount(), 2);
    EXPECT_EQ(page->kind, LayerKind::Primary);
    EXPECT_EQ(collision->kind, LayerKind::Collision);
    EXPECT_EQ(page->width, 8);
    EXPECT_EQ(page->height, 4);
    EXPECT_EQ(collision->width, 8);
    EXPECT_EQ(collision->height, 4);
    EXPECT_EQ(ws().project.activeLayer, page);
    EXPECT_TRUE(ws().project.collisionSetModified);
    EXPECT_TRUE(ws().project.modified);

    const model::Tileset* tileset = ws().registry.firstNonCollision();
    ASSERT_NE(tileset, nullptr);
    // Cell 9 is the second cell of the second row, and its tile is transparent and gets palette 0.
    // Cell 8 is opaque and takes palette 2 from its 0x21 pixels.
    EXPECT_EQ(page->cells[9].tile, 9);
    EXPECT_EQ(page->cells[9].tileset, tileset->id);
    EXPECT_EQ(page->cells[8].palette, 2);
    EXPECT_EQ(page->cells[9].palette, 0);
    for (int i = 0; i < 32; ++i) {
        // Opaque tiles match shape 1 and transparent ones match the blank shape 0.
        EXPECT_EQ(collision->cells[i].tile, i % 2 ? 0 : 1) << "cell " << i;
        EXPECT_EQ(collision->cells[i].tileset, 1);
    }
    EXPECT_GT(t.services.repaintRequests, 0);
}

TEST_F(CollisionProjectTest, FillsTheCollisionLayerFromAnExistingCll) {
    const std::string image = writePage("page.bmp");
    // The set has the image's folder, stem and size in tiles, which is what makes the build take
    // it.
    writeCll("page.cll", 8, 4, 3);
    ASSERT_TRUE(BuildCollisionProject(ws(), image, true, true, false));
    model::MapLayer* collision = layerNamed("CLL_Layer");
    for (int i = 0; i < 32; ++i) {
        // Generating from this page yields only 0 and 1, so 3 + i must have come from the file.
        EXPECT_EQ(collision->cells[i].tile, 3 + i) << "cell " << i;
        EXPECT_EQ(collision->cells[i].tileset, 1);
    }

    // Without loadExisting the file is passed over and the layer generated.
    ASSERT_TRUE(BuildCollisionProject(ws(), image, false, true, false));
    // The file is still there with 3 as its first value; 1 is what generating gives for the opaque
    // tile 0.
    EXPECT_EQ(layerNamed("CLL_Layer")->cells[0].tile, 1);
}

TEST_F(CollisionProjectTest, IgnoresACllOfTheWrongSize) {
    const std::string image = writePage("page.bmp");
    // 4 x 4 values do not fit a page of 8 x 4 tiles.
    writeCll("page.cll", 4, 4, 3);
    ASSERT_TRUE(BuildCollisionProject(ws(), image, true, true, false));
    EXPECT_EQ(layerNamed("CLL_Layer")->cells[0].tile, 1); // generated

    // With generating switched off too, nothing is left to fill the layer, so it is still created
    // but every cell stays 0.
    ASSERT_TRUE(BuildCollisionProject(ws(), image, true, false, false));
    model::MapLayer* collision = layerNamed("CLL_Layer");
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(collision->cells[i].tile, 0);
}

// The old layer is lost even though the build fails, so a caller cannot count on keeping the
// previous project when the image is bad.
TEST_F(CollisionProjectTest, AnImageThatCannotBeReadLeavesAnEmptyProject) {
    ASSERT_NE(model::CreateLayer(ws(), "old", 4, 4, 1, 1, LayerKind::Primary, false), nullptr);
    EXPECT_FALSE(BuildCollisionProject(ws(), "missing.bmp", true, true, false));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].caption, "Brixa v0.99 - Tile Load Error");
    EXPECT_EQ(ws().project.firstLayer, nullptr);
    // The one tileset left is the collision tileset registered in SetUp.
    EXPECT_EQ(ws().registry.size(), 1u);
    EXPECT_FALSE(ws().project.collisionSetModified);
}

TEST_F(CollisionProjectTest, ExportWritesTheLayerUnderTheLowerCasedNameAndReadsBack) {
    std::filesystem::create_directories("Maps");
    const std::string image = writePage("Maps/Tiles.bmp");
    ASSERT_TRUE(BuildCollisionProject(ws(), image, false, true, false));
    model::MapLayer* collision = layerNamed("CLL_Layer");
    collision->cells[5].tile = 0x117; // only the low 8 bits are stored

    ASSERT_TRUE(ExportCollisionSet(ws()));
    // This pair of checks needs a file system that tells upper from lower case. Only the file name
    // is lowercased; the folder keeps its capital.
    EXPECT_TRUE(std::filesystem::exists("Maps/tiles.cll"));
    EXPECT_FALSE(std::filesystem::exists("Maps/Tiles.cll"));
    // An export settles the project's modified flag but leaves collisionSetModified set.
    EXPECT_FALSE(ws().project.modified);
    EXPECT_TRUE(ws().project.collisionSetModified);
    EXPECT_TRUE(t.services.messages.empty());

    // A fatal assertion in a lambda leaves only the lambda. That is enough to protect the indexing
    // below from a set that is too short, but the test itself goes on.
    auto expectSet = [](const model::Tileset& tileset) {
        ASSERT_EQ(tileset.collisionSet.size(), 32u);
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(tileset.collisionSet[std::size_t(i)], i == 5 ? 0x17 : (i % 2 ? 0 : 1)) << i;
    };
    // The image reads back the set this program wrote beside it ...
    auto reread = testing::makeTileset("Maps/Tiles.bmp", eightByFourPage());
    // No Maps/Tiles.cll exists yet, so this load succeeds through the lowercased name.
    ASSERT_TRUE(LoadCollisionSet(*reread));
    expectSet(*reread);

    // ... and a set named in the image's own letter case comes first.
    std::filesystem::rename("Maps/tiles.cll", "Maps/Tiles.cll");
    // A fresh tileset, so the set loaded above cannot satisfy these checks.
    auto caseKept = testing::makeTileset("Maps/Tiles.bmp", eightByFourPage());
    ASSERT_TRUE(LoadCollisionSet(*caseKept));
    expectSet(*caseKept);
}

// Goes through three failures: no page tileset, no collision layer, and a target that cannot be
// written. The messages are cleared in between so that each size check counts only its own step.
TEST_F(CollisionProjectTest, ExportReportsWhatIsMissingOrCannotBeWritten) {
    // Tileset and collision layer are both missing here, yet only the tileset is reported, so that
    // check comes first.
    EXPECT_FALSE(ExportCollisionSet(ws()));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0],
              (testing::RecordedMessage{"Brixa v0.99",
                                        "Supposedly a tileset is loaded, but couldn't find one. "
                                        "Auto-generation of collision layer aborted.",
                                        MessageIcon::Error, MessageButtons::Ok}));

    ASSERT_TRUE(BuildCollisionProject(ws(), writePage("page.bmp"), false, true, false));
    // Unlinking hands the layer to the test, which keeps it alive in taken to put it back for the
    // third case.
    std::unique_ptr<model::MapLayer> taken = ws().project.UnlinkLayer(layerNamed("CLL_Layer"));
    ws().undo.ClearHistory();
    t.services.messages.clear();
    EXPECT_FALSE(ExportCollisionSet(ws()));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0],
              (testing::RecordedMessage{"Brixa v0.99",
                                        "Supposedly a collision layer is present, but none was "
                                        "found.",
                                        MessageIcon::Error, MessageButtons::Ok}));
    // A failed export must not mark the project as saved.
    EXPECT_TRUE(ws().project.modified);

    ws().project.PushBack(std::move(taken));
    // With the layer back in place, the folder that does not exist is the only thing left to fail.
    ws().registry.firstNonCollision()->path = "no-such-folder/page.bmp";
    t.services.messages.clear();
    EXPECT_FALSE(ExportCollisionSet(ws()));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0],
              (testing::RecordedMessage{"Brixa v0.99", "Could not write out .cll file",
                                        MessageIcon::Warning, MessageButtons::Ok}));
    EXPECT_TRUE(ws().project.modified);
}

} // namespace
} // namespace brixa::io
