/*
 * Checks the reduction on small hand-built maps: what is merged, how it is numbered, what counts
 * as an error and which screen entry results. A test fills the registry and the project first,
 * then calls reduce, and reads the numbers from the returned ExportReduction or passes a cell
 * through entryOf. Numbers follow first use, so the order of the cells in a layer is part of each
 * expectation. Screen entries hold the tile number in bits 0-9, the horizontal and vertical flips
 * in bits 10 and 11, and the palette in bits 12-15.
 */
#include "ReductionFixture.h"
#include "export/ExportMap.h"
#include "export/ScreenEntryEncoder.h"
#include "export/TileReduction.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using namespace fixture;
using model::LayerKind;

// GoogleTest builds a new fixture for each test, so every test starts with an empty project and
// registry.
struct ReductionTest : ::testing::Test {
    model::MapProject project;
    model::TilesetRegistry registry;

    ExportReduction reduce(bool withGroup2 = false) {
        return reduceMap(project, registry, withGroup2);
    }

    // The cell's screen entry; 0xDEAD when the cell cannot be exported.
    uint16_t entryOf(const ExportReduction& reduction, const model::TileCell& cell, int group = 1,
                     int paletteBankOffset = 0, int tileIndexOffset = 0) const {
        // None of the entries expected in these tests equals 0xDEAD, so a failed encode cannot
        // pass for a correct one.
        uint16_t entry = 0;
        return ScreenEntryEncoder(reduction, registry, group, paletteBankOffset, tileIndexOffset)
                       .encode(cell, entry)
                   ? entry
                   : uint16_t(0xDEAD);
    }
};

TEST_F(ReductionTest, MirroredTilesReduceToTheFirstOfTheirPairWithTheirFlip) {
    model::Tileset& tiles = addTileset(registry, 1, 8, 1);
    const Pixels a = asymmetricPixels(0);
    Pixels symmetric{};
    // Each row reads the same both ways, for example 1 2 3 4 4 3 2 1 in row 0, while the rows
    // differ from top to bottom. The largest value is 11, so nothing is lost when only the low
    // nibble is kept.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            symmetric[std::size_t(y * 8 + x)] = uint8_t(1 + y + (x < 4 ? x : 7 - x));
    setTile(tiles, 0, a);
    setTile(tiles, 1, mirrorPixels(a, true, false));
    setTile(tiles, 2, mirrorPixels(a, false, true));
    setTile(tiles, 3, mirrorPixels(a, true, true));
    setTile(tiles, 4, symmetric);
    // Mirroring leaves these pixels unchanged, so tile 5 must match tile 4 with flip 0 and not
    // flip 1.
    setTile(tiles, 5, mirrorPixels(symmetric, true, false));
    model::MapLayer& layer = addLayer(project, LayerKind::Primary, 6, 1);
    for (int i = 0; i < 6; ++i)
        layer.cells[i] = cell(1, i);

    const ExportReduction reduction = reduce();
    ASSERT_EQ(reduction.tileCount(1), 2);
    // Each pair is the unique tile number and the flip. With palette 0, the entry is the flip
    // shifted left by 10 plus the number, so flip 3 of tile 0 gives 0x0C00.
    const TileMatch expected[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 0}};
    const uint16_t entries[] = {0x0000, 0x0400, 0x0800, 0x0C00, 0x0001, 0x0001};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reduction.group(1).tileMatch.at(makeTileKey(1, i)), expected[i]);
        EXPECT_EQ(entryOf(reduction, layer.cells[i], 1), entries[i]);
    }
}

TEST_F(ReductionTest, TileFirstUsedFlippedStoresTheUnflippedPixels) {
    model::Tileset& tiles = addTileset(registry, 3, 2, 1);
    const Pixels a = asymmetricPixels(4);
    setTile(tiles, 0, a);
    setTile(tiles, 1, mirrorPixels(a, true, false));
    model::MapLayer& layer = addLayer(project, LayerKind::Primary, 2, 1);
    // The flips belong to the cell and must not reach the stored tile, which has to equal tile 1
    // as drawn.
    layer.cells[0] = cell(3, 1, 0, model::kAttrHFlip | model::kAttrVFlip);
    layer.cells[1] = cell(3, 0, 0, model::kAttrVFlip);

    const ExportReduction reduction = reduce();
    ASSERT_EQ(reduction.tileCount(1), 1);
    UniqueTile stored;
    ASSERT_TRUE(makeUniqueTile(tiles, 1, stored));
    EXPECT_EQ(reduction.group(1).uniqueTiles[0], stored);
    // The first cell keeps its own flip bits; the second is the stored tile
    // mirrored, so its horizontal bit comes from the match.
    EXPECT_EQ(entryOf(reduction, layer.cells[0], 1), 0x0C00);
    // Match flip 1 and the cell's own vertical flip 2 make 3. Both cells show the same picture, so
    // they end up with the same entry.
    EXPECT_EQ(entryOf(reduction, layer.cells[1], 1), 0x0C00);
}

