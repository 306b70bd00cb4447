/*
 * Tests how usage counts become a verdict, a report and marks on the cells that do not fit. A test
 * builds layers and tilesets, lets the budget count them, and hands the budget on to
 * MakeBudgetReport, or to JudgeBudget and then OverBudgetCells. The counts must be brought up to
 * date after the cells change and before anything is judged. The marks depend on the order in
 * which the export meets palettes and tiles, so the order of layers and cells matters in the
 * setups.
 */
#include "export/BudgetReport.h"

#include "ReductionFixture.h"
#include "export/OverBudgetCells.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using namespace fixture;
using model::LayerKind;
using model::MapLayer;

// The budget is built from the two members above it, and members are initialised in the order of
// their declaration, so it must stay last.
struct Map {
    model::MapProject project;
    model::TilesetRegistry registry;
    HardwareBudget budget{project, registry};
};

// A tileset of `tiles` different tiles and 16 different banks.
model::Tileset& distinctTiles(model::TilesetRegistry& registry, int tiles) {
    // The tileset gets number 2, the one the cells in these tests name.
    model::Tileset& tileset = addTileset(registry, 2, tiles, 1);
    for (int t = 0; t < tiles; ++t)
        setTile(tileset, t, asymmetricPixels(t % 15));
    // asymmetricPixels is asked for 15 patterns, so later tiles reuse one and clear a pixel whose
    // index grows with each round of 15: tile 31 is pattern 1 with pixel 2 cleared.
    for (int t = 15; t < tiles; ++t) {
        Pixels pixels = asymmetricPixels(t % 15);
        pixels[std::size_t(t / 15)] = 0; // no longer any orientation of another tile
        setTile(tileset, t, pixels);
    }
    for (int bank = 0; bank < 16; ++bank)
        fillBank(tileset, bank, bank);
    return tileset;
}

// Returns null when the report has no such row, which the tests use to prove a row absent. The
// pointer leads into the report, so the report must outlive it.
const BudgetRow* row(const BudgetReport& report, const std::string& name) {
    for (const BudgetRow& r : report.rows)
        if (r.name == name)
            return &r;
    return nullptr;
}

TEST(BudgetReport, OffsetsPushAThirtyTileMapOverTheTileLimit) {
    Map m;
    distinctTiles(m.registry, 30);
    MapLayer& layer = addLayer(m.project, LayerKind::Primary, 40, 20);
    layer.setName("Ground");
    // Thirty tiles and three banks (0 to 2). The bank offset of 2 below makes that 5 palettes, and
    // the tile offset of 1000 makes 1030 tiles, 6 above 1024.
    for (int i = 0; i < 30; ++i)
        layer.cells[std::size_t(i)] = cell(2, i, i % 3);
    m.budget.recount();
    ASSERT_EQ(m.budget.tileCount(1), 30);

    ExportOptions options;
    options.paletteBankOffset = 2;
    options.tileIndexOffset = 1000;
    options.saturationDelta = 50;
    options.luminanceDelta = -20;
    const BudgetReport report = MakeBudgetReport(m.budget, m.project, ExportDefinition{}, options);
    EXPECT_FALSE(report.verdict.withinBudget());
    EXPECT_EQ(report.verdict.overText(),
              "Unique tiles: 1030 of 1024 with tile offset 1000, over by 6");
    EXPECT_EQ(report.verdict.statusText(), "Tiles 1030/1024  Palettes 5/16");
    struct Expected {
        const char* name;
        const char* text;
        bool warning;
    };
    // Tile memory counts the offset too: 1030 x 32 = 32960 bytes, just over two blocks of 16384,
    // so three are taken. The layer's 40 x 20 cells take 2 bytes each, 1600 in total, and fit a 64
    // x 32 background.
    for (const Expected& e :
         {Expected{"Unique tiles", "1030 of 1024 with tile offset 1000, over by 6", true},
          Expected{"Unique palettes", "5 of 16 with bank offset 2", false},
          Expected{"Tile memory", "32960 bytes in 3 of 4 character blocks of 16 KiB", false},
          Expected{"Export settings",
                   "bank offset 2, tile offset 1000, saturation +50%, luminance -20%", false},
          Expected{"Layer \"Ground\"", "1600 bytes of screen entries; a 64 x 32 background",
                   false}}) {
        const BudgetRow* r = row(report, e.name);
        ASSERT_NE(r, nullptr) << e.name;
        EXPECT_EQ(r->text, e.text) << e.name;
        EXPECT_EQ(r->warning, e.warning) << e.name;
    }
    // This row appears when the export itself would have a problem; offsets alone do not cause
    // one.
    EXPECT_EQ(row(report, "Export"), nullptr);

    // Without the offsets it fits.
    EXPECT_TRUE(MakeBudgetReport(m.budget, m.project, ExportDefinition{}, ExportOptions{})
                    .verdict.withinBudget());
}

