/*
 * Checks the functions that rearrange the 256 colours of an indexed page, seen as 16 banks of 16
 * entries. MoveTilesToBank redraws chosen tiles with the colours of one bank, MergeEqualBanks
 * sends pixels from later banks to an earlier bank with equal colours, and WithBankColours
 * replaces the colours of one bank. For the first two, picture compares what a tile shows before
 * and after, so indices may change as long as the visible colours do not. The input page is kept
 * for comparison, and the result comes back as a separate page.
 */
#include "model/PaletteRemap.h"

#include "model/Tileset.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace brixa::model {
namespace {

const PageColour kRed{255, 0, 0};
const PageColour kGreen{0, 255, 0};
const PageColour kBlue{0, 0, 255};
const PageColour kWhite{255, 255, 255};

constexpr int kTiles = 5;

// Five tiles in a row:
//  0: red, green and blue of bank 0 (entries 1, 2, 3) on transparent 0;
//  1: red of bank 0 beside the green of bank 1 (entry 17), drawn across banks;
//  2: fourteen colours of bank 2 (entries 33..46), so bank 2 has one free entry;
//  3: bank 1's white (entry 18) on bank 1's transparent 16;
//  4: blank, every pixel 0.
IndexedImage fivePage() {
    IndexedImage page;
    page.width = kTiles * kTileSize;
    page.height = kTileSize;
    page.pixels.resize(std::size_t(page.width) * std::size_t(page.height));
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < page.width; ++x) {
            // Position of the pixel within its own tile, 0 to 63, row by row. Every tile's pattern
            // is built from it.
            const int p = y * kTileSize + x % kTileSize;
            uint8_t value = 0;
            switch (x / kTileSize) {
            case 0:
                value = uint8_t(p % 4);
                break;
            case 1:
                // Odd positions are red from bank 0 and even ones green from bank 1, so this tile
                // has no transparent pixel and belongs to no single bank.
                value = p % 2 ? 1 : 17;
                break;
            case 2:
                value = uint8_t(33 + p % 14);
                break;
            case 3:
                value = p % 3 ? 18 : 16;
                break;
            default:
                value = 0;
                break;
            }
            page.pixels[std::size_t(y * page.width + x)] = value;
        }
    }
    SetPageColour(page, 1, kRed);
    SetPageColour(page, 2, kGreen);
    SetPageColour(page, 3, kBlue);
    // Green is in bank 0 as entry 2 and here in bank 1 as well, so moving tile 0 to bank 1 can
    // reuse this entry and needs only two more.
    SetPageColour(page, 17, kGreen);
    SetPageColour(page, 18, kWhite);
    // The red part runs from 10 to 140, which keeps the fourteen colours distinct. Entry 47 gets
    // neither a colour nor a pixel and is the free one.
    for (int entry = 1; entry <= 14; ++entry)
        SetPageColour(page, 32 + entry, {uint8_t(entry * 10), 0, 200});
    return page;
}

uint8_t pixelOf(const IndexedImage& page, int tile, int p) {
    // p counts the 64 pixels of the tile row by row. On a page 40 wide, p = 9 of tile 2 is row 1,
    // column 17, so the index is 40 + 17 = 57.
    return page.pixels[std::size_t((p / 8) * page.width + tile * 8 + p % 8)];
}

// What a tile shows: each pixel's colour, or nothing where it is transparent.
std::vector<std::optional<PageColour>> picture(const IndexedImage& page, int tile) {
    // Indices are left out on purpose of the result: a transparent pixel gives nullopt whether it
    // is index 0 or, after a move to bank 1, index 16, and a colour compares equal in whichever
    // bank it sits.
    std::vector<std::optional<PageColour>> shown;
    for (int p = 0; p < kTilePixels; ++p) {
        const uint8_t pixel = pixelOf(page, tile, p);
        shown.push_back(isTransparentIndex(pixel) ? std::nullopt
                                                  : std::optional(PageColourAt(page, pixel)));
    }
    return shown;
}