TEST_F(ReductionTest, UniqueTileRowsUseTheLowNibbleInGbaOrder) {
    model::Tileset& tiles = addTileset(registry, 1, 1, 1);
    Pixels pixels{};
    for (int x = 0; x < 8; ++x)
        pixels[std::size_t(x)] = uint8_t(0x30 + x + 1); // bank 3 drawn, indices 1..8
    // The last pixel of the tile is the rightmost of row 7, so its low nibble F fills the top of
    // rows[7] and the bottom of mirrored[7].
    pixels[63] = 0xFF;
    setTile(tiles, 0, pixels);
    UniqueTile tile;
    ASSERT_TRUE(makeUniqueTile(tiles, 0, tile));
    EXPECT_EQ(tile.rows[0], 0x87654321u);
    EXPECT_EQ(tile.mirrored[0], 0x12345678u);
    EXPECT_EQ(tile.rows[7], 0xF0000000u);
    EXPECT_EQ(tile.mirrored[7], 0x0000000Fu);
    // Pixels 1 to 8 add up to 36 and the last one adds 15; the bank nibbles 3 and F add nothing.
    EXPECT_EQ(tile.checksum, 36u + 15u);
    // A tileset of 8x8 pixels has only tile 0, so both 1 and -1 are out of range.
    EXPECT_FALSE(makeUniqueTile(tiles, 1, tile));
    EXPECT_FALSE(makeUniqueTile(tiles, -1, tile));
}

TEST_F(ReductionTest, BanksWithTheSameVisibleColoursReduceToOnePalette) {
    model::Tileset& first = addTileset(registry, 1, 1, 1);
    model::Tileset& second = addTileset(registry, 2, 1, 1);
    fillBank(first, 0, 5);
    fillBank(first, 1, 5);
    setColour(first, 1, 0, 255, 0, 255); // only the transparent colour differs
    fillBank(first, 2, 6);
    fillBank(second, 7, 6); // another tileset, same colours as bank 2
    fillBank(second, 8, 9);
    model::MapLayer& layer = addLayer(project, LayerKind::Primary, 6, 1);
    // Cell order sets the numbers: bank 2 comes first and gets 0, bank 0 gets 1 and bank 1 shares
    // it, bank 7 of the second tileset shares 0, and bank 8 gets 2.
    layer.cells[0] = cell(1, 0, 2);
    layer.cells[1] = cell(1, 0, 0);
    layer.cells[2] = cell(1, 0, 1);
    layer.cells[3] = cell(2, 0, 7);
    layer.cells[4] = cell(2, 0, 8);
    layer.cells[5] = cell(1, 0, 2);

    const ExportReduction reduction = reduce();
    EXPECT_EQ(reduction.uniquePalettes,
              (std::vector<PaletteKey>{makePaletteKey(1, 2), makePaletteKey(1, 0),
                                       makePaletteKey(2, 8)}));
    EXPECT_EQ(reduction.paletteNumberOf(makePaletteKey(1, 0)), 1);
    EXPECT_EQ(reduction.paletteNumberOf(makePaletteKey(1, 1)), 1);
    EXPECT_EQ(reduction.paletteNumberOf(makePaletteKey(2, 7)), 0);
    EXPECT_EQ(reduction.paletteNumberOf(makePaletteKey(2, 8)), 2);
    // Six cells use five different banks. Each bank has its own entry here, even where two share a
    // number.
    EXPECT_EQ(reduction.paletteNumber.size(), 5u);
    // Palette number 2 plus bank offset 3 gives 5 in the top four bits.
    EXPECT_EQ(entryOf(reduction, layer.cells[4], 1, 3, 0), 0x5000);
    EXPECT_EQ(reduction.paletteErrorCount, 0);
}

