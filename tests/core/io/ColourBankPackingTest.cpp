#include "io/ColourBankPacking.h"

#include "base/Bgr555.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::io {
namespace {

// Distinct 15-bit colours 1, 2, 3 ... as 8-bit RGB.
std::array<uint8_t, 3> colourNumber(int number) {
    return base::FromBgr555(uint16_t(number));
}

// A page one tile high; each tile's pixels cycle through its colour numbers
// (0 stands for a transparent pixel).
TrueColourPage pageOf(const std::vector<std::vector<int>>& tiles) {
    TrueColourPage page;
    page.width = int32_t(tiles.size()) * 8;
    page.height = 8;
    page.rgba.assign(std::size_t(page.width) * 8 * 4, 0);
    for (std::size_t tile = 0; tile < tiles.size(); ++tile) {
        for (int pixel = 0; pixel < 64; ++pixel) {
            const int number = tiles[tile][std::size_t(pixel) % tiles[tile].size()];
            const std::size_t at = (std::size_t(pixel / 8) * std::size_t(page.width) +
                                    tile * 8 + std::size_t(pixel % 8)) * 4;
            if (number == 0)
                continue;
            const auto rgb = colourNumber(number);
            page.rgba[at] = rgb[0];
            page.rgba[at + 1] = rgb[1];
            page.rgba[at + 2] = rgb[2];
            page.rgba[at + 3] = 255;
        }
    }
    return page;
}

std::vector<int> run(int from, int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(from + i);
    return numbers;
}

// Every opaque pixel shows its colour (in 15 bits) through the palette, and
// every transparent one uses colour 0 of its bank; every pixel of a tile,
// transparent or not, lies in the tile's bank.
void expectSamePicture(const TrueColourPage& page, const BankPacking& packing) {
    ASSERT_EQ(packing.image.width, page.width);
    ASSERT_EQ(packing.image.height, page.height);
    const std::size_t across = std::size_t(page.width) / 8;
    for (std::size_t at = 0; at < packing.image.pixels.size(); ++at) {
        const uint8_t index = packing.image.pixels[at];
        const uint8_t* rgba = &page.rgba[at * 4];
        const std::size_t x = at % std::size_t(page.width);
        const std::size_t y = at / std::size_t(page.width);
        EXPECT_EQ(index >> 4, packing.bankOfTile[(y / 8) * across + x / 8]) << "pixel " << at;
        if (rgba[3] == 0) {
            EXPECT_EQ(index & 0x0F, 0) << "pixel " << at;
            continue;
        }
        ASSERT_NE(index & 0x0F, 0) << "pixel " << at;
        const uint8_t* shown = &packing.image.palette[std::size_t(index) * 3];
        EXPECT_EQ(base::ToBgr555(shown[0], shown[1], shown[2]),
                  base::ToBgr555(rgba[0], rgba[1], rgba[2]))
            << "pixel " << at;
    }
}

TEST(ColourBankPacking, TilesShareBanksWhereTheirColoursFitTogether) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> tiles;
        int banks;
    };
    std::vector<std::vector<int>> sixteenFull;
    for (int bank = 0; bank < 16; ++bank)
        sixteenFull.push_back(run(1 + bank * 15, 15));
    const Case cases[] = {
        {"one bank, transparent pixels", {{0, 1, 2}, {2, 3, 0}, {0}, {1, 2, 3, 4, 5}}, 1},
        // A and B share four colours (12 together), C and D too; A with C would be 16.
        {"overlapping pairs", {run(1, 8), run(20, 8), run(5, 8), run(24, 8)}, 2},
        {"transparent pixels in the second bank", {run(1, 15), {0, 20, 21}}, 2},
        {"three banks", {run(1, 15), run(16, 15), run(31, 15), run(1, 3), run(40, 6)}, 3},
        {"sixteen full banks", sixteenFull, 16},
        {"only transparent tiles", {{0}, {0}}, 1},
    };
    for (const Case& c : cases) {
        const TrueColourPage page = pageOf(c.tiles);
        const BankPacking packing = PackColourBanks(page);
        ASSERT_TRUE(packing.packed) << c.what << ": " << packing.message;
        EXPECT_EQ(packing.banks, c.banks) << c.what;
        EXPECT_EQ(packing.fewestBanks, c.banks) << c.what;
        expectSamePicture(page, packing);
    }
}

