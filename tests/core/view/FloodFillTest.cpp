/*
 * Tests FloodFill, which replaces the region connected to a start cell as one undo step and
 * returns how many cells it filled. Layers are painted from text pictures through a Legend that
 * maps a character to a tileset and tile, and read back the same way, so results compare as whole
 * pictures. The start cell decides what belongs to the region: blank tiles join across registered
 * tilesets, drawn tiles must match, and on a collision layer the flags count too.
 */
#include "view/FloodFill.h"

#include "core/model/LayerFixtures.h"
#include "core/view/CellPictures.h"
#include "model/CollisionFlags.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

using model::LayerKind;
using testing::Legend;
using Picture = std::vector<std::string>;

// Tileset 1: tiles 0-3 with tile 0 blank. Tileset 2: tiles 0-1 with tile 1
// blank. Tileset 9 is named by cells but not registered.
class FloodFillTest : public ::testing::Test {
protected:
    FloodFillTest() {
        model::fixtures::addTileset(f.ws(), 1, 4, 0);
        model::fixtures::addTileset(f.ws(), 2, 2, 1);
        layer = f.create("main", 6, 4, LayerKind::Primary, true);
        f.ws().undo.SetUndoLimit(10);
    }

    model::fixtures::Fixture f;
    model::MapLayer* layer = nullptr;
    const Legend legend{{'.', {1, 0}}, {'a', {1, 1}}, {'b', {1, 2}},  {'F', {1, 3}},
                        {'_', {2, 1}}, {'c', {2, 0}}, {'o', {1, 40}}, {'u', {9, 0}}};
    // The members are tileset, tile, palette, horizontal flip and vertical flip, in that order.
    const FillTile fillWithF{1, 3, 0, false, false};
};

TEST_F(FloodFillTest, FillsTheConnectedRegionAsOneUndoStep) {
    const Picture before{
        "aabaaa",
        "abbaba",
        "abaaba",
        "bbbbaa",
    };
    testing::paintPicture(*layer, before, legend);
    f.project().modified = false;

    EXPECT_EQ(FloodFill(f.ws(), *layer, 0, 0, fillWithF), 4u);
    EXPECT_EQ(testing::pictureOf(*layer, legend), (Picture{
                                                      "FFbaaa",
                                                      "Fbbaba",
                                                      "Fbaaba",
                                                      "bbbbaa",
                                                  }));
    EXPECT_TRUE(f.project().modified);

    // The region winds up the right side and round to the inner cells of row 2: from the bottom
    // row up it has 2 + 3 + 2 + 3 cells.
    EXPECT_EQ(FloodFill(f.ws(), *layer, 5, 3, fillWithF), 10u);
    EXPECT_EQ(testing::pictureOf(*layer, legend), (Picture{
                                                      "FFbFFF",
                                                      "FbbFbF",
                                                      "FbFFbF",
                                                      "bbbbFF",
                                                  }));

    model::UndoLastEdit(f.ws());
    EXPECT_EQ(testing::pictureOf(*layer, legend), (Picture{
                                                      "FFbaaa",
                                                      "Fbbaba",
                                                      "Fbaaba",
                                                      "bbbbaa",
                                                  }));
    model::UndoLastEdit(f.ws());
    EXPECT_EQ(testing::pictureOf(*layer, legend), before);
}

TEST_F(FloodFillTest, ACellThatAlreadyHoldsTheReplacementChangesNothing) {
    testing::paintPicture(*layer, {"FFaaaa", "aaaaaa", "aaaaaa", "aaaaaa"}, legend);
    f.project().modified = false;
    model::CellAt(*layer, 0, 0).attributes = model::kAttrHFlip; // flips do not count
    const std::size_t records = f.ws().undo.size();

    // The start cell already holds tile 3 of tileset 1, so the fill ends before it writes: the 'a'
    // cells stay, no undo record appears and no wait cursor is shown.
    EXPECT_EQ(FloodFill(f.ws(), *layer, 0, 0, fillWithF), 0u);
    EXPECT_EQ(FloodFill(f.ws(), *layer, 6, 0, fillWithF), 0u); // outside the layer
    EXPECT_EQ(FloodFill(f.ws(), *layer, -1, 0, fillWithF), 0u);
    EXPECT_FALSE(f.project().modified);
    EXPECT_EQ(f.ws().undo.size(), records);
    EXPECT_EQ(f.services().waitCursorUses, 0);
}

TEST_F(FloodFillTest, PaletteTellsEqualTilesApart) {
    testing::paintPicture(*layer, {"aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa"}, legend);
    model::CellAt(*layer, 1, 0).palette = 3;
    model::CellAt(*layer, 0, 1).palette = 3;
    // Both neighbours of the corner have another palette. Cell (1, 1) matches but touches it only
    // diagonally, and the fill spreads only along rows and columns, so one cell changes.
    EXPECT_EQ(FloodFill(f.ws(), *layer, 0, 0, fillWithF), 1u);
}