TEST_F(ReductionTest, UnoptimisedPalettesAreTheSixteenBanksOfOneTileset) {
    addTileset(registry, 4, 2, 1);
    addTileset(registry, 5, 2, 1);
    project.unoptimised = true;
    // A collision layer naming tileset 5 is added before the primary layer. It must be passed over
    // when the tileset is chosen, or the keys below would belong to tileset 5.
    addLayer(project, LayerKind::Collision, 2, 1).cells[0] = cell(5, 0, 9);
    model::MapLayer& layer = addLayer(project, LayerKind::Primary, 2, 1);
    layer.cells[0] = cell(4, 0, 3);
    layer.cells[1] = cell(4, 1, 3);

    const ExportReduction reduction = reduce();
    ASSERT_EQ(reduction.paletteCount(), 16);
    for (int bank = 0; bank < 16; ++bank) {
        // All sixteen banks are black and would merge into one palette in optimised mode; here
        // each keeps its own number.
        EXPECT_EQ(reduction.uniquePalettes[std::size_t(bank)], makePaletteKey(4, bank));
        EXPECT_EQ(reduction.paletteNumberOf(makePaletteKey(4, bank)), bank);
    }
    // Tiles are reduced as in optimised mode: both blank tiles are one.
    EXPECT_EQ(reduction.tileCount(1), 1);
    EXPECT_EQ(entryOf(reduction, layer.cells[1], 1), 0x3000);
}

TEST_F(ReductionTest, UnoptimisedWithoutTheFirstCellsTilesetHasNoPalettesAndNoErrors) {
    addTileset(registry, 4, 1, 1);
    project.unoptimised = true;
    model::MapLayer& layer = addLayer(project, LayerKind::Primary, 2, 1);
    layer.cells[0] = cell(9, 0);
    layer.cells[1] = cell(4, 0);
    const ExportReduction reduction = reduce();
    // Only the first cell decides, so there are no palettes even though the second cell names a
    // tileset that exists.
    EXPECT_EQ(reduction.paletteCount(), 0);
    EXPECT_EQ(reduction.paletteErrorCount, 0);
    // The tile pass does not depend on the palette result: it counts cell 0 as an error and still
    // stores the blank tile of cell 1.
    EXPECT_EQ(reduction.tileErrorCount, 1);
    EXPECT_EQ(reduction.tileCount(1), 1);
}

TEST_F(ReductionTest, MissingTilesetsAndTilesAreCountedNotReduced) {
    model::Tileset& tiles = addTileset(registry, 1, 2, 1);
    setTile(tiles, 1, asymmetricPixels(2));
    model::MapLayer& layer = addLayer(project, LayerKind::Primary, 7, 1);
    layer.cells[0] = cell(9, 0);      // no tileset 9
    layer.cells[1] = cell(9, 0);      // counted again
    layer.cells[2] = cell(200, 0);    // reads as -56
    layer.cells[3] = cell(1, 2);      // past the last tile
    layer.cells[4] = cell(1, 0xFFFF); // -1
    layer.cells[5] = cell(1, 1);
    layer.cells[6] = cell(1, 2);
    // Collision and entity layers take no part, even with missing tilesets.
    addLayer(project, LayerKind::Collision, 2, 1).cells[0] = cell(77, 5);
    addLayer(project, LayerKind::Entity, 2, 1);

    const ExportReduction reduction = reduce();
    // Cells 0, 1 and 2 lack a tileset. Cells 3, 4 and 6 have a bad tile but a valid tileset, so
    // their palette still counts as used.
    EXPECT_EQ(reduction.paletteErrorCount, 3);
    // Every cell but cell 5 fails here: three for the tileset and three for the tile index, with
    // the repeated bad tile counted twice.
    EXPECT_EQ(reduction.tileErrorCount, 6);
    EXPECT_EQ(reduction.tileCount(1), 1);
    EXPECT_EQ(reduction.group(1).tileMatch.size(), 1u);
    EXPECT_EQ(reduction.paletteCount(), 1);
    for (const int unusable : {0, 2, 3, 4})
        EXPECT_EQ(entryOf(reduction, layer.cells[std::size_t(unusable)]), 0xDEAD) << unusable;
    EXPECT_EQ(entryOf(reduction, layer.cells[5]), 0x0000);
}