struct MoveCase {
    const char* name;
    std::vector<int> tiles;
    int bank;
    // Colours put into bank 3 before the move, from entry 5 on.
    std::vector<PageColour> bankThreeHas;
    bool moved;
    // Entries of the bank that had to be filled; colours found there already do not count.
    // Compared only when the move succeeds.
    int added;
    // Colours left without an entry. It stays 0 when the request is refused for another reason,
    // such as a bank or tile that does not exist.
    int missing;
    std::string reason;
};

class TileMoves : public ::testing::TestWithParam<MoveCase> {};

// A refused move is checked for its reason and the missing count only. A successful one must also
// keep every tile's picture, put the chosen tiles into the target bank and leave the pixels of the
// other tiles untouched.
TEST_P(TileMoves, FitOrAreRefusedWithTheReasonAndEveryTileKeepsItsPicture) {
    const MoveCase& c = GetParam();
    IndexedImage page = fivePage();
    // Bank 3 starts at entry 48, so three colours fill entries 53 to 55. No tile uses them, yet
    // the move is expected to find and reuse them.
    for (std::size_t i = 0; i < c.bankThreeHas.size(); ++i)
        SetPageColour(page, 48 + 5 + int(i), c.bankThreeHas[i]);

    const TileMove move = MoveTilesToBank(page, c.tiles, c.bank);
    ASSERT_EQ(move.moved, c.moved) << move.reason;
    EXPECT_EQ(move.reason, c.reason);
    EXPECT_EQ(move.missing, c.missing);
    if (!c.moved)
        return;
    EXPECT_EQ(move.added, c.added);
    for (int tile = 0; tile < kTiles; ++tile) {
        EXPECT_EQ(picture(move.page, tile), picture(page, tile)) << "tile " << tile;
        const bool chosen = std::find(c.tiles.begin(), c.tiles.end(), tile) != c.tiles.end();
        for (int p = 0; p < kTilePixels; ++p) {
            const uint8_t now = pixelOf(move.page, tile, p);
            if (!chosen) {
                // Transparent pixels must change bank too, so all 64 are tested. Tile 4 is left
                // out because it is blank; the picture comparison covers it.
                ASSERT_EQ(now, pixelOf(page, tile, p)) << "tile " << tile << " moved";
            } else if (tile != 4) {
                ASSERT_EQ(now / 16, c.bank) << "tile " << tile << " pixel " << p;
            }
        }
    }
    // Colours other tiles show stay where they are.
    for (int index = 0; index < 256; ++index) {
        // Entries used only by the chosen tiles do not count as shown. When tile 0 moves to bank
        // 1, for example, entries 1 and 17 are protected by tile 1, and 16 and 18 by tile 3.
        bool shownByOther = false;
        for (int tile = 0; tile < kTiles; ++tile)
            for (int p = 0; p < kTilePixels; ++p)
                shownByOther |= std::find(c.tiles.begin(), c.tiles.end(), tile) == c.tiles.end() &&
                                pixelOf(page, tile, p) == index;
        if (shownByOther) {
            EXPECT_EQ(PageColourAt(move.page, index), PageColourAt(page, index)) << index;
        }
    }
}

