// The selection as a set of cells: rectangles added and taken away, all,
// none and invert, on a grid whose width is not a whole number of words;
// the outline in view; the cells with the same tile.

#include "model/selection/CellSelection.h"

#include "fakes/TestWorkspace.h"
#include "model/MapProject.h"
#include "model/ProjectEditing.h"
#include "model/selection/SameTile.h"
#include "model/selection/SelectionOutline.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace brixa::model {
namespace {

// The same set kept the plain way, to check the bit rows against.
using CellSet = std::set<std::pair<int, int>>;

CellSet cellsOf(const CellSelection& selection) {
    CellSet cells;
    for (int y = 0; y < selection.height(); ++y)
        for (int x = 0; x < selection.width(); ++x)
            if (selection.contains(x, y))
                cells.insert({x, y});
    return cells;
}

void addPlain(CellSet& cells, const CellRect& r, int width, int height, bool add) {
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (x >= 0 && y >= 0 && x < width && y < height) {
                if (add)
                    cells.insert({x, y});
                else
                    cells.erase({x, y});
            }
}

struct ShapeCase {
    const char* what;
    std::function<void(CellSelection&)> build;
    std::function<void(CellSet&, int, int)> plain;
};

constexpr int kWidth = 130; // three words a row, the last one partly used
constexpr int kHeight = 9;

const ShapeCase kShapes[] = {
    {"one rectangle across a word boundary",
     [](CellSelection& s) {
         s.addRect({60, 2, 10, 3});
     },
     [](CellSet& c, int w, int h) {
         addPlain(c, {60, 2, 10, 3}, w, h, true);
     }},
    {"rectangle cut by the grid's edges",
     [](CellSelection& s) {
         s.addRect({-5, -2, 200, 4});
     },
     [](CellSet& c, int w, int h) {
         addPlain(c, {-5, -2, 200, 4}, w, h, true);
     }},
    {"an L made of two rectangles",
     [](CellSelection& s) {
         s.addRect({1, 1, 3, 6});
         s.addRect({1, 5, 8, 2});
     },
     [](CellSet& c, int w, int h) {
         addPlain(c, {1, 1, 3, 6}, w, h, true);
         addPlain(c, {1, 5, 8, 2}, w, h, true);
     }},
    {"a frame: a hole taken out",
     [](CellSelection& s) {
         s.addRect({100, 0, 30, 9});
         s.subtractRect({105, 2, 20, 5});
     },
     [](CellSet& c, int w, int h) {
         addPlain(c, {100, 0, 30, 9}, w, h, true);
         addPlain(c, {105, 2, 20, 5}, w, h, false);
     }},
    {"all, then inverted back to nothing but a rectangle",
     [](CellSelection& s) {
         s.addRect({3, 3, 2, 2});
         s.invert();
     },
     [](CellSet& c, int w, int h) {
         addPlain(c, {0, 0, w, h}, w, h, true);
         addPlain(c, {3, 3, 2, 2}, w, h, false);
     }},
    {"select all", [](CellSelection& s) { s.selectAll(); },
     [](CellSet& c, int w, int h) {
         addPlain(c, {0, 0, w, h}, w, h, true);
     }},
    {"select none after a rectangle",
     [](CellSelection& s) {
         s.addRect({0, 0, 50, 5});
         s.clear();
     },
     [](CellSet&, int, int) {}},
};

TEST(CellSelection, ShapesHoldTheirCellsCountAndBounds) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.what);
        CellSelection selection(kWidth, kHeight);
        shape.build(selection);
        CellSet expected;
        shape.plain(expected, kWidth, kHeight);
        EXPECT_EQ(cellsOf(selection), expected);
        EXPECT_EQ(selection.count(), expected.size());
        EXPECT_EQ(selection.empty(), expected.empty());
        if (expected.empty()) {
            EXPECT_FALSE(selection.bounds());
            continue;
        }
        int left = kWidth, right = -1, top = kHeight, bottom = -1;
        for (auto [x, y] : expected) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        ASSERT_TRUE(selection.bounds());
        EXPECT_EQ(*selection.bounds(), (CellRect{left, top, right - left + 1, bottom - top + 1}));
        // Inverting twice gives the shape back, with no stray bits past the last column.
        CellSelection twice = selection;
        twice.invert();
        EXPECT_EQ(twice.count(), std::size_t(kWidth * kHeight) - expected.size());
        twice.invert();
        EXPECT_EQ(twice, selection);
    }
}

TEST(CellSelection, OutlineRunsOnlyInsideTheView) {
    CellSelection selection(20, 20);
    selection.addRect({2, 3, 4, 2});
    const std::vector<OutlineRun> whole = SelectionOutline(selection, {0, 0, 20, 20});
    const std::vector<OutlineRun> expected = {
        {2, 3, 4, true}, {2, 5, 4, true}, {2, 3, 2, false}, {6, 3, 2, false}};
    EXPECT_EQ(whole, expected);
    // A view over the left part: the right edge is off screen, the others cut at the view.
    const std::vector<OutlineRun> part = SelectionOutline(selection, {0, 4, 4, 10});
    const std::vector<OutlineRun> partExpected = {{2, 5, 2, true}, {2, 4, 1, false}};
    EXPECT_EQ(part, partExpected);
    EXPECT_TRUE(SelectionOutline(selection, {10, 10, 5, 5}).empty());
}

TEST(CellSelection, SameTileEverywhereOrConnected) {
    testing::TestWorkspace t;
    MapLayer* layer = CreateLayer(t.workspace, "Main", 6, 3, 1, 1, LayerKind::Primary, false);
    // Row 0: A A B A A A, row 1: A(h-flipped) B B A(page 5) A A, row 2: A A A B B A
    const TileCell a{4, 3, 0, 0, 0, 0};
    TileCell flipped = a;
    flipped.attributes = kAttrHFlip;
    TileCell otherPage = a;
    otherPage.tileset = 5;
    const TileCell b{7, 3, 0, 0, 0, 0};
    const TileCell grid[3][6] = {
        {a, a, b, a, a, a}, {flipped, b, b, otherPage, a, a}, {a, a, a, b, b, a}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            CellAt(*layer, x, y) = grid[y][x];
    // Banks do not matter, flips and the page do.
    CellAt(*layer, 5, 2).palette = 9;

    const CellSet everyA = {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}, {4, 1},
                            {5, 1}, {0, 2}, {1, 2}, {2, 2}, {5, 2}};
    EXPECT_EQ(cellsOf(SameTileCells(*layer, 0, 0, false)), everyA);
    EXPECT_EQ(cellsOf(SameTileCells(*layer, 0, 0, true)), (CellSet{{0, 0}, {1, 0}}));
    EXPECT_EQ(cellsOf(SameTileCells(*layer, 4, 0, true)),
              (CellSet{{3, 0}, {4, 0}, {5, 0}, {4, 1}, {5, 1}, {5, 2}}));
    EXPECT_EQ(cellsOf(SameTileCells(*layer, 0, 1, false)), (CellSet{{0, 1}}));
    CellSet everyAnyFlip = everyA;
    everyAnyFlip.insert({0, 1});
    EXPECT_EQ(cellsOf(CellsWithTile(*layer, a, true)), everyAnyFlip);
    EXPECT_TRUE(SameTileCells(*layer, 6, 0, true).empty());
}

} // namespace
} // namespace brixa::model
