#include "export/HardwareBudget.h"

#include "ReductionFixture.h"
#include "export/ExportMap.h"
#include "fakes/TestWorkspace.h"
#include "model/CellEditStep.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace brixa::exporting {
namespace {

using namespace fixture;
using model::CellEditGroup;
using model::LayerKind;
using model::MapLayer;
using model::TileCell;

using SavedCells = std::vector<CellEditGroup::SavedCell>;

struct Budget {
    model::MapProject project;
    model::TilesetRegistry registry;
    HardwareBudget budget{project, registry};

    // Writes cells of the layer as an edit does and tells the budget.
    void paint(MapLayer& layer, const std::vector<std::pair<uint32_t, TileCell>>& writes) {
        SavedCells before;
        std::set<uint32_t> saved;
        for (const auto& [index, value] : writes) {
            if (saved.insert(index).second)
                before.push_back({index, layer.cells[index]});
            layer.cells[index] = value;
        }
        budget.cellsChanged(layer, before);
    }
};

// A primary layer of tile 0 of tileset 2 in bank 0.
MapLayer& filledLayer(model::MapProject& project, int width, int height) {
    MapLayer& layer = addLayer(project, LayerKind::Primary, width, height);
    for (std::size_t i = 0; i < layer.cellCount(); ++i)
        layer.cells[i] = cell(2, 0);
    return layer;
}

// The budget's figures against a full reduction of the same map.
void expectSameAsTheReduction(const model::MapProject& project,
                              const model::TilesetRegistry& registry, const HardwareBudget& budget,
                              const char* step) {
    bool grouping = false;
    for (const MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        grouping = grouping || (layer->isGraphicsLayer() && layer->tileGroup2);
    const ExportReduction reduction = reduceMap(project, registry, grouping);
    ASSERT_EQ(budget.groupingUsed(), grouping) << step;
    ASSERT_EQ(budget.paletteCount(), reduction.paletteCount()) << step;
    ASSERT_EQ(budget.tileCount(1), reduction.tileCount(1)) << step;
    if (grouping) {
        ASSERT_EQ(budget.tileCount(2), reduction.tileCount(2)) << step;
    }
    ASSERT_EQ(budget.paletteErrorCount(), reduction.paletteErrorCount) << step;
    ASSERT_EQ(budget.tileErrorCount(), reduction.tileErrorCount) << step;
}

void expectSameAsTheReduction(const Budget& b, const char* step) {
    expectSameAsTheReduction(b.project, b.registry, b.budget, step);
}

TEST(HardwareBudget, ATileUsedFlippedFourWaysCountsOnce) {
    Budget b;
    model::Tileset& tiles = addTileset(b.registry, 2, 5, 1);
    const Pixels first = asymmetricPixels(3);
    setTile(tiles, 1, first);
    setTile(tiles, 2, mirrorPixels(first, true, false));
    setTile(tiles, 3, mirrorPixels(first, false, true));
    setTile(tiles, 4, mirrorPixels(first, true, true));
    MapLayer& layer = filledLayer(b.project, 4, 2);
    b.budget.recount();
    EXPECT_EQ(b.budget.tileCount(1), 1); // the blank tile 0 everywhere
    b.paint(layer, {{0, cell(2, 1)},
                    {1, cell(2, 2)},
                    {2, cell(2, 3, 0, model::kAttrHFlip)},
                    {3, cell(2, 4, 0, model::kAttrVFlip)},
                    {4, cell(2, 1, 0, model::kAttrHFlip | model::kAttrVFlip)},
                    {5, cell(2, 1)},
                    {6, cell(2, 4)},
                    {7, cell(2, 3)}});
    EXPECT_EQ(b.budget.tileCount(1), 1);
    expectSameAsTheReduction(b, "four ways");
    // A fifth, different tile is a second one; taking it away again leaves one.
    setTile(tiles, 0, asymmetricPixels(9));
    b.budget.projectChanged();
    b.paint(layer, {{7, cell(2, 0)}});
    EXPECT_EQ(b.budget.tileCount(1), 2);
    b.paint(layer, {{7, cell(2, 3)}});
    EXPECT_EQ(b.budget.tileCount(1), 1);
}

TEST(HardwareBudget, BanksAreComparedWithoutColourZero) {
    Budget b;
    model::Tileset& tiles = addTileset(b.registry, 2, 1, 1);
    fillBank(tiles, 0, 1);
    fillBank(tiles, 1, 1);
    fillBank(tiles, 2, 1);
    setColour(tiles, 1, 0, 200, 0, 0); // bank 1 differs from bank 0 in colour 0 only
    setColour(tiles, 2, 5, 200, 0, 0); // bank 2 differs in colour 5
    MapLayer& layer = filledLayer(b.project, 3, 1);
    b.budget.recount();
    EXPECT_EQ(b.budget.paletteCount(), 1);
    b.paint(layer, {{1, cell(2, 0, 1)}});
    EXPECT_EQ(b.budget.paletteCount(), 1);
    b.paint(layer, {{2, cell(2, 0, 2)}});
    EXPECT_EQ(b.budget.paletteCount(), 2);
    expectSameAsTheReduction(b, "three banks");
    b.paint(layer, {{2, cell(2, 0, 1)}});
    EXPECT_EQ(b.budget.paletteCount(), 1);
}

TEST(HardwareBudget, CellsOfMissingTilesetsAndTilesOutsideThemAreDataErrors) {
    Budget b;
    addTileset(b.registry, 2, 2, 1);
    MapLayer& layer = addLayer(b.project, LayerKind::Primary, 3, 1);
    addLayer(b.project, LayerKind::Collision, 3, 1).cells[0] = cell(9, 0);
    b.budget.recount();
    b.paint(layer, {{0, cell(9, 0)}, {1, cell(2, 2)}, {2, cell(2, uint16_t(-1))}});
    EXPECT_EQ(b.budget.paletteErrorCount(), 1);
    EXPECT_EQ(b.budget.tileErrorCount(), 3);
    expectSameAsTheReduction(b, "errors");
    b.project.unoptimised = true;
    b.budget.projectChanged();
    // Un-optimised: the first cell's tileset is missing, so no palettes at all.
    EXPECT_EQ(b.budget.paletteCount(), 0);
    EXPECT_EQ(b.budget.paletteErrorCount(), 0);
    b.paint(layer, {{0, cell(2, 1)}});
    EXPECT_EQ(b.budget.paletteCount(), 16);
    expectSameAsTheReduction(b, "un-optimised");
}

// A map made before any tile page has cells of no tileset at all: nothing to
// export yet, so no errors, until a page is there to have filled them from.
TEST(HardwareBudget, EmptyCellsAreDataErrorsOnlyOnceThereIsATilePage) {
    Budget b;
    addTileset(b.registry, 1, 2, 1).isCollisionTileset = true;
    MapLayer& layer = addLayer(b.project, LayerKind::Primary, 4, 2);
    addLayer(b.project, LayerKind::Secondary, 3, 1);
    b.budget.recount();
    EXPECT_EQ(b.budget.paletteErrorCount(), 0);
    EXPECT_EQ(b.budget.tileErrorCount(), 0);
    // A cell naming a page that is not there is an error even so.
    b.paint(layer, {{0, cell(5, 0)}});
    EXPECT_EQ(b.budget.paletteErrorCount(), 1);
    EXPECT_EQ(b.budget.tileErrorCount(), 1);

    addTileset(b.registry, 2, 2, 1);
    b.budget.projectChanged();
    EXPECT_EQ(b.budget.tileErrorCount(), 4 * 2 + 3);
    expectSameAsTheReduction(b, "a page opened");
}

// Every change of the map reaches the budget, so in a debug build an edit
// whose old value it never counted stops the program at once rather than
// leave the counts wrong.
TEST(HardwareBudgetDeathTest, AnEditOfAValueItNeverCountedStopsADebugBuild) {
    Budget b;
    addTileset(b.registry, 2, 2, 1);
    MapLayer& layer = addLayer(b.project, LayerKind::Primary, 2, 1);
    b.budget.recount();
    // A change it was not told of, then an edit whose old value it never counted.
    layer.cells[0] = cell(2, 1, 3);
    layer.cells[1] = cell(2, 1, 3);
    const SavedCells before{{1, cell(2, 1, 7)}};
    EXPECT_DEBUG_DEATH(b.budget.cellsChanged(layer, before), "not told");
}

// Thousands of random edits, undos, redos and structural changes on a map of
// several layers and tilesets, made through the undo history, which tells
// the budget as it tells every listener; the budget must equal a full
// reduction after each one.
class RandomEdits {
public:
    RandomEdits(bool unoptimised, bool grouping, unsigned seed) : random_(seed) {
        ws_.undo.SetUndoLimit(40);
        ws_.changes.addListener(&budget_);
        ws_.project.unoptimised = unoptimised;
        makeTileset(2, 4, 4);
        makeTileset(3, 4, 2);
        primary_ = &addLayer(ws_.project, LayerKind::Primary, 12, 8);
        addLayer(ws_.project, LayerKind::Entity, 12, 8);
        addLayer(ws_.project, LayerKind::Secondary, 10, 6);
        addLayer(ws_.project, LayerKind::Collision, 12, 8);
        addLayer(ws_.project, LayerKind::Secondary, 7, 9, grouping);
        grouping_ = grouping;
        ws_.changes.projectChanged();
    }
    ~RandomEdits() { ws_.changes.removeListener(&budget_); }

    void run(int steps) {
        for (int step = 0; step < steps; ++step) {
            const int choice = pick(100);
            const char* what = "edit";
            if (choice < 68) {
                edit();
            } else if (choice < 80) {
                what = "undo";
                if (ws_.undo.CanUndo())
                    ws_.undo.Undo();
            } else if (choice < 90) {
                what = "redo";
                if (ws_.undo.CanRedo())
                    ws_.undo.Redo();
            } else {
                what = "structure";
                changeStructure();
            }
            expectSameAsTheReduction(ws_.project, ws_.registry, budget_, what);
            if (::testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "at step " << step;
                return;
            }
        }
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // Tiles from a small pool of pictures and their mirror images, so that
    // tiles repeat within and across tilesets; banks repeat the same way.
    void makeTileset(int id, int across, int down) {
        model::Tileset& tiles = addTileset(ws_.registry, id, across, down);
        for (int t = 0; t < across * down; ++t)
            setTile(tiles, t, randomPicture());
        for (int bank = 0; bank < 16; ++bank)
            fillBank(tiles, bank, pick(4));
        setColour(tiles, pick(16), 0, 1, 2, 3);
    }

    Pixels randomPicture() {
        const Pixels picture = asymmetricPixels(pick(5));
        return mirrorPixels(picture, pick(2) == 1, pick(2) == 1);
    }

    TileCell randomCell() {
        const int tilesets[] = {2, 2, 3, 9};
        const int tileset = tilesets[pick(4)];
        // Tileset 3 has 8 tiles, so some of these lie outside it.
        const int tile = pick(20) == 0 ? 0xFFFF : pick(18);
        return cell(tileset, tile, pick(20) == 0 ? 0x35 : pick(5), uint8_t(pick(4)));
    }

    MapLayer* randomLayer() {
        MapLayer* layer = ws_.project.firstLayer;
        for (int i = pick(ws_.project.layerCount()); i > 0; --i)
            layer = layer->next;
        return layer;
    }

    // A stroke of a few cells or a fill of the whole layer, as the tools record them.
    void edit() {
        MapLayer* layer = randomLayer();
        if (!layer->cells)
            return;
        const bool fill = pick(4) == 0;
        const int writes = fill ? int(layer->cellCount()) : 1 + pick(12);
        const TileCell filler = randomCell();
        model::CellEditStep step(ws_.undo, *layer);
        for (int i = 0; i < writes; ++i) {
            const int index = fill ? i : pick(int(layer->cellCount()));
            step.write(index % layer->width, index / layer->width, fill ? filler : randomCell());
        }
    }

    void changeStructure() {
        switch (pick(4)) {
        case 0: { // a tile of a tileset drawn anew
            model::Tileset& tiles = *ws_.registry.find(2 + pick(2));
            setTile(tiles, pick(tiles.tileCount), randomPicture());
            ws_.changes.projectChanged();
            break;
        }
        case 1: // a bank's colours changed
            fillBank(*ws_.registry.find(2 + pick(2)), pick(5), pick(4));
            ws_.changes.projectChanged();
            break;
        case 2: { // the top layer moved to the bottom, as an undoable step
            MapLayer* top = ws_.project.lastLayer();
            MapLayer* below = top->prev;
            ws_.project.PushFront(ws_.project.UnlinkLayer(top));
            ws_.undo.RecordLayerMoved(top, below);
            break;
        }
        case 3: // a layer into the other tile group and back
            if (grouping_) {
                MapLayer* layer = randomLayer();
                if (layer != primary_ && layer->isGraphicsLayer())
                    layer->tileGroup2 = layer->tileGroup2 ? 0 : 1;
            }
            ws_.changes.projectChanged();
            break;
        }
    }

    testing::TestWorkspace t_;
    model::Workspace& ws_ = t_.workspace;
    HardwareBudget budget_{ws_.project, ws_.registry};
    std::mt19937 random_;
    MapLayer* primary_ = nullptr;
    bool grouping_ = false;
};

TEST(HardwareBudget, EqualsTheReductionAfterEveryRandomEditUndoAndRedo) {
    struct Case {
        const char* mode;
        bool unoptimised;
        bool grouping;
    };
    for (const Case& c : {Case{"optimised", false, false}, Case{"grouped", false, true},
                          Case{"un-optimised", true, false}}) {
        SCOPED_TRACE(c.mode);
        RandomEdits edits(c.unoptimised, c.grouping, 20261225u);
        edits.run(3000);
    }
}

} // namespace
} // namespace brixa::exporting

namespace brixa::exporting {
namespace {

// Each background kind counts its own tiles: a 256-colour tile differs with
// its bank, and an affine layer, which cannot flip, keeps a tile and its
// mirror apart. Flipped cells and the banks of 256-colour layers are counted
// for the plan, and a paint and its undo move every figure back and forth.
TEST(HardwareBudget, EachBackgroundKindCountsItsOwnTiles) {
    using model::BackgroundKind;
    Budget b;
    model::Tileset& tiles = addTileset(b.registry, 2, 3, 1);
    const Pixels first = asymmetricPixels(5);
    setTile(tiles, 1, first);
    setTile(tiles, 2, mirrorPixels(first, true, false));
    fillBank(tiles, 1, 3);
    MapLayer& regular = filledLayer(b.project, 4, 1);
    MapLayer& deep = filledLayer(b.project, 4, 1);
    MapLayer& affine = filledLayer(b.project, 4, 1);
    deep.background = BackgroundKind::Regular8;
    affine.background = BackgroundKind::Affine;
    b.budget.recount();
    const auto counts = [&b] {
        return std::vector<int>{b.budget.tileCount(BackgroundKind::Regular4, 1),
                                b.budget.tileCount(BackgroundKind::Regular8, 1),
                                b.budget.tileCount(BackgroundKind::Affine, 1),
                                b.budget.paletteCount(), b.budget.deepPaletteCount()};
    };
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1, 1})); // tile 0 of bank 0 everywhere

    const std::vector<std::pair<uint32_t, TileCell>> strokes = {
        {0, cell(2, 1)},
        {1, cell(2, 2)},
        {2, cell(2, 1, 1)},
        {3, cell(2, 1, 0, model::kAttrHFlip)}};
    b.paint(regular, strokes);
    b.paint(deep, strokes);
    b.paint(affine, strokes);
    // 16 colours: tile 1 in any bank and its mirror are one tile. 256 colours:
    // bank 1 makes another tile. Affine: the mirror is one more.
    EXPECT_EQ(counts(), (std::vector<int>{1, 2, 3, 2, 2}));
    EXPECT_EQ(b.budget.flippedCells(affine), 1);
    EXPECT_EQ(b.budget.flippedCells(regular), 1);

    b.paint(affine, {{1, cell(2, 1)}, {3, cell(2, 1)}});
    b.paint(deep, {{2, cell(2, 1)}});
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 2, 2, 2}));
    EXPECT_EQ(b.budget.flippedCells(affine), 0);
    b.paint(affine, {{2, cell(2, 1)}});
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 2, 1}));
    b.budget.recount(); // a fresh count finds the same
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 2, 1}));
}

} // namespace
} // namespace brixa::exporting
