/*
 * Tests how a collision layer is derived from the look of a tile page. Each 8 x 8 tile becomes a
 * 64-bit mask of its opaque pixels, the mask is scored against the masks of the collision shapes,
 * and the index of the best match goes into the layer cell. The first two tests take the mask and
 * the scoring on their own; the fixture then runs both steps together over a whole layer.
 */
#include "io/CollisionGeneration.h"

#include "fakes/TilePages.h"
#include "model/BuiltInCollisionPage.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::io {
namespace {

using model::LayerKind;
using model::TileCell;

// Pixel (x, y) is bit 8y + x, so (1, 0) is bit 1, (0, 1) is bit 8 and (6, 7) is bit 62. Index 16
// is transparent although it is not zero: like 0, it has nothing in its low four bits.
TEST(TileOpacityMask, SetsOneBitPerOpaquePixelRowByRow) {
    // One tile: pixel (1, 0) opaque, (0, 1) opaque, (7, 7) index 16 (transparent), (6, 7) 17.
    auto tileset = testing::makeTileset("t.bmp", testing::makeImage(8, 8, [](int x, int y) {
                                            if ((x == 1 && y == 0) || (x == 0 && y == 1))
                                                return uint8_t(3);
                                            if (y == 7)
                                                return uint8_t(x == 7 ? 16 : x == 6 ? 17 : 0);
                                            return uint8_t(0);
                                        }));
    EXPECT_EQ(TileOpacityMask(*tileset, 0), (1ull << 1) | (1ull << 8) | (1ull << 62));
    EXPECT_EQ(TileOpacityMask(*tileset, 1), 0u); // no such tile
}

// The score is the number of the 64 pixels on which two masks agree, whether opaque or
// transparent. A later shape has to score strictly higher to win, so ties go to the lower index.
TEST(BestCollisionTile, KeepsTheFirstOfEqualScoresAndFiltersWeakMatches) {
    const std::vector<uint64_t> masks = {~0ull, 0x0Full, 0xF0ull};
    EXPECT_EQ(BestCollisionTile(0, masks, false), 1);               // 60 beats 0; 2 only ties
    EXPECT_EQ(BestCollisionTile(0x0Full, masks, false), 1);         // 64
    EXPECT_EQ(BestCollisionTile(0xF0ull, masks, false), 2);         // 64
    EXPECT_EQ(BestCollisionTile(~0ull, {0, 0}, false), 0);          // all scores 0
    EXPECT_EQ(BestCollisionTile(0x1Full, masks, true), 1);          // 63 of 64 passes the filter
    // 0x1F0F differs from 0x0F in bits 8 to 12, five pixels, which leaves 59 and passes the
    // filter. One more differing pixel gives 58, and the filter then answers 0 instead of the best
    // match.
    EXPECT_EQ(BestCollisionTile(0x1F0Full, {0, 0x0Full}, true), 1); // 59
    EXPECT_EQ(BestCollisionTile(0x3F0Full, {0, 0x0Full}, true), 0); // 58
    EXPECT_EQ(BestCollisionTile(0x3F0Full, {0, 0x0Full}, false), 1);
    EXPECT_EQ(BestCollisionTile(0, {}, false), 0);
}

// Provides a 3 x 2 collision layer and a registered collision tileset with id 1, the two things
// the generator needs besides a tile page.
class AutoGenerateTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto collision = testing::makeTileset("collisionTiles.bmp", model::BuiltInCollisionImage());
        collision->isCollisionTileset = true;
        collision->id = 1;
        // The registry takes ownership and the project only points at the tileset, so the address
        // comes from the returned reference; collision is empty after the move.
        project.collisionTileset = &t.workspace.registry.insert(std::move(collision));
        layer = model::CreateLayer(t.workspace, "c", 3, 2, 1, 1, LayerKind::Collision, false);
    }

    // Must stay above project, which binds to a member of t while the fixture is being
    // constructed.
    testing::TilesetWorkspace t;
    model::MapProject& project = t.workspace.project;
    model::MapLayer* layer = nullptr;
};

TEST_F(AutoGenerateTest, GivesEachTileTheBestMatchingCollisionShape) {
    const model::IndexedImage collisionPage = model::BuiltInCollisionImage();
    // Tiles: opaque, transparent, index 16 only, the shape of collision tile 2,
    // collision tile 1 with 6 pixels missing in its middle (58 of 64, and no other
    // shape comes closer), with 5 missing (59).
    auto page = testing::makeTileset(
        "p.bmp", testing::makeImage(48, 8, [&](int x, int y) {
            const int tile = x / 8, px = x % 8;
            switch (tile) {
            case 0:
                return uint8_t(5);
            case 1:
                return uint8_t(0);
            case 2:
                return uint8_t(16);
            // The collision page is 64 pixels wide, so x = 16 is the left edge of tile 2. The
            // factor leaves zero pixels at zero and turns a 1 into 0x23, so the shape matches
            // while the colours differ.
            case 3:
                return uint8_t(collisionPage.pixels[std::size_t(y) * 64 + 16 + std::size_t(px)] *
                               0x23);
            case 4:
                return uint8_t(y == 3 && px >= 1 && px <= 6 ? 0 : 1);
            default:
                return uint8_t(y == 3 && px >= 1 && px <= 5 ? 0 : 1);
            }
        }));
    page->id = 2;
    for (std::size_t i = 0; i < 6; ++i) {
        // Each field starts with a value that must visibly change or visibly stay. In the
        // attributes, 0xFB without its two low bits is the 0xF8 expected below.
        layer->cells[i] = TileCell{7, 9, 4, uint16_t(0x8000 + i), 0xFB, 0x55};
    }

    // Cell i takes its shape from page tile i by running number. The page is 6 x 1 tiles and the
    // layer 3 x 2, so their rows do not have to line up.
    AutoGenerateCollision(project, layer, *page, false);
    const uint16_t expected[] = {1, 0, 0, 2, 1, 1};
    for (std::size_t i = 0; i < 6; ++i) {
        const TileCell& cell = layer->cells[i];
        EXPECT_EQ(cell.tile, expected[i]) << "tile " << i;
        EXPECT_EQ(cell.tileset, 1);
        EXPECT_EQ(cell.palette, 0);
        EXPECT_EQ(cell.flags, 0x8000 + i); // flags stay
        EXPECT_EQ(cell.attributes, 0xF8);  // flips cleared, other bits kept
        EXPECT_EQ(cell.reserved, 0x55);
    }

    AutoGenerateCollision(project, layer, *page, true);
    // Only tile 4 changes: its 58 matching pixels miss the filter's limit, while the 59 of tile 5
    // reach it.
    const uint16_t filtered[] = {1, 0, 0, 2, 0, 1};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(layer->cells[i].tile, filtered[i]) << "tile " << i;
}

TEST_F(AutoGenerateTest, DoesNothingWithoutACollisionTilesetOrLayer) {
    // The page is fully opaque, so a generator that ran would write shape 1 and not the 0 checked
    // at the end.
    auto page = testing::makeTileset("p.bmp", testing::makeTilePage(3, 2, [](int) { return 1; }));
    // The null layer is tried while the tileset is present and the null tileset while the layer is
    // present, so neither guard can hide the other.
    AutoGenerateCollision(project, nullptr, *page, false);
    project.collisionTileset = nullptr;
    AutoGenerateCollision(project, layer, *page, false);
    for (std::size_t i = 0; i < layer->cellCount(); ++i)
        EXPECT_EQ(layer->cells[i].tile, 0);
}

} // namespace
} // namespace brixa::io
