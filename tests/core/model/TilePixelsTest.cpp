/*
 * Covers how 8 x 8 tiles are measured, read, written and classified on an indexed image page.
 * ComputeTileMetrics has to run after the image is set, because the other calls rely on the tile
 * count and layout it stores. Tiles are numbered row by row across the page, and the tests use
 * pixel values that reveal their own position, so a wrong stride or origin shows up at once. Bad
 * indices and released images give false or a fallback value.
 */
#include "fakes/TilePages.h"
#include "model/Tileset.h"

#include <array>
#include <gtest/gtest.h>

namespace brixa::model {
namespace {

// A 2 x 2 tile page where every pixel says where it is: tile x 64 + y x 8 + x.
Tileset numberedPage() {
    // The page has 256 pixels and the formula gives each its own byte value, from 0 up to 3 * 64 +
    // 63 = 255, so no two pixels can be confused.
    Tileset tileset;
    tileset.image = testing::makeImage(16, 16, [](int x, int y) {
        const int tile = (y / 8) * 2 + x / 8;
        return uint8_t(tile * 64 + (y % 8) * 8 + x % 8);
    });
    ComputeTileMetrics(tileset);
    return tileset;
}

TEST(TilePixels, MetricsFollowTheImageSize) {
    Tileset tileset;
    tileset.image = testing::makeImage(24, 16, [](int, int) { return uint8_t(0); });
    ASSERT_TRUE(ComputeTileMetrics(tileset));
    EXPECT_EQ(tileset.tileCount, 6);
    EXPECT_FLOAT_EQ(tileset.tilesAcross, 3.0f);
    EXPECT_FLOAT_EQ(tileset.tilesDown, 2.0f);
    // A step is one tile as a fraction of the image: 8 of 24 pixels across, 8 of 16 down.
    EXPECT_FLOAT_EQ(tileset.uStep, 8.0f / 24.0f);
    EXPECT_FLOAT_EQ(tileset.vStep, 0.5f);

    // A tileset without an image fails to be measured and keeps a tile count of 0.
    Tileset empty;
    EXPECT_FALSE(ComputeTileMetrics(empty));
    EXPECT_EQ(empty.tileCount, 0);
}

TEST(TilePixels, TilesAreReadRowByRowFromTheirPlaceOnThePage) {
    const Tileset tileset = numberedPage();
    for (int tile = 0; tile < 4; ++tile) {
        uint8_t pixels[kTilePixels] = {};
        ASSERT_TRUE(GetTilePixels(tileset, tile, pixels)) << tile;
        // The output is 64 bytes row by row, regardless of the page width. Pixel 8 of tile 1 is 64
        // + 8 = 72, which sits on the page at x 8, y 1.
        for (int i = 0; i < kTilePixels; ++i)
            ASSERT_EQ(pixels[i], tile * 64 + i) << "tile " << tile << " pixel " << i;
    }
}

TEST(TilePixels, FlippedReadTakesTheMirroredSourcePixel) {
    const Tileset tileset = numberedPage();
    struct Case {
        bool hflip, vflip;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "hflip " << c.hflip << " vflip " << c.vflip);
        uint8_t pixels[kTilePixels] = {};
        ASSERT_TRUE(GetTilePixelsFlipped(tileset, 3, pixels, c.hflip, c.vflip));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // With both flips, output pixel (0,0) comes from source (7,7), so tile 3 starts
                // with 255 instead of 192.
                const int sourceX = c.hflip ? 7 - x : x;
                const int sourceY = c.vflip ? 7 - y : y;
                ASSERT_EQ(pixels[y * 8 + x], 3 * 64 + sourceY * 8 + sourceX) << x << "," << y;
            }
        }
    }
}

TEST(TilePixels, WritingATileChangesOnlyThatTile) {
    Tileset tileset = numberedPage();
    const std::vector<uint8_t> before = tileset.image.pixels;
    std::array<uint8_t, kTilePixels> written;
    // The new values run from 255 down to 192 while tile 2 held 128 to 191, so each pixel of the
    // tile really changes.
    for (int i = 0; i < kTilePixels; ++i)
        written[std::size_t(i)] = uint8_t(0xC0 | (63 - i));

    ASSERT_TRUE(SetTilePixels(tileset, 2, written.data()));

    std::array<uint8_t, kTilePixels> readBack{};
    ASSERT_TRUE(GetTilePixels(tileset, 2, readBack.data()));
    EXPECT_EQ(readBack, written);
    // Tile 2 is the bottom-left quarter; every other pixel is as it was.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (x < 8 && y >= 8)
                continue;
            ASSERT_EQ(tileset.image.pixels[std::size_t(y * 16 + x)],
                      before[std::size_t(y * 16 + x)])
                << x << "," << y;
        }
    }
}