TEST_F(FloodFillTest, BlankTilesOfEveryRegisteredTilesetJoinABlankRegion) {
    // '.' and '_' are blank tiles of tilesets 1 and 2, 'o' a tile past the end
    // of tileset 1 (blank too); 'u' names an unregistered tileset and 'c' a
    // drawn tile of tileset 2.
    const Picture before{
        "._o.u.",
        "cc_.u_",
        "..c_u.",
        "_.cuu.",
    };
    struct Case {
        const char* what;
        int column, row;
        FillTile with;
        Picture after;
    };
    // The blank region from (0, 0) takes seven cells across '.', '_' and 'o', fenced off by the
    // 'u' and 'c' cells. In the second case the replacement is itself blank, so filled cells still
    // look like part of the region, and the walk must not rely on their new tile to know they are
    // done.
    const Case cases[] = {
        {"from a blank cell", 0, 0, fillWithF, {"FFFFu.", "ccFFu_", "..cFu.", "_.cuu."}},
        {"with a blank tile of another tileset",
         0,
         0,
         FillTile{2, 1, 0, false, false},
         {"____u.", "cc__u_", "..c_u.", "_.cuu."}},
        {"from an unregistered cell: exact matches only",
         4,
         3,
         fillWithF,
         {"._o.F.", "cc_.F_", "..c_F.", "_.cFF."}},
        {"from a drawn tile", 0, 1, fillWithF, {"._o.u.", "FF_.u_", "..c_u.", "_.cuu."}},
    };
    for (const Case& c : cases) {
        // Painted afresh, as the fill of the case before changed the layer.
        testing::paintPicture(*layer, before, legend);
        FloodFill(f.ws(), *layer, c.column, c.row, c.with);
        EXPECT_EQ(testing::pictureOf(*layer, legend), c.after) << c.what;
    }
}

TEST_F(FloodFillTest, FlipsAndPaletteComeFromTheReplacement) {
    testing::paintPicture(*layer, {"aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa"}, legend);
    // 0x80 lies outside the two flip bits. The fill puts its own flips in place of the old ones
    // and must leave such a bit as it was.
    model::CellAt(*layer, 2, 2).attributes = model::kAttrVFlip | 0x80;
    FloodFill(f.ws(), *layer, 0, 0, FillTile{1, 3, 5, true, false});
    const model::TileCell& cell = model::CellAt(*layer, 2, 2);
    EXPECT_EQ(cell.palette, 5);
    EXPECT_EQ(cell.attributes, model::kAttrHFlip | 0x80);
}

TEST_F(FloodFillTest, CollisionFillStopsAtOtherFlagsAndKeepsFlips) {
    model::fixtures::addTileset(f.ws(), 3, 8, 0, true);
    model::MapLayer* collision = f.create("walls", 4, 1, LayerKind::Collision);
    const Legend walls{{'e', {3, 0}}, {'s', {3, 1}}, {'S', {3, 2}}};
    testing::paintPicture(*collision, {"eeee"}, walls);
    model::CellAt(*collision, 2, 0).flags = model::kFlagSolid;
    model::CellAt(*collision, 1, 0).attributes = model::kAttrHFlip;
    model::CellAt(*collision, 1, 0).palette = 7;

    // Cell 2 is the same tile but has the solid flag, so the fill ends there and never reaches
    // cell 3 behind it. Cell 1 joins in spite of its palette and flip. The replacement's palette 9
    // and vertical flip are not used on this layer: the palette becomes 0 and the old flip stays.
    EXPECT_EQ(FloodFill(f.ws(), *collision, 0, 0, FillTile{3, 2, 9, false, true}), 2u);
    EXPECT_EQ(testing::pictureOf(*collision, walls), (Picture{"SSee"}));
    EXPECT_EQ(model::CellAt(*collision, 1, 0).palette, 0);
    EXPECT_EQ(model::CellAt(*collision, 1, 0).attributes, model::kAttrHFlip);
}

TEST_F(FloodFillTest, ARegionOfMoreThan17000CellsIsFilledWholeAndUndoneInOneStep) {
    // A winding corridor, so the region is long in every direction: every
    // other row is open, joined at alternating ends.
    model::MapLayer* big = f.create("big", 300, 121, LayerKind::Secondary, true);
    for (int y = 0; y < big->height; ++y)
        for (int x = 0; x < big->width; ++x) {
            // Walls are the odd rows but for one gap each. Row 1 has it at column 299 and row 3,
            // as 3 / 2 is odd, at column 0, so the way runs back and forth.
            const bool wall = y % 2 == 1 && x != ((y / 2) % 2 == 0 ? big->width - 1 : 0);
            model::CellAt(*big, x, y).tileset = 1;
            model::CellAt(*big, x, y).tile = wall ? 2 : 1;
        }
    // 61 open rows of 300 cells and one gap in each of the 60 wall rows: 18360.
    const std::size_t open = 61 * 300 + 60;
    const std::size_t records = f.ws().undo.size();

    EXPECT_EQ(FloodFill(f.ws(), *big, 0, 0, fillWithF), open);
    // Counted from the cells themselves, so the returned number is checked against what was
    // written.
    std::size_t filled = 0;
    for (std::size_t i = 0; i < big->cellCount(); ++i)
        filled += big->cells[i].tile == 3 ? 1 : 0;
    EXPECT_EQ(filled, open);
    EXPECT_EQ(model::CellAt(*big, 0, 120).tile, 3); // the far end of the corridor

    model::UndoLastEdit(f.ws());
    // ASSERT stops at the first wrong cell, where EXPECT could report thousands.
    for (std::size_t i = 0; i < big->cellCount(); ++i)
        ASSERT_NE(big->cells[i].tile, 3) << i;
    EXPECT_EQ(f.ws().undo.size(), records);
}

} // namespace
} // namespace brixa::view