TEST(ColourBankPacking, ASubsetTileGoesIntoTheBankOfItsColoursAndBanksKeepPageOrder) {
    const TrueColourPage page = pageOf({run(20, 8), run(1, 10), run(3, 2)});
    const BankPacking packing = PackColourBanks(page);
    ASSERT_TRUE(packing.packed) << packing.message;
    EXPECT_EQ(packing.bankOfTile, (std::vector<int>{0, 1, 1}));
    // Colour 1 of bank 0 is the first colour the page shows: number 20.
    EXPECT_EQ(base::ToBgr555(packing.image.palette[3], packing.image.palette[4],
                             packing.image.palette[5]),
              20);
}

TEST(ColourBankPacking, ANamedTransparentColourCountsAsTransparent) {
    // Tile 1 has 15 colours plus magenta, which stands for transparency.
    std::vector<int> withMagenta = run(1, 15);
    const int magenta = base::ToBgr555(255, 0, 255);
    withMagenta.push_back(magenta);
    const TrueColourPage page = pageOf({run(1, 3), withMagenta});
    EXPECT_FALSE(PackColourBanks(page).packed);

    BankPackingOptions options;
    options.transparentColour = std::array<uint8_t, 3>{255, 0, 255};
    const BankPacking packing = PackColourBanks(page, options);
    ASSERT_TRUE(packing.packed) << packing.message;
    EXPECT_EQ(packing.banks, 1);
    // Colour 0 of every bank is the transparent colour.
    EXPECT_EQ(base::ToBgr555(packing.image.palette[0], packing.image.palette[1],
                             packing.image.palette[2]),
              magenta);
    // Tile 1's pixel 15 (row 1, column 7) is magenta and became colour 0.
    EXPECT_EQ(packing.image.pixels[16 + 8 + 7] & 0x0F, 0);
    EXPECT_NE(packing.image.pixels[16 + 8 + 6] & 0x0F, 0);
}

TEST(ColourBankPacking, RefusesWhatTheConsoleCannotShowAndNamesTheTiles) {
    std::vector<std::vector<int>> seventeen;
    for (int bank = 0; bank < 17; ++bank)
        seventeen.push_back(run(1 + bank * 15, 15));
    const BankPacking tooMany = PackColourBanks(pageOf(seventeen));
    EXPECT_FALSE(tooMany.packed);
    EXPECT_EQ(tooMany.banks, 17);
    EXPECT_EQ(tooMany.message, "The page's tiles need 17 banks of 15 colours; a page has 16. "
                               "Tile 16 falls in the banks past the last.");

    const BankPacking crowded = PackColourBanks(pageOf({run(1, 3), run(1, 16), run(1, 17)}));
    EXPECT_FALSE(crowded.packed);
    EXPECT_EQ(crowded.tooManyColours, (std::vector<int>{1, 2}));
    EXPECT_EQ(crowded.message, "Tiles 1 and 2 use more than 15 colours besides the transparent "
                               "one; a tile of a 16-colour page can use at most 15.");

    TrueColourPage halfSeen = pageOf({run(1, 3), run(1, 3)});
    halfSeen.rgba[(8 + 2) * 4 + 3] = 128; // one pixel of tile 1 half transparent
    const BankPacking partly = PackColourBanks(halfSeen);
    EXPECT_FALSE(partly.packed);
    EXPECT_EQ(partly.message, "Tile 1 has partly transparent pixels, which the console cannot "
                              "show: each pixel must be opaque or fully transparent.");

    TrueColourPage odd = pageOf({run(1, 3)});
    odd.width = 7;
    EXPECT_EQ(PackColourBanks(odd).message,
              "The page's sides must be positive multiples of 8 pixels.");
}

TEST(ColourBankPacking, SmallPagesGetTheFewestBanksPossible) {
    // Sharing colours greedily (each tile into the bank it shares most with)
    // needs 3 banks here; the first two tiles with the last, the others
    // together, need 2.
    const TrueColourPage page = pageOf({{4, 5, 6, 7, 11, 13, 14, 15, 16, 17},
                                        {3, 4, 5, 8, 9, 13, 15, 20, 22},
                                        {1, 4, 8, 9, 10, 13, 14, 18},
                                        {5, 6, 7, 8, 9, 10, 18, 22},
                                        {1, 15, 17, 19, 21}});
    const BankPacking packing = PackColourBanks(page);
    ASSERT_TRUE(packing.packed) << packing.message;
    EXPECT_EQ(packing.fewestBanks, 2);
    EXPECT_EQ(packing.banks, 2);
    expectSamePicture(page, packing);
}

} // namespace
} // namespace brixa::io