// A 16-colour layer beside an affine one: each kind's tiles against its own
// limit, the colours of the one 256-colour palette, the banks they leave,
// tile memory at 64 bytes a 256-colour tile, and the affine map's 1-byte entries.
TEST(BudgetReport, AMixOfKindsIsJudgedKindByKind) {
    Map m;
    distinctTiles(m.registry, 300);
    MapLayer& regular = addLayer(m.project, LayerKind::Primary, 32, 32);
    regular.setName("Land");
    MapLayer& affine = addLayer(m.project, LayerKind::Secondary, 32, 32);
    affine.setName("Sea");
    affine.background = model::BackgroundKind::Affine;
    // The regular layer uses 10 tiles. The affine one uses 300, which is 44 too many for its 8-bit
    // entries, and banks 0 to 2, which gives 3 x 16 = 48 colours.
    for (int i = 0; i < 300; ++i) {
        regular.cells[std::size_t(i)] = cell(2, i % 10);
        affine.cells[std::size_t(i)] = cell(2, i, i % 3);
    }
    m.budget.recount();

    const BudgetReport report = MakeBudgetReport(m.budget, m.project, ExportDefinition{}, {});
    EXPECT_FALSE(report.verdict.withinBudget());
    EXPECT_EQ(report.verdict.overText(), "Unique affine tiles: 300 of 256, over by 44");
    ASSERT_NE(row(report, "Unique affine tiles"), nullptr);
    EXPECT_TRUE(row(report, "Unique affine tiles")->warning);
    ASSERT_NE(row(report, "256-colour palette colours"), nullptr);
    EXPECT_EQ(row(report, "256-colour palette colours")->text, "48 of 256");
    ASSERT_NE(row(report, "Palette mix"), nullptr);
    EXPECT_EQ(row(report, "Palette mix")->text,
              "256-colour layers fill 3 of the 16 banks (48 colours); 13 banks are left for "
              "16-colour layers");
    EXPECT_EQ(row(report, "Unique 256-colour tiles"), nullptr); // no regular 256-colour layer
    ASSERT_NE(row(report, "Tile memory"), nullptr);
    EXPECT_EQ(row(report, "Tile memory")->text,
              "19520 bytes in 2 of 4 character blocks of 16 KiB"); // 10 x 32 + 300 x 64
    ASSERT_NE(row(report, "Layer \"Sea\""), nullptr);
    EXPECT_EQ(row(report, "Layer \"Sea\"")->text,
              "1024 bytes of affine map entries; an affine 32 x 32 background");
}

TEST(BudgetReport, BackgroundSizes) {
    struct Case {
        int width;
        int height;
        const char* text;
    };
    // A side of up to 32 tiles takes 32 and one of up to 64 takes 64, so a height of 33 already
    // needs 64. Width 65 fits no background, however small the height is.
    for (const Case& c :
         {Case{1, 1, "a 32 x 32 background"}, Case{32, 33, "a 32 x 64 background"},
          Case{64, 64, "a 64 x 64 background"},
          Case{65, 10,
               "larger than one background (65 x 10 tiles): the game must stream it "
               "into a 64 x 64 background as it scrolls"}})
        EXPECT_EQ(BackgroundSizeText(c.width, c.height), c.text) << c.width << "x" << c.height;
}

TEST(BudgetReport, ClashingArrayNamesAndDataErrorsAreWarnings) {
    Map m;
    distinctTiles(m.registry, 2);
    for (const char* name : {"A", "B"}) {
        MapLayer& layer = addLayer(m.project, LayerKind::Secondary, 2, 1);
        layer.setName(name);
        layer.cells[0] = layer.cells[1] = cell(2, 1);
    }
    // No tileset has number 7 here, so this cell is the one data error the report must count.
    m.project.firstLayer->cells[0] = cell(7, 0);
    m.budget.recount();
    // The built-in definition gives each layer's array a name of its own.
    EXPECT_EQ(row(MakeBudgetReport(m.budget, m.project, ExportDefinition{}, {}), "Export"),
              nullptr);
    // Without %layerName% in the format, both layers would produce an array called bgMap.
    ExportDefinition written;
    written.file(DataKind::Map).format = "const u16 bgMap[%arraySize%] = {%data%};";
    const BudgetReport report = MakeBudgetReport(m.budget, m.project, written, {});
    // The warnings below concern the exported source and the map data; they leave the hardware
    // verdict untouched.
    EXPECT_TRUE(report.verdict.withinBudget());
    ASSERT_NE(row(report, "Export"), nullptr);
    EXPECT_TRUE(row(report, "Export")->warning);
    EXPECT_TRUE(
        row(report, "Export")
            ->text.starts_with(
                "The map layers \"A\" and \"B\" would both be exported as the array \"bgMap\""));
    ASSERT_NE(row(report, "Data errors"), nullptr);
    EXPECT_EQ(row(report, "Data errors")->text,
              "1 cells name a tileset or tile that does not exist");
}

