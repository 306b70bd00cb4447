/*
 * Checks the brush, which keeps its cells in parallel arrays and updates the counts per tileset
 * kind, the extent and the centre as cells come and go. Adding reads the kind from the tileset
 * passed in, while removing looks it up again in a registry, so the two can disagree once a
 * tileset is gone. The last test covers the set that holds one brush per tileset identifier plus a
 * separate stamp brush.
 */
#include "model/Brush.h"

#include "fakes/TilePages.h"
#include "model/BrushSet.h"

#include <gtest/gtest.h>

namespace brixa::model {
namespace {

using testing::makeTilePage;
using testing::makeTileset;

// 4 x 2 tiles; tile i is filled with 0x10 x i + 1, so its palette bank is i.
std::unique_ptr<Tileset> fourByTwo(int id, bool collision = false) {
    // The palette bank is the high nibble of a pixel: tile 5 is filled with 0x51, which gives bank
    // 5. The largest value, 0x71 for tile 7, still fits a byte.
    auto tileset = makeTileset(
        "page.bmp", makeTilePage(4, 2, [](int tile) { return uint8_t(0x10 * tile + 1); }));
    tileset->id = id;
    tileset->isCollisionTileset = collision;
    return tileset;
}

TEST(Brush, TilesetCellTakesTileIndexAndPaletteBankFromTheGrid) {
    const auto tileset = fourByTwo(5);
    Brush brush;
    AddTilesetCell(brush, 1, 1, *tileset); // tile 4 x 1 + 1
    ASSERT_EQ(brush.cellCount, 1);
    EXPECT_EQ(brush.cellTile[0], 5);
    EXPECT_EQ(brush.cellPalette[0], 5);
    EXPECT_EQ(brush.cellTileset[0], 5);
    EXPECT_EQ(brush.cellX[0], 1);
    EXPECT_EQ(brush.cellY[0], 1);
    EXPECT_EQ(brush.cellHflip[0], 0);
    EXPECT_EQ(brush.normalCount, 1);
    EXPECT_EQ(brush.collisionCount, 0);
}

TEST(Brush, CountsCellsByTheirTilesetsKind) {
    const auto page = fourByTwo(1);
    const auto collision = fourByTwo(2, true);
    Brush brush;
    // Here the tile index is given directly; the two flags after it are the horizontal and then
    // the vertical flip.
    AddCell(brush, 0, 0, 3, true, false, *page);
    AddCell(brush, 1, 0, 2, false, true, *collision);
    AddCell(brush, 2, 0, 1, false, false, *collision);
    EXPECT_EQ(brush.cellCount, 3);
    EXPECT_EQ(brush.normalCount, 1);
    EXPECT_EQ(brush.collisionCount, 2);
    EXPECT_EQ(brush.cellHflip[0], 1);
    EXPECT_EQ(brush.cellVflip[1], 1);
}

TEST(Brush, AnOccupiedPositionOrAFullBrushIgnoresTheCell) {
    const auto tileset = fourByTwo(1);
    Brush brush;
    AddCell(brush, 3, 3, 1, false, false, *tileset);
    AddCell(brush, 3, 3, 2, false, false, *tileset);
    EXPECT_EQ(brush.cellCount, 1);
    EXPECT_EQ(brush.cellTile[0], 1);

    // Starts at 1 so that no position repeats. With the cell at (3, 3) already there, i = 1 to
    // 1023 fills the brush to 1024 cells, and the rest are ignored without widening maxX.
    for (int i = 1; i < 1100; ++i)
        AddCell(brush, i, 0, 0, false, false, *tileset);
    EXPECT_EQ(brush.cellCount, kBrushCapacity);
    EXPECT_EQ(brush.normalCount, kBrushCapacity);
    EXPECT_EQ(brush.maxX, 1023);
}

TEST(Brush, RemovingMovesTheLastCellIntoTheGap) {
    TilesetRegistry registry;
    const Tileset& tileset = registry.insert(fourByTwo(1));
    Brush brush;
    for (int x = 0; x < 4; ++x)
        AddTilesetCell(brush, x, 0, tileset);
    // Cells x = 0, 1, 2, 3 become 0, 3, 2. Removal does not keep the order, so an index into the
    // arrays is not valid after it.
    RemoveCell(brush, 1, 0, registry, false);
    ASSERT_EQ(brush.cellCount, 3);
    EXPECT_EQ(brush.normalCount, 3);
    EXPECT_EQ(brush.cellX[0], 0);
    EXPECT_EQ(brush.cellX[1], 3);
    EXPECT_EQ(brush.cellTile[1], 3);
    EXPECT_EQ(brush.cellX[2], 2);

    RemoveCell(brush, 7, 7, registry, false); // not in the brush
    EXPECT_EQ(brush.cellCount, 3);
}

TEST(Brush, RemovingACellOfAnUnregisteredTilesetLeavesTheKindCounts) {
    TilesetRegistry registry;
    // Owned by the test and never put in the registry, so the lookup of identifier 9 during
    // removal finds nothing.
    const auto gone = fourByTwo(9);
    Brush brush;
    AddTilesetCell(brush, 0, 0, *gone);
    RemoveCell(brush, 0, 0, registry, false);
    EXPECT_EQ(brush.cellCount, 0);
    // Without the tileset its kind is unknown, so no kind count is lowered and normalCount can
    // exceed cellCount.
    EXPECT_EQ(brush.normalCount, 1);
}

TEST(Brush, CentreIsTheMeanTruncatedTowardZero) {
    const auto tileset = fourByTwo(1);
    Brush brush;
    // The x sum is -3 over two cells. Rounding down would give -2, but truncation gives -1.
    AddCell(brush, -3, 1, 0, false, false, *tileset);
    AddCell(brush, 0, 2, 0, false, false, *tileset);
    EXPECT_EQ(brush.centreX, -1); // -1.5
    EXPECT_EQ(brush.centreY, 1);  // 1.5
    EXPECT_EQ(brush.minX, -3);
    EXPECT_EQ(brush.maxX, 0);
    EXPECT_EQ(brush.minY, 1);
    EXPECT_EQ(brush.maxY, 2);
}

TEST(Brush, AnEmptiedBrushHasCentreZeroAndKeepsItsExtent) {
    TilesetRegistry registry;
    const Tileset& tileset = registry.insert(fourByTwo(1));
    Brush brush;
    AddTilesetCell(brush, 2, 1, tileset);
    AddTilesetCell(brush, 3, 1, tileset);
    RemoveCell(brush, 2, 1, registry, false);
    RemoveCell(brush, 3, 1, registry, false);
    EXPECT_EQ(brush.centreX, 0);
    // Removing x = 2 shrank the extent to 3..3; removing the last cell then left it alone. Check
    // for an empty brush before using the extent.
    EXPECT_EQ(brush.minX, 3);
    EXPECT_EQ(brush.maxX, 3);

    // Gives ClearBrush a cell and a count to clear.
    AddTilesetCell(brush, 0, 0, tileset);
    ClearBrush(brush);
    EXPECT_TRUE(brush.empty());
    EXPECT_EQ(brush.normalCount, 0);
    EXPECT_EQ(brush.collisionCount, 0);
}

TEST(BrushSet, OneBrushPerTilesetAndTheRubberStamp) {
    BrushSet brushes;
    brushes.CreateBrush(1);
    brushes.CreateBrush(2);
    brushes.CreateBrush(3);
    const auto tileset = fourByTwo(2);
    AddTilesetCell(*brushes.find(2), 0, 0, *tileset);
    AddTilesetCell(brushes.stampBrush, 0, 0, *tileset);

    brushes.CreateBrush(2); // registered again: a fresh brush
    EXPECT_TRUE(brushes.find(2)->empty());

    brushes.DestroyBrush(1);
    EXPECT_EQ(brushes.find(1), nullptr);
    brushes.DestroyBrushesExcept(3);
    EXPECT_EQ(brushes.size(), 1u);
    EXPECT_NE(brushes.find(3), nullptr);
    // No brush here has identifier -1, so nothing is spared.
    brushes.DestroyBrushesExcept(-1);
    EXPECT_EQ(brushes.size(), 0u);

    // The stamp brush lies outside the per-tileset brushes: destroying them all leaves its cell,
    // and only EmptyRubberStamp clears it.
    EXPECT_EQ(brushes.stampBrush.cellCount, 1);
    brushes.EmptyRubberStamp();
    EXPECT_TRUE(brushes.stampBrush.empty());
}

} // namespace
} // namespace brixa::model
