/*
 * Checks the doubly linked layer list of MapProject and the lookup of cells in a layer. The list
 * tests unlink a layer from ThreeLayers, which hands its ownership to the caller, and pass it back
 * through one of the insert methods; layersBottomUp then verifies the order and linksConsistent
 * the backward links. The later tests cover the order of cells in memory and the conversion of a
 * point in the view to a cell, with scroll, parallax, frame origin and zoom taken into account.
 */
#include "LayerFixtures.h"

#include <gtest/gtest.h>

namespace brixa::model {
namespace {

using fixtures::layersBottomUp;
using fixtures::linksConsistent;

// Three unrelated layers a, b, c linked bottom-up in a bare project.
struct ThreeLayers {
    // PushBack appends at the top, so the order of this list is the order of the layers from the
    // bottom up.
    ThreeLayers() {
        for (auto [name, kind] :
             {std::pair{"a", LayerKind::Secondary}, std::pair{"b", LayerKind::Primary},
              std::pair{"c", LayerKind::Secondary}}) {
            auto layer = std::make_unique<MapLayer>();
            layer->setName(name);
            layer->kind = kind;
            project.PushBack(std::move(layer));
        }
        // These raw pointers do not own the layers. They stay valid after UnlinkLayer as long as
        // the returned unique_ptr, or the project it was given back to, is alive.
        a = project.firstLayer;
        b = a->next;
        c = b->next;
    }
    MapProject project;
    MapLayer* a;
    MapLayer* b;
    MapLayer* c;
};

TEST(LayerList, FindLayerByKindTakesTheFirstFromTheBottom) {
    ThreeLayers l;
    EXPECT_EQ(l.project.FindLayerByKind(LayerKind::Secondary), l.a);
    EXPECT_EQ(l.project.FindLayerByKind(LayerKind::Primary), l.b);
    EXPECT_EQ(l.project.FindLayerByKind(LayerKind::Entity), nullptr);
    // A project without layers gives null, the same answer as a kind that is not present.
    EXPECT_EQ(MapProject().FindLayerByKind(LayerKind::Primary), nullptr);
}

TEST(LayerList, UnlinkJoinsTheNeighboursAndKeepsTheLayersLinks) {
    {
        ThreeLayers l;
        // The project no longer owns the layer from here on; middle does. Only the neighbours are
        // relinked, so the prev and next of the removed layer still point at a and c.
        std::unique_ptr<MapLayer> middle = l.project.UnlinkLayer(l.b);
        EXPECT_EQ(layersBottomUp(l.project), (std::vector<MapLayer*>{l.a, l.c}));
        EXPECT_TRUE(linksConsistent(l.project));
        EXPECT_EQ(middle->prev, l.a);
        EXPECT_EQ(middle->next, l.c);
    }
    {
        ThreeLayers l;
        std::unique_ptr<MapLayer> bottom = l.project.UnlinkLayer(l.a);
        EXPECT_EQ(l.project.firstLayer, l.b);
        EXPECT_EQ(l.b->prev, nullptr);
        EXPECT_EQ(bottom->next, l.b);
    }
    {
        ThreeLayers l;
        std::unique_ptr<MapLayer> top = l.project.UnlinkLayer(l.c);
        EXPECT_EQ(layersBottomUp(l.project), (std::vector<MapLayer*>{l.a, l.b}));
        EXPECT_EQ(l.b->next, nullptr);
        EXPECT_EQ(top->prev, l.b);
    }
    {
        // A single layer has no neighbour on either side, so removing it must reset firstLayer to
        // null.
        MapProject project;
        project.PushFront(std::make_unique<MapLayer>());
        MapLayer* only = project.firstLayer;
        std::unique_ptr<MapLayer> taken = project.UnlinkLayer(only);
        EXPECT_EQ(taken.get(), only);
        EXPECT_EQ(project.firstLayer, nullptr);
    }
}

TEST(LayerList, InsertBeforeTheFirstLayerMakesItFirst) {
    ThreeLayers l;
    std::unique_ptr<MapLayer> top = l.project.UnlinkLayer(l.c);
    // The reference layer is the first one, so firstLayer itself has to change and not just the
    // links between layers.
    l.project.InsertLayerBefore(std::move(top), l.a);
    EXPECT_EQ(layersBottomUp(l.project), (std::vector<MapLayer*>{l.c, l.a, l.b}));
    EXPECT_EQ(l.project.firstLayer, l.c);
    EXPECT_TRUE(linksConsistent(l.project));

    // The list is now c, a, b. Taking out a and putting it back before b tests an insert between
    // two layers, where the links of both neighbours must be updated.
    std::unique_ptr<MapLayer> middle = l.project.UnlinkLayer(l.a);
    l.project.InsertLayerBefore(std::move(middle), l.b);
    EXPECT_EQ(layersBottomUp(l.project), (std::vector<MapLayer*>{l.c, l.a, l.b}));
    EXPECT_TRUE(linksConsistent(l.project));
}

TEST(LayerList, InsertAfterPutsTheLayerDirectlyAboveRef) {
    ThreeLayers l;
    std::unique_ptr<MapLayer> bottom = l.project.UnlinkLayer(l.a);
    // The reference layer is the topmost one, so the inserted layer has no successor and its old
    // next link to b must be replaced by null.
    l.project.InsertLayerAfter(std::move(bottom), l.c);
    EXPECT_EQ(layersBottomUp(l.project), (std::vector<MapLayer*>{l.b, l.c, l.a}));
    EXPECT_EQ(l.a->next, nullptr);
    EXPECT_TRUE(linksConsistent(l.project));

    // From b, c, a the layer a goes back in directly above b. Here the reference layer has a
    // successor, c, whose prev link must change too.
    std::unique_ptr<MapLayer> top = l.project.UnlinkLayer(l.a);
    l.project.InsertLayerAfter(std::move(top), l.b);
    EXPECT_EQ(layersBottomUp(l.project), (std::vector<MapLayer*>{l.b, l.a, l.c}));
    EXPECT_TRUE(linksConsistent(l.project));
}

TEST(LayerList, CellAtIsRowMajor) {
    fixtures::Fixture f;
    MapLayer* layer = f.create("main", 3, 2, LayerKind::Primary);
    // Number the cells in memory order. With a width of 3, cell (2, 1) is at 1 * 3 + 2 = 5, and
    // the first cell of row 1 is number 3.
    for (int i = 0; i < 6; ++i)
        layer->cells[i].tile = uint16_t(i);
    EXPECT_EQ(CellAt(*layer, 0, 0).tile, 0);
    EXPECT_EQ(CellAt(*layer, 2, 0).tile, 2);
    EXPECT_EQ(CellAt(*layer, 0, 1).tile, 3);
    EXPECT_EQ(CellAt(*layer, 2, 1).tile, 5);
}

// Rounding down would differ from truncation left of or above the origin. At zoom 2 a cell covers
// 16 pixels: -5 / 16 becomes 0 rather than -1, and -17 / 16 becomes -1 rather than -2.
TEST(CellAtPoint, TruncatesTowardZero) {
    struct Case {
        const char* what;
        ViewGeometry view;
        float parallaxX, parallaxY;
        int pointX, pointY;
        int expectedX, expectedY;
    };
    // Each view lists scroll x and y, frame origin x and y, then zoom. For the centred origin,
    // (116 - 100) / 8 gives cell 2. For the fractional parallax, 3 * 0.5 = 1.5 pixels of scroll
    // must not be rounded up to 2, or point y 6 would land in cell 1 instead of 0.
    const Case cases[] = {
        {"origin", {0, 0, 0, 0, 2.0}, 1.0f, 1.0f, 0, 0, 0, 0},
        {"inside the first cell", {0, 0, 0, 0, 2.0}, 1.0f, 1.0f, 15, 15, 0, 0},
        {"next cell at 16 pixels", {0, 0, 0, 0, 2.0}, 1.0f, 1.0f, 16, 33, 1, 2},
        {"a few pixels left of and above the origin", {0, 0, 0, 0, 2.0}, 1.0f, 1.0f, -5, -15, 0, 0},
        {"a whole cell left of the origin", {0, 0, 0, 0, 2.0}, 1.0f, 1.0f, -16, -17, -1, -1},
        {"left of a centred frame origin", {0, 0, 100, 50, 1.0}, 1.0f, 1.0f, 97, 45, 0, 0},
        {"centred frame origin", {0, 0, 100, 50, 1.0}, 1.0f, 1.0f, 116, 66, 2, 2},
        {"scrolled", {64, 32, 0, 0, 1.0}, 1.0f, 1.0f, 0, 0, 8, 4},
        {"scrolled at half parallax", {64, 32, 0, 0, 1.0}, 0.5f, 0.5f, 0, 0, 4, 2},
        {"parallax 0 does not scroll", {640, 320, 0, 0, 1.0}, 0.0f, 0.0f, 9, 9, 1, 1},
        {"fractional parallax offset", {3, 3, 0, 0, 1.0}, 0.5f, 0.5f, 7, 6, 1, 0},
        // 10 x 0.3 is 2.99 pixels as the console holds the factor: 2.
        {"factor held in 16.16", {10, 10, 0, 0, 1.0}, 0.3f, 0.3f, 5, 6, 0, 1},
        {"zoom 3", {0, 0, 0, 0, 3.0}, 1.0f, 1.0f, 47, 48, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapLayer layer;
        layer.parallaxX = c.parallaxX;
        layer.parallaxY = c.parallaxY;
        // No case expects -99, so a coordinate that CellAtPoint failed to write would be noticed.
        CellCoord cell{-99, -99};
        ASSERT_TRUE(CellAtPoint(&layer, c.view, c.pointX, c.pointY, cell));
        EXPECT_EQ(cell.x, c.expectedX);
        EXPECT_EQ(cell.y, c.expectedY);
    }
}

TEST(CellAtPoint, WithoutALayerReturnsFalse) {
    CellCoord cell;
    // The return value is the only thing tested here; cell holds nothing to rely on after a false.
    EXPECT_FALSE(CellAtPoint(nullptr, ViewGeometry{}, 10, 10, cell));
}

} // namespace
} // namespace brixa::model