// Seventeen banks in use: the cells of the bank that comes seventeenth in the
// export's order are the ones marked, and the first of them is found.
TEST(OverBudgetCells, MarksTheCellsPastTheLimitInTheExportsOrder) {
    Map m;
    model::Tileset& tiles = distinctTiles(m.registry, 2);
    addTileset(m.registry, 3, 1, 1);
    // Colours from 40 up keep these banks different from those of tileset 2, which are filled from
    // 0 to 15. An equal bank would be counted once and the total would stay at 16.
    for (int bank = 0; bank < 16; ++bank)
        fillBank(*m.registry.find(3), bank, 40 + bank);
    (void)tiles;
    MapLayer& bottom = addLayer(m.project, LayerKind::Primary, 4, 4);
    MapLayer& top = addLayer(m.project, LayerKind::Secondary, 4, 4);
    // The bottom layer uses up all sixteen palettes, one per cell, so whatever new palette the top
    // layer brings is the seventeenth.
    for (int i = 0; i < 16; ++i)
        bottom.cells[std::size_t(i)] = cell(2, 0, i);
    top.cells[5] = cell(3, 0, 0); // the seventeenth palette
    top.cells[9] = cell(3, 0, 0);
    // The remaining cells use bank 0 of tileset 2, which the bottom layer has already brought in,
    // so they add no palette.
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15})
        top.cells[std::size_t(i)] = cell(2, 1, 0);
    m.budget.recount();
    ASSERT_EQ(m.budget.paletteCount(), 17);

    OverBudgetCells over;
    const BudgetVerdict verdict = JudgeBudget(m.budget, {});
    over.update(m.budget, m.project, m.registry, verdict);
    ASSERT_TRUE(over.any());
    EXPECT_TRUE(over.marked(top, top.cells[5]));
    EXPECT_FALSE(over.marked(top, top.cells[4]));
    EXPECT_FALSE(over.marked(bottom, bottom.cells[15]));
    const auto first = over.first(m.project);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->layer, &top);
    // Cell 5 of a layer 4 cells wide: 5 % 4 = 1 and 5 / 4 = 1.
    EXPECT_EQ(first->x, 1);
    EXPECT_EQ(first->y, 1);

    // A bank offset of 1 makes room for 15: bank 15 of the bottom layer is out too.
    over.update(m.budget, m.project, m.registry, JudgeBudget(m.budget, {1, 0}));
    // With one bank taken by the offset, the sixteenth palette in order no longer fits, while bank
    // 14, the fifteenth, still does.
    EXPECT_TRUE(over.marked(bottom, bottom.cells[15]));
    EXPECT_FALSE(over.marked(bottom, bottom.cells[14]));

    // Back within the limit: nothing marked.
    std::vector<model::CellEditGroup::SavedCell> before{{5, top.cells[5]}, {9, top.cells[9]}};
    top.cells[5] = cell(2, 1, 0);
    top.cells[9] = cell(2, 1, 0);
    // The budget is given the old cells while the layer already holds the new ones, so the old
    // values must be saved before the edit and this call must follow it. It takes the place of a
    // full recount.
    m.budget.cellsChanged(top, before);
    // The marks belong to the counts and verdict of the last update, so they are worked out again
    // after the edit.
    over.update(m.budget, m.project, m.registry, JudgeBudget(m.budget, {}));
    EXPECT_FALSE(over.any());
    EXPECT_FALSE(over.first(m.project).has_value());
}

// Thirty different tiles with a tile offset of 1000: room for 24, so the
// cells of the last six tiles in the export's order are marked, in either group.
TEST(OverBudgetCells, MarksTheTilesPastTheRoomTheTileOffsetLeaves) {
    Map m;
    distinctTiles(m.registry, 30);
    MapLayer& layer = addLayer(m.project, LayerKind::Primary, 30, 1);
    MapLayer& grouped = addLayer(m.project, LayerKind::Secondary, 3, 1, true);
    // The tiles are used backwards, so cell 24 shows tile 5. That tells the export's order, which
    // follows the cells, from the tileset's own order: 1024 - 1000 leaves room for cells 0 to 23.
    for (int i = 0; i < 30; ++i)
        layer.cells[std::size_t(i)] = cell(2, 29 - i);
    // Tiles 0 to 2 are past the limit in the other layer, at its cells 29 to 27, yet must stay
    // unmarked here.
    for (int i = 0; i < 3; ++i)
        grouped.cells[std::size_t(i)] = cell(2, i);
    m.budget.recount();
    OverBudgetCells over;
    over.update(m.budget, m.project, m.registry, JudgeBudget(m.budget, {0, 1000}));
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(over.marked(layer, layer.cells[std::size_t(i)]), i >= 24) << i;
    // Group 2 has its own numbers and room (768): nothing of it is past.
    EXPECT_FALSE(over.marked(grouped, grouped.cells[0]));
    const auto first = over.first(m.project);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->x, 24);
}

} // namespace
} // namespace brixa::exporting
