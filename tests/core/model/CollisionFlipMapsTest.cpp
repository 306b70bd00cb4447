#include "model/CollisionFlipMaps.h"

#include "fakes/TilePages.h"
#include "model/BuiltInCollisionPage.h"
#include "model/Tileset.h"

#include <gtest/gtest.h>

namespace brixa::model {
namespace {

Tileset builtInCollisionTiles() {
    Tileset tileset;
    tileset.image = BuiltInCollisionImage();
    ComputeTileMetrics(tileset);
    return tileset;
}

TEST(CollisionFlipMaps, SlopesOfTheBuiltInPageMirrorIntoEachOther) {
    const Tileset tiles = builtInCollisionTiles();
    const CollisionFlipMaps maps = BuildFlipMaps(tiles);
    ASSERT_EQ(maps.flipMapH.size(), std::size_t(kBuiltInCollisionTileCount));
    ASSERT_EQ(maps.flipMapV.size(), std::size_t(kBuiltInCollisionTileCount));
    ASSERT_EQ(maps.flipMapHV.size(), std::size_t(kBuiltInCollisionTileCount));

    // Tile 2 rises to the right, tile 8 to the left; 3/10 and 4/9 likewise.
    struct Case {
        int tile;
        int mirroredH;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 8}, Case{8, 2}, Case{3, 10}, Case{10, 3},
                         Case{4, 9}, Case{14, 14}}) {
        EXPECT_EQ(maps.flipMapH[std::size_t(c.tile)], c.mirroredH) << "tile " << c.tile;
        EXPECT_EQ(maps.flipped(uint16_t(c.tile), true, false), c.mirroredH) << "tile " << c.tile;
    }
    // Upside down, a full block is still a full block.
    EXPECT_EQ(maps.flipMapV[1], 1);
    EXPECT_EQ(maps.flipMapHV[1], 1);
}

TEST(CollisionFlipMaps, TiesGoToTheLowestIndexAndNoMatchGivesTileZero) {
    // Tile 0: left half 1, right half 2. Tile 1: the mirror image of tile 0.
    // Tile 2: the same as tile 1 (a tie, the lower index wins). Tile 3: all 5,
    // equal to no mirror image of any tile, itself included.
    Tileset tileset;
    tileset.image = testing::makeImage(32, 8, [](int x, int) {
        const int tile = x / 8;
        const bool left = x % 8 < 4;
        if (tile == 0)
            return uint8_t(left ? 1 : 2);
        if (tile == 3)
            return uint8_t(5);
        return uint8_t(left ? 2 : 1);
    });
    ComputeTileMetrics(tileset);
    // Tile 3 matches itself mirrored, so make it differ from its own mirror.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tileset.image.pixels[std::size_t(y) * 32 + 24 + std::size_t(x)] =
                uint8_t(x < 4 ? 5 : 6);

    const CollisionFlipMaps maps = BuildFlipMaps(tileset);
    ASSERT_EQ(maps.flipMapH.size(), 4u);
    EXPECT_EQ(maps.flipMapH[0], 1); // tiles 1 and 2 both match fully
    EXPECT_EQ(maps.flipMapH[1], 0);
    EXPECT_EQ(maps.flipMapH[2], 0);
    EXPECT_EQ(maps.flipMapH[3], 0); // not one equal pixel anywhere
    // Vertically every tile of this page is its own mirror image.
    EXPECT_EQ(maps.flipMapV[0], 0);
    EXPECT_EQ(maps.flipMapV[2], 1);
    EXPECT_EQ(maps.flipMapV[3], 3);
}

TEST(CollisionFlipMaps, UnflippedAndUncoveredTilesPassUnchanged) {
    const CollisionFlipMaps maps = BuildFlipMaps(builtInCollisionTiles());
    EXPECT_EQ(maps.flipped(2, false, false), 2);
    EXPECT_EQ(maps.flipped(500, true, true), 500);

    Tileset noImage;
    EXPECT_TRUE(BuildFlipMaps(noImage).empty());
    EXPECT_EQ(CollisionFlipMaps{}.flipped(7, true, false), 7);
}

} // namespace
} // namespace brixa::model