TEST_F(ReductionTest, EachTileGroupHasItsOwnNumbering) {
    model::Tileset& tiles = addTileset(registry, 2, 3, 1);
    setTile(tiles, 0, asymmetricPixels(0));
    setTile(tiles, 1, asymmetricPixels(1));
    // Tile 2 is a mirror image of tile 1, which group 1 uses. Group 2 must still store it as its
    // own tile 0, because matching never crosses groups.
    setTile(tiles, 2, mirrorPixels(asymmetricPixels(1), false, true));
    model::MapLayer& group1 = addLayer(project, LayerKind::Primary, 2, 1);
    group1.cells[0] = cell(2, 0);
    group1.cells[1] = cell(2, 1);
    model::MapLayer& group2 = addLayer(project, LayerKind::Secondary, 2, 1, true);
    group2.cells[0] = cell(2, 2);
    group2.cells[1] = cell(2, 0);

    // Without grouping the second layer's tiles are left out altogether, not moved into group 1.
    const ExportReduction withoutGroup2 = reduce(false);
    EXPECT_EQ(withoutGroup2.tileCount(1), 2);
    EXPECT_EQ(withoutGroup2.tileCount(2), 0);

    const ExportReduction reduction = reduce(true);
    EXPECT_TRUE(reduction.groupingUsed);
    EXPECT_EQ(reduction.tileCount(1), 2);
    EXPECT_EQ(reduction.tileCount(2), 2);
    EXPECT_EQ(reduction.tileNumber(2, makeTileKey(2, 2)), 0);
    EXPECT_EQ(reduction.tileNumber(2, makeTileKey(2, 0)), 1);
    EXPECT_EQ(reduction.tileNumber(1, makeTileKey(2, 1)), 1);
    // Tile 0 of the tileset is number 1 in group 2 but 0 in group 1, so an entry is only right
    // when encoded with its own layer's group.
    EXPECT_EQ(entryOf(reduction, group2.cells[1], 2), 0x0001);
    EXPECT_EQ(entryOf(reduction, group1.cells[0], 1), 0x0000);
}

TEST_F(ReductionTest, ScreenEntriesWrapTheirOffsetFields) {
    model::Tileset& tiles = addTileset(registry, 1, 4, 1);
    // Four distinct tiles and four distinct banks, used in order, make cell i reduce to tile i and
    // palette i. The cases below can then be worked out by hand.
    for (int i = 0; i < 4; ++i) {
        setTile(tiles, i, asymmetricPixels(i));
        fillBank(tiles, i, i);
    }
    model::MapLayer& layer = addLayer(project, LayerKind::Primary, 4, 1);
    for (int i = 0; i < 4; ++i)
        layer.cells[i] = cell(1, i, i, i == 3 ? model::kAttrVFlip : 0);
    const ExportReduction reduction = reduce();
    // The palette wraps at 16 and the tile number at 1024, and neither may carry into the flip
    // bits. Cell 3 with offsets 13 and 1021 wraps both to 0 and keeps only its vertical flip,
    // 0x0800; cell 2 with 5 and 100 gives palette 7 and tile 102, 0x7066.
    struct Case {
        int cellIndex, bankOffset, tileOffset;
        uint16_t entry;
    } cases[] = {
        {2, 0, 0, 0x2002},     {2, 5, 100, 0x7066},   {3, 13, 1021, 0x0800},
        {1, 15, 1023, 0x0000}, {0, 16, 1024, 0x0000}, {3, 0, 0, 0x3803},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellIndex * 10000 + c.bankOffset * 100 + c.tileOffset);
        EXPECT_EQ(entryOf(reduction, layer.cells[c.cellIndex], 1, c.bankOffset, c.tileOffset),
                  c.entry);
    }
}

TEST_F(ReductionTest, PaletteEncodingUsesTheBankColoursAndKnowsMissingTilesets) {
    model::Tileset& tiles = addTileset(registry, 6, 1, 1);
    // Cut to five bits, 8, 16 and 24 become 1, 2 and 3, with red in the lowest bits and blue in
    // the highest: 0x0C41. Colour 0 is encoded like the others, although matching ignores it.
    setColour(tiles, 3, 0, 8, 16, 24);
    setColour(tiles, 3, 15, 255, 255, 255);
    const auto colours = encodePalette(registry, makePaletteKey(6, 3), 0, 0);
    ASSERT_TRUE(colours.has_value());
    EXPECT_EQ((*colours)[0], (3 << 10) | (2 << 5) | 1);
    EXPECT_EQ((*colours)[15], 0x7FFF);
    // Colour 7 was never set, so it keeps the black of the new tileset.
    EXPECT_EQ((*colours)[7], 0);
    // No tileset 7 is registered, which must give an empty result and not a black palette.
    EXPECT_FALSE(encodePalette(registry, makePaletteKey(7, 3), 0, 0).has_value());
}

} // namespace
} // namespace brixa::exporting
