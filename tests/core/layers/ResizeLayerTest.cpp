/*
 * Tests the resizing of a layer and the model of the dialog that starts it. The first half numbers
 * the cells of a 40 x 30 layer, resizes it and reads back which old column shows up where, for
 * anchors, stretching, new cells and failures. The second half puts text into the dialog model and
 * calls accept, which either refuses the input with a message or goes on to resize. There a
 * secondary layer's size follows from its parallax and the primary layer: 30 + 0.5 x (128 - 30) =
 * 79 columns.
 */
#include "layers/ResizeLayer.h"

#include "core/model/LayerFixtures.h"
#include "layers/ResizeLayerDialogModel.h"

#include <gtest/gtest.h>

namespace brixa::layers {
namespace {

using model::CellAt;
using model::LayerKind;
using model::MapLayer;
using model::TileCell;
using model::fixtures::addTileset;
using model::fixtures::Fixture;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;

// Every old cell names its place: tile = x, palette = y, and flags 1 tell it
// from a new cell.
void numberCells(MapLayer& layer) {
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x)
            CellAt(layer, x, y) = TileCell{uint16_t(x), 0, uint8_t(y), 1, 0, 0};
}

// The old column each new column shows along row `row`, -1 for new cells.
std::vector<int> columnsOfRow(const MapLayer& layer, int row, int oldRow) {
    std::vector<int> columns;
    for (int x = 0; x < layer.width; ++x) {
        // A cell counts as old only with its flag set and the expected old row in its palette, so
        // a row that landed in the wrong place reads as new cells and the comparison fails.
        const TileCell& cell = CellAt(layer, x, row);
        columns.push_back(cell.flags == 1 && cell.palette == oldRow ? cell.tile : -1);
    }
    return columns;
}

std::vector<int> range(int first, int last) {
    std::vector<int> values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

// Builds an expected row in the form columnsOfRow returns, with -1 for the new cells on either
// side: padded(5, range(0, 39), 5) describes a row of 50.
std::vector<int> padded(int before, std::vector<int> middle, int after) {
    std::vector<int> values(std::size_t(before), -1);
    values.insert(values.end(), middle.begin(), middle.end());
    values.insert(values.end(), std::size_t(after), -1);
    return values;
}

struct ResizeFixture : Fixture {
    ResizeFixture() {
        primary = create("main", 40, 30, LayerKind::Primary);
        numberCells(*primary);
        project().modified = false;
    }
    bool resize(int width, int height, int anchor, bool sh = false, bool sv = false) {
        return ResizeLayer(ws(), *primary, width, height, anchor, sh, sv);
    }
    MapLayer* primary;
};

TEST(ResizeLayer, GrowingPlacesTheOldCellsByTheAnchor) {
    struct Case {
        int anchor;
        std::vector<int> columns;
    };
    // Anchors count row by row from 0 at the top left to 8 at the bottom right. The ten new
    // columns go to the side away from the anchor, on the left for 2 and on the right for 0, and
    // are split 5 and 5 for the middle ones, 4 and 7.
    const Case cases[] = {
        {4, padded(5, range(0, 39), 5)},
        {2, padded(10, range(0, 39), 0)},
        {0, padded(0, range(0, 39), 10)},
        {7, padded(5, range(0, 39), 5)},
    };
    for (const Case& c : cases) {
        ResizeFixture f;
        ASSERT_TRUE(f.resize(50, 30, c.anchor));
        EXPECT_EQ(f.primary->width, 50);
        EXPECT_EQ(columnsOfRow(*f.primary, 7, 7), c.columns) << "anchor " << c.anchor;
        EXPECT_TRUE(f.project().modified);
    }
}

TEST(ResizeLayer, CentringPutsTheOddCellOnTheTopOrLeft) {
    ResizeFixture f;
    // Three more cells each way: two new ones go before the old cells and one after, so old row 0
    // becomes row 2 and old row 29 becomes row 31.
    ASSERT_TRUE(f.resize(43, 33, 4));
    EXPECT_EQ(columnsOfRow(*f.primary, 2, 0), padded(2, range(0, 39), 1));
    EXPECT_EQ(columnsOfRow(*f.primary, 1, 0), std::vector<int>(43, -1)) << "two new rows on top";
    EXPECT_EQ(columnsOfRow(*f.primary, 31, 29), padded(2, range(0, 39), 1));

    ResizeFixture g;
    ASSERT_TRUE(g.resize(37, 27, 4)); // 3 fewer: two go on the left and top, one on the right
    // Of columns 0 to 39, two go on the left and one on the right, which leaves 2 to 38. The first
    // row is old row 2.
    EXPECT_EQ(columnsOfRow(*g.primary, 0, 2), range(2, 38));
    EXPECT_EQ(columnsOfRow(*g.primary, 26, 28), range(2, 38));
}

TEST(ResizeLayer, ShrinkingWithTheBottomRightAnchorKeepsTheLastCells) {
    ResizeFixture f;
    ASSERT_TRUE(f.resize(30, 20, 8));
    EXPECT_EQ(f.primary->height, 20);
    // The ten columns and ten rows furthest from the anchored corner go, so the new top row is old
    // row 10.
    EXPECT_EQ(columnsOfRow(*f.primary, 0, 10), range(10, 39));
    EXPECT_EQ(columnsOfRow(*f.primary, 19, 29), range(10, 39));
}

TEST(ResizeLayer, StretchingRepeatsOrSkipsCellsWhateverTheAnchor) {
    ResizeFixture f;
    ASSERT_TRUE(f.resize(80, 30, 8, true, false));
    std::vector<int> doubled;
    for (int x = 0; x < 40; ++x)
        doubled.insert(doubled.end(), {x, x});
    EXPECT_EQ(columnsOfRow(*f.primary, 3, 3), doubled);

    // This starts from the doubled layer, 80 x 30. Taking every second column undoes the doubling,
    // so column x shows tile x again.
    ASSERT_TRUE(f.resize(40, 15, 8, true, true));
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(CellAt(*f.primary, x, 7).tile, x) << x;
    // Every second row and column: row 7 now holds old row 14.
    EXPECT_EQ(CellAt(*f.primary, 0, 7).palette, 14);
}

TEST(ResizeLayer, NewCellsShowTheFirstBlankTileOnceATilesetIsLoaded) {
    ResizeFixture f;
    ASSERT_TRUE(f.resize(42, 30, 0));
    EXPECT_EQ(CellAt(*f.primary, 41, 0), TileCell{});

    addTileset(f.ws(), 1, 4, 99, true); // the collision tileset does not count
    addTileset(f.ws(), 3, 6, 2);
    addTileset(f.ws(), 5, 6, 0);
    f.project().tilesetLoaded = true;
    ASSERT_TRUE(f.resize(44, 30, 0));
    // Tileset 3 comes before tileset 5, and its first blank tile is 2. The layer grew from 42 to
    // 44 columns, so column 43 is a new cell.
    EXPECT_EQ(CellAt(*f.primary, 43, 0), (TileCell{2, 3, 0, 0, 0, 0}));
}

TEST(ResizeLayer, FailuresLeaveTheLayerAsItWas) {
    ResizeFixture f;
    f.project().tilesetLoaded = true; // but none is there
    EXPECT_FALSE(f.resize(50, 30, 4));
    // tilesetLoaded is still set with no tileset there, yet this call is expected to report the
    // allocation, so the cells are allocated before the blank tile is looked for.
    base::AllocationFaults::failNext();
    EXPECT_FALSE(f.resize(50, 30, 4));
    MapLayer* entities = f.create("Entities", 40, 30, LayerKind::Entity);
    f.project().modified = false;
    EXPECT_FALSE(ResizeLayer(f.ws(), *entities, 50, 30, 4, false, false));

    EXPECT_EQ(f.primary->width, 40);
    EXPECT_EQ(columnsOfRow(*f.primary, 0, 0), range(0, 39));
    EXPECT_EQ(entities->width, 40);
    EXPECT_FALSE(f.project().modified);
    EXPECT_EQ(f.services().messages,
              (std::vector<RecordedMessage>{
                  {"Brixa v0.99",
                   "Supposedly a tileset is loaded, but couldn't find one. Layer resize aborted.",
                   MessageIcon::Error, MessageButtons::Ok},
                  {"Brixa v0.99",
                   "Error....tile array allocation failed.  Try closing other applications. ",
                   MessageIcon::Warning, MessageButtons::Ok},
                  {"Brixa v0.99", "TODO: Support resizing the entity layer",
                   MessageIcon::Information, MessageButtons::Ok}}));
}

// A 128 x 64 map: primary (active), a secondary with parallax 0.5 x 0.5,
// a collision layer and an entity layer.
struct MapFixture : Fixture {
    MapFixture() {
        primary = create("main", 128, 64, LayerKind::Primary);
        // The size is passed as 0 x 0, and the dialog test finds 79 x 42, which follows from the
        // parallax of 0.5: 30 + 49 and 20 + 22.
        secondary = create("far", 0, 0, LayerKind::Secondary, false, 0.5f, 0.5f);
        collision = create("coll", 128, 64, LayerKind::Collision);
        entities = create("Entities", 128, 64, LayerKind::Entity);
        project().modified = false;
    }
    MapLayer* primary;
    MapLayer* secondary;
    MapLayer* collision;
    MapLayer* entities;
};

TEST(ResizeLayerDialog, OpensWithTheActiveLayersSize) {
    MapFixture f;
    ResizeLayerDialogModel map(f.project());
    EXPECT_EQ(ResizeLayerDialogModel::caption("Brixa v0.99"), "Brixa v0.99 - Resize Layer");
    EXPECT_EQ(map.oldFirstLabel, "Width:");
    EXPECT_EQ(map.oldFirstValue, "128");
    EXPECT_EQ(map.oldSecondLabel, "Height:");
    EXPECT_EQ(map.oldSecondValue, "64");
    EXPECT_EQ(map.newWidthText, "128");
    EXPECT_EQ(map.newHeightText, "64");
    EXPECT_TRUE(map.resizeSecondary);
    EXPECT_TRUE(map.resizeSecondaryEnabled());
    EXPECT_TRUE(map.secondaryOptionsEnabled());
    EXPECT_EQ(map.anchor(), 4);

    // With a secondary layer active, the first field holds the parallax instead of the width and
    // the second is hidden, because the size follows from the parallax.
    f.project().activeLayer = f.secondary;
    ResizeLayerDialogModel far(f.project());
    EXPECT_EQ(far.oldFirstLabel, "Parallax:");
    EXPECT_EQ(far.oldFirstValue, "0.50");
    EXPECT_EQ(far.newWidthText, "0.50");
    EXPECT_EQ(far.oldSecondLabel, "Dimensions:");
    EXPECT_EQ(far.oldSecondValue, "79 x 42");
    EXPECT_EQ(far.newFirstLabel, "Parallax:");
    EXPECT_FALSE(far.newSecondVisible);
    EXPECT_FALSE(far.resizeSecondary);
    EXPECT_FALSE(far.resizeSecondaryEnabled());
    EXPECT_FALSE(far.secondaryOptionsEnabled());
}

TEST(ResizeLayerDialog, StretchBoxesDisableAnchorsAndMoveTheShownOne) {
    MapFixture f;
    ResizeLayerDialogModel model(f.project());
    model.clickAnchor(0);
    // Stretching sideways leaves nothing to place left or right, so just the middle column 1, 4, 7
    // can be chosen, and the shown anchor moves to the middle of its row. The clicked anchor is
    // kept apart from the shown one.
    model.setStretch(true, false);
    EXPECT_EQ(model.shownAnchor(), 1) << "top-left moves to top";
    EXPECT_EQ(model.anchor(), 0) << "only a click changes the anchor";
    for (int button : {0, 2, 3, 5, 6, 8})
        EXPECT_FALSE(model.anchorEnabled(button)) << button;
    for (int button : {1, 4, 7})
        EXPECT_TRUE(model.anchorEnabled(button)) << button;

    model.setStretch(false, false);
    model.clickAnchor(8);
    // Vertical stretching leaves the middle row 3, 4, 5, so 8 is shown as 5.
    model.setStretch(false, true);
    EXPECT_EQ(model.shownAnchor(), 5) << "bottom-right moves to right";
    model.clickAnchor(7); // disabled: no effect
    EXPECT_EQ(model.anchor(), 8);

    model.setStretch(true, true);
    EXPECT_EQ(model.shownAnchor(), 4);
    for (int button = 0; button < 9; ++button)
        EXPECT_EQ(model.anchorEnabled(button), button == 4) << button;
}

TEST(ResizeLayerDialog, ResizesEveryLayerOfTheMapAndSecondaryLayersByTheirParallax) {
    MapFixture f;
    ResizeLayerDialogModel model(f.project());
    model.newWidthText = "130";
    model.newHeightText = "84";
    // accept succeeds although the entity layer is turned down with a message: that does not stop
    // the other layers.
    EXPECT_TRUE(model.accept(f.ws()));
    EXPECT_EQ(f.primary->width, 130);
    EXPECT_EQ(f.primary->height, 84);
    EXPECT_EQ(f.collision->width, 130);
    EXPECT_EQ(f.collision->height, 84);
    // The parallax stays 0.5, so the width is 30 + 0.5 x (130 - 30) = 80 and the height 20 + 0.5 x
    // (84 - 20) = 52.
    EXPECT_EQ(f.secondary->width, 80);
    EXPECT_EQ(f.secondary->height, 52);
    EXPECT_EQ(f.entities->width, 128) << "entity layers keep their size";
    EXPECT_TRUE(f.project().modified);
    EXPECT_EQ(f.ws().undo.newest().name, "Resize Layer");
    EXPECT_EQ(f.services().messages, (std::vector<RecordedMessage>{
                                         {"Brixa v0.99", "TODO: Support resizing the entity layer",
                                          MessageIcon::Information, MessageButtons::Ok}}));
}

TEST(ResizeLayerDialog, SecondaryLayersFollowOnlyWhenAsked) {
    MapFixture f;
    ResizeLayerDialogModel skip(f.project());
    skip.newWidthText = "130";
    skip.newHeightText = "84";
    skip.resizeSecondary = false;
    EXPECT_TRUE(skip.accept(f.ws()));
    // The map is now 130 x 84, but the secondary layer keeps both its size and its parallax, so
    // the two no longer match.
    EXPECT_EQ(f.secondary->width, 79);
    EXPECT_EQ(f.secondary->parallaxX, 0.5f);

    // Keeping their size instead gives them the scroll factor that still
    // spans the new map: (79 - 30) / (128 - 30) on a map resized back.
    ResizeLayerDialogModel keep(f.project());
    keep.newWidthText = "128";
    keep.newHeightText = "64";
    keep.secondaryOption = ResizeLayerDialogModel::SecondaryOption::KeepSizeAdjustParallax;
    EXPECT_TRUE(keep.accept(f.ws()));
    EXPECT_EQ(f.secondary->width, 79);
    EXPECT_EQ(f.secondary->height, 42);
    EXPECT_FLOAT_EQ(f.secondary->parallaxX, 0.5f);
    // Down the map the same rule gives (42 - 20) / (64 - 20) = 0.5.
    EXPECT_FLOAT_EQ(f.secondary->parallaxY, 0.5f);

    ResizeLayerDialogModel wider(f.project());
    wider.newWidthText = "226";
    wider.newHeightText = "64";
    wider.secondaryOption = ResizeLayerDialogModel::SecondaryOption::KeepSizeAdjustParallax;
    EXPECT_TRUE(wider.accept(f.ws()));
    EXPECT_EQ(f.secondary->width, 79);
    // The wider map gives (79 - 30) / (226 - 30) = 49 / 196 = 0.25.
    EXPECT_FLOAT_EQ(f.secondary->parallaxX, 0.25f);
}

TEST(ResizeLayerDialog, ASecondaryLayerGetsANewParallaxAndTheSizeItGives) {
    Fixture f;
    f.create("main", 128, 64, LayerKind::Primary);
    MapLayer* far = f.create("far", 128, 64, LayerKind::Secondary, true);
    ResizeLayerDialogModel model(f.project());
    // The width text is read as a parallax here, since the active layer is a secondary one, and
    // the one value serves both directions.
    model.newWidthText = "0.5";
    model.setStretch(true, true); // no effect on a secondary layer
    EXPECT_TRUE(model.accept(f.ws()));
    EXPECT_EQ(far->width, 79);
    EXPECT_EQ(far->height, 42);
    EXPECT_EQ(far->parallaxX, 0.5f);
    EXPECT_EQ(far->parallaxY, 0.5f);

    ResizeLayerDialogModel again(f.project());
    // 0.503 is close enough to the present 0.5 to count as the same, while 1.51 is just over the
    // upper limit of 1.5.
    again.newWidthText = "0.503";
    EXPECT_FALSE(again.accept(f.ws()));
    again.newWidthText = "1.51";
    EXPECT_FALSE(again.accept(f.ws()));
    EXPECT_EQ(f.services().messages,
              (std::vector<RecordedMessage>{
                  {"Brixa v0.99",
                   "The target parallax value is identical to the old layer parallax value.",
                   MessageIcon::Information, MessageButtons::Ok},
                  {"Brixa v0.99",
                   "You have entered an invalid parallax amount.  Parallax must be between 0.0 "
                   "and 1.5.",
                   MessageIcon::Warning, MessageButtons::Ok}}));
}

TEST(ResizeLayerDialog, RefusedSizesKeepTheDialogOpenAndChangeNothing) {
    const char* const kSame = "The target layer size is identical to the old layer size.";
    const char* const kRange = "Map sizes must be no smaller than (30,20) and no larger than "
                               "(1024,1024).\n\nPlease choose a valid size.";
    struct Case {
        const char* width;
        const char* height;
        const char* message;
        MessageIcon icon;
    };
    // The sizes out of range are one past a limit of 30, 20 or 1024, and empty text gets the same
    // message.
    const Case cases[] = {
        {"128", "64", kSame, MessageIcon::Information},
        {"29", "64", kRange, MessageIcon::Warning},
        {"128", "19", kRange, MessageIcon::Warning},
        {"1025", "64", kRange, MessageIcon::Warning},
        {"", "", kRange, MessageIcon::Warning},
    };
    for (const Case& c : cases) {
        MapFixture f;
        ResizeLayerDialogModel model(f.project());
        model.newWidthText = c.width;
        model.newHeightText = c.height;
        EXPECT_FALSE(model.accept(f.ws())) << c.width;
        EXPECT_EQ(f.primary->width, 128);
        EXPECT_EQ(
            f.services().messages,
            (std::vector<RecordedMessage>{{"Brixa v0.99", c.message, c.icon, MessageButtons::Ok}}))
            << c.width << " x " << c.height;
    }
}

TEST(ResizeLayerDialog, WithoutAPrimaryLayerASecondaryLayerIsNotResized) {
    Fixture f;
    MapLayer* far = f.create("far", 40, 30, LayerKind::Secondary);
    ResizeLayerDialogModel model(f.project());
    model.newWidthText = "0.5";
    // The size for a parallax is worked out from the primary layer, so without one nothing is
    // resized. accept still returns true here, unlike for refused input.
    EXPECT_TRUE(model.accept(f.ws()));
    EXPECT_EQ(far->width, 40);
    ASSERT_EQ(f.services().messages.size(), 1u);
    EXPECT_EQ(f.services().messages[0].text,
              "No valid primary layer was found.  The process has aborted.");
    EXPECT_EQ(f.services().messages[0].icon, MessageIcon::Error);
}

} // namespace
} // namespace brixa::layers