// In TwoColoursShort, tiles 0 and 1 still show entries 1 to 3 of bank 0. That leaves 15 - 3 = 12
// free entries for 14 colours, so 2 are missing. Entry 0 of a bank is transparent and is never
// counted as room.
INSTANTIATE_TEST_SUITE_P(
    PaletteRemap, TileMoves,
    ::testing::Values(
        MoveCase{"MissingColoursTakeFreeEntries", {0}, 1, {}, true, 2, 0, ""},
        MoveCase{"ColoursTheBankHasAreReused", {0}, 3, {kBlue, kGreen, kRed}, true, 0, 0, ""},
        MoveCase{"SomeFoundSomeAdded", {0}, 3, {kGreen}, true, 2, 0, ""},
        MoveCase{"TilesDrawnAcrossBanksAreGathered", {0, 1}, 1, {}, true, 2, 0, ""},
        MoveCase{"TheBankOfTheTilesItself", {3}, 1, {}, true, 0, 0, ""},
        MoveCase{"ABlankTileStaysBlank", {4}, 6, {}, true, 0, 0, ""},
        MoveCase{"ATileJoiningTheBanksOwnTakesItsLastFreeEntry", {2, 3}, 2, {}, true, 1, 0, ""},
        MoveCase{"NoRoomInAFullBank",
                 {0},
                 2,
                 {},
                 false,
                 0,
                 2,
                 "The tiles do not fit in bank 2: they show 3 colours, the bank has 0 of them "
                 "and 1 free entry for the other 3, so 2 colours are missing room."},
        MoveCase{"NoRoomEvenWithTheBanksOwnTile",
                 {0, 2},
                 2,
                 {},
                 false,
                 0,
                 2,
                 "The tiles do not fit in bank 2: they show 17 colours, the bank has 14 of them "
                 "and 1 free entry for the other 3, so 2 colours are missing room."},
        MoveCase{"TwoColoursShort",
                 {2},
                 0,
                 {},
                 false,
                 0,
                 2,
                 "The tiles do not fit in bank 0: they show 14 colours, the bank has 0 of them "
                 "and 12 free entries for the other 14, so 2 colours are missing room."},
        MoveCase{"NoSuchBank", {0}, 16, {}, false, 0, 0, "There is no bank 16: banks are 0 to 15."},
        MoveCase{"NoTilesChosen",
                 {},
                 1,
                 {},
                 false,
                 0,
                 0,
                 "No tiles are chosen: pick the tiles to move on the tile page first."},
        MoveCase{"NoSuchTile", {0, 5}, 1, {}, false, 0, 0, "The page has no tile 5."}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(PaletteRemap, AMovedTileTakesTheFirstMatchingEntriesAndTheFreeOnesInOrder) {
    // The first four pixels of tile 0 are indices 0 to 3: transparent, red, green and blue.
    const TileMove move = MoveTilesToBank(fivePage(), {0}, 1);
    ASSERT_TRUE(move.moved);
    // Green is bank 1's entry 1; red and blue take entries 3 and 4 (2 is white's).
    EXPECT_EQ(pixelOf(move.page, 0, 0), 16);
    EXPECT_EQ(pixelOf(move.page, 0, 1), 16 + 3);
    EXPECT_EQ(pixelOf(move.page, 0, 2), 16 + 1);
    EXPECT_EQ(pixelOf(move.page, 0, 3), 16 + 4);
    EXPECT_EQ(PageColourAt(move.page, 16 + 3), kRed);
    EXPECT_EQ(PageColourAt(move.page, 16 + 4), kBlue);
    // The distinct visible colours of the tile, with the reused green included and the transparent
    // pixels left out.
    EXPECT_EQ(move.colours, 3);
    // The source bank keeps its colours for whoever else may use them.
    EXPECT_EQ(PageColourAt(move.page, 1), kRed);
}

// Each pair in merged names the bank that was given up and then the bank that took its pixels, so
// {4, 1} means that bank 4 went into bank 1.
struct MergeCase {
    const char* name;
    std::vector<int> equalToBankOne; // banks given bank 1's visible colours
    std::vector<int> drawnIn;        // banks whose colours tile 0 uses, one row each
    std::vector<std::array<int, 2>> merged;
};

class BankMerges : public ::testing::TestWithParam<MergeCase> {};

// Bank 1 holds fifteen distinct colours; other banks are black unless they
// are given bank 1's colours. Row r of tile 0 is drawn in drawnIn[r].
TEST_P(BankMerges, LaterBanksWithEqualColoursGoIntoTheFirstAndPicturesStay) {
    const MergeCase& c = GetParam();
    IndexedImage page;
    page.width = 8;
    page.height = 8;
    page.pixels.assign(64, 0);
    for (int entry = 0; entry < 16; ++entry)
        SetPageColour(page, 16 + entry, {uint8_t(entry * 16), uint8_t(255 - entry), 7});
    // Entry 0 is not copied. Bank 1 has {0, 255, 7} there, so the copies differ from it in that
    // colour and must still count as equal.
    for (const int bank : c.equalToBankOne)
        for (int entry = 1; entry < 16; ++entry)
            SetPageColour(page, bank * 16 + entry, PageColourAt(page, 16 + entry));
    SetPageColour(page, 4 * 16, {9, 9, 9}); // colour 0 never shows, so it does not count
    // Even indices only: a row drawn in bank 4 holds 64, 66 and so on up to 78, and its first
    // pixel is transparent. Rows beyond the list stay at index 0.
    for (std::size_t row = 0; row < c.drawnIn.size(); ++row)
        for (int x = 0; x < 8; ++x)
            page.pixels[row * 8 + std::size_t(x)] = uint8_t(c.drawnIn[row] * 16 + x * 2);

    const BankMerge merge = MergeEqualBanks(page);
    EXPECT_EQ(merge.merged, c.merged);
    EXPECT_EQ(picture(merge.page, 0), picture(page, 0));
    // Marks the banks given up, so the loop below can show that no pixel refers to them any more.
    std::array<bool, 16> mergedAway{};
    for (const auto& pair : c.merged)
        mergedAway[std::size_t(pair[0])] = true;
    for (const uint8_t pixel : merge.page.pixels)
        EXPECT_FALSE(mergedAway[pixel / 16]) << int(pixel);
    // Merging rewrites pixels only; a bank that was given up keeps its colours in the palette.
    EXPECT_EQ(merge.page.palette, page.palette);
}

// In TwoCopiesGoIntoTheFirst, bank 6 is drawn above bank 4, yet the pairs come in bank order. In
// TheFirstNeedNotBeDrawn, bank 4 equals bank 1 too but has no pixels, so only bank 6 is listed.
INSTANTIATE_TEST_SUITE_P(
    PaletteRemap, BankMerges,
    ::testing::Values(MergeCase{"NothingEqual", {}, {1}, {}},
                      MergeCase{"ALaterCopyGoesIntoTheFirst", {4}, {1, 4}, {{{4, 1}}}},
                      MergeCase{"ACopyNoPixelUsesIsNotCounted", {4}, {1}, {}},
                      MergeCase{"TwoCopiesGoIntoTheFirst", {4, 6}, {6, 4}, {{{4, 1}, {6, 1}}}},
                      MergeCase{"TheFirstNeedNotBeDrawn", {4, 6}, {6}, {{{6, 1}}}},
                      // Banks 2, 3, 5 ... are all black alike: only those drawn count.
                      MergeCase{"BlackBanksAlike", {}, {3, 5}, {{{3, 0}}, {{5, 0}}}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST(PaletteRemap, LoadingABankReplacesItsSixteenColoursOrAsManyAsThereAre) {
    const IndexedImage page = fivePage();
    // Receives 20 colours, four more than a bank can hold, to test that the surplus is ignored.
    std::vector<PageColour> sixteen;
    for (int i = 0; i < 20; ++i)
        sixteen.push_back({uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)});
    const IndexedImage loaded = WithBankColours(page, 5, sixteen);
    EXPECT_EQ(BankColours(loaded, 5),
              std::vector<PageColour>(sixteen.begin(), sixteen.begin() + 16));
    EXPECT_EQ(BankColours(loaded, 4), BankColours(page, 4));
    // Bank 5 covers entries 80 to 95, so surplus colours written past its end would show up here,
    // in entries 96 to 99.
    EXPECT_EQ(BankColours(loaded, 6), BankColours(page, 6));
    EXPECT_EQ(loaded.pixels, page.pixels);

    // With two colours given, only entries 16 and 17 change. The list starts at the bank's
    // transparent entry, and white in entry 18 stays.
    const IndexedImage few = WithBankColours(page, 1, {kBlue, kBlue});
    EXPECT_EQ(PageColourAt(few, 16), kBlue);
    EXPECT_EQ(PageColourAt(few, 17), kBlue);
    EXPECT_EQ(PageColourAt(few, 18), kWhite);
}

} // namespace
} // namespace brixa::model