TEST(TilePixels, IndicesOutsideThePageOrAnEmptyImageAreRefused) {
    Tileset tileset = numberedPage();
    const std::vector<uint8_t> before = tileset.image.pixels;
    uint8_t pixels[kTilePixels];
    const uint8_t ink[kTilePixels] = {9};
    // -1 and 4 are the nearest indices outside a page of four tiles.
    for (int tile : {-1, 4, 1000, -32768}) {
        SCOPED_TRACE(tile);
        // The fill makes a stray write by a refused read visible.
        std::fill(std::begin(pixels), std::end(pixels), uint8_t(0xAA));
        EXPECT_FALSE(GetTilePixels(tileset, tile, pixels));
        EXPECT_FALSE(GetTilePixelsFlipped(tileset, tile, pixels, true, true));
        EXPECT_EQ(pixels[0], 0xAA); // nothing written
        EXPECT_FALSE(SetTilePixels(tileset, tile, ink));
    }
    EXPECT_EQ(tileset.image.pixels, before);

    // Metrics left from an image that has since been released.
    tileset.image.clear();
    // The count still says 4, so a range check on the index alone would let tile 0 through; the
    // image itself has to be checked too.
    EXPECT_EQ(tileset.tileCount, 4);
    EXPECT_FALSE(GetTilePixels(tileset, 0, pixels));
    EXPECT_FALSE(SetTilePixels(tileset, 0, ink));
    EXPECT_EQ(TilePaletteBank(tileset, 0), 0);
}

TEST(TilePixels, FirstBlankTileSearchesFromStart) {
    // Tiles 1 and 3 are blank; tile 2 has only transparent pixels of bank 1,
    // which is not blank.
    Tileset tileset;
    const uint8_t tileValue[5] = {5, 0, 16, 0, 7};
    tileset.image = testing::makeTilePage(5, 1, [&](int tile) { return tileValue[tile]; });
    ComputeTileMetrics(tileset);
    struct Case {
        int start, expected;
    };
    // The search does not wrap: from tile 4 nothing is blank, and the result is 0 rather than 1. A
    // negative start searches from the beginning. Since 0 is also what an unsuccessful search
    // returns, a caller cannot tell that from a blank tile 0.
    const Case cases[] = {
        {0, 1},  {1, 1},  {2, 3}, {3, 3}, {4, 0}, // none at or after tile 4
        {5, 0},                                   // start == tileCount
        {99, 0}, {-3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstBlankTile(tileset, c.start), c.expected) << "start " << c.start;

    Tileset none;
    none.image = testing::makeTilePage(3, 2, [](int tile) { return uint8_t(tile + 1); });
    ComputeTileMetrics(none);
    // Tile 0 is filled with 1 here, so this 0 means that nothing was found.
    EXPECT_EQ(FirstBlankTile(none, 0), 0);

    // One stray pixel makes a tile not blank.
    Tileset stray;
    stray.image = testing::makeTilePage(2, 1, [](int) { return uint8_t(0); });
    stray.image.pixels[7 * 16 + 7] = 1; // bottom-right pixel of tile 0
    ComputeTileMetrics(stray);
    EXPECT_EQ(FirstBlankTile(stray, 0), 1);
}

TEST(TilePixels, TilesThatCannotBeShownCountAsBlank) {
    // Tile 0 is all zero, tile 1 has one pixel 1, tile 2 only bank-1
    // transparent pixels (16), which is not blank.
    Tileset tileset;
    tileset.image =
        testing::makeTilePage(3, 1, [](int tile) { return uint8_t(tile == 2 ? 16 : 0); });
    // On a page 24 pixels wide, index 8 is the first pixel of tile 1.
    tileset.image.pixels[8] = 1;
    ComputeTileMetrics(tileset);
    struct Case {
        int tile;
        bool blank;
    };
    // Index 3 equals the tile count and is already out of range, so it counts as blank like -1 and
    // 4000.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, true},
                         Case{-1, true}, Case{4000, true}})
        EXPECT_EQ(IsBlankTile(tileset, c.tile), c.blank) << "tile " << c.tile;

    tileset.image.clear();
    EXPECT_TRUE(IsBlankTile(tileset, 1));
}

TEST(TilePixels, PaletteBankIsTheHighNibbleOfTheTopLeftPixel) {
    Tileset tileset;
    tileset.image = testing::makeTilePage(2, 2, [](int tile) { return uint8_t(0x10 * tile + 2); });
    // The page fill alone would give tile 1 the value 0x12 and bank 1; 0x3A gives 3, its low
    // nibble being ignored.
    tileset.image.pixels[8] = 0x3A;          // top-left pixel of tile 1
    // Index 145 is row 9, column 1. If the bank were taken from there, tile 2 would report 15
    // instead of 2.
    tileset.image.pixels[9 * 16 + 1] = 0xF1; // inside tile 2, not its top-left
    ComputeTileMetrics(tileset);
    EXPECT_EQ(TilePaletteBank(tileset, 0), 0);
    EXPECT_EQ(TilePaletteBank(tileset, 1), 3);
    EXPECT_EQ(TilePaletteBank(tileset, 2), 2);
    EXPECT_EQ(TilePaletteBank(tileset, 3), 3);
    // An index past the last tile falls back to bank 0.
    EXPECT_EQ(TilePaletteBank(tileset, 4), 0);
}

} // namespace
} // namespace brixa::model
