/*
 * Exercises the image loader through files written to a temporary folder and through images filled
 * in memory. The loading tests build a BMP with BmpFields and buildBmp, write it under a chosen
 * name and call LoadImageFile, so the name, the bytes and any file beside it decide the result.
 * The ExpandToRgba tests skip the disk and fill an IndexedImage directly. Checks cover the exact
 * message as well as the returned flag, since callers get both.
 */
#include "io/ImageFile.h"

#include "ImageBuilders.h"
#include "base/Allocation.h"
#include "fakes/TempFolder.h"
#include "io/CollisionSetFile.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace brixa::io {
namespace {

// No dot and an empty extension are different answers: "noextension" gives nullopt, while
// "trailing." gives an empty string. Dots in folder names do not count, so "dir.v2/file" has no
// extension.
TEST(FileExtension, IsTheTextAfterTheLastDotOfTheFileName) {
    const std::optional<std::string> none;
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"tiles.bmp", "bmp"},        {"maps/Tiles.BMP", "BMP"},   {"a.b.pcx", "pcx"},
        {"noextension", none},       {"trailing.", ""},           {"dir.v2/file", none},
        {"/tmp/tmp.x1/tiles", none}, {"dir.v2\\file.pcx", "pcx"}, {"", none},
    };
    for (const auto& [path, extension] : cases)
        EXPECT_EQ(FileExtension(path), extension) << path;
}

TEST(LoadImageFile, ChoosesTheReaderByTheExactExtension) {
    testing::TempFolder folder;
    testing::BmpFields fields;
    // One index per pixel of the default 8x8 bitmap. A width of 8 is a multiple of four, so the
    // rows need no padding.
    fields.rows.assign(64, 1);
    const std::vector<uint8_t> bmp = testing::buildBmp(fields);
    struct Case {
        const char* name;
        bool loads;
        const char* message;
    };
    const Case cases[] = {
        {"tiles.bmp", true, "No errors."},
        {"tiles.BMP", false, "Unknown file type."},
        {"tiles.Bmp", false, "Unknown file type."},
        {"tiles.gif", false, "Unknown file type."},
        {"tiles", false, "I'd like a file extension, please."},
        {"tiles.", false, "Unknown file type."}, // a dot, but an empty extension
    };
    for (const Case& c : cases) {
        model::Tileset tileset;
        tileset.path = folder.file(c.name);
        // The same valid bitmap goes under each name, so a refusal can come from the extension
        // alone. "BMP" and "Bmp" are refused because the match is case-sensitive.
        testing::writeBytes(tileset.path, bmp);
        std::string message;
        std::vector<uint8_t> rgba;
        EXPECT_EQ(LoadImageFile(tileset, message, rgba), c.loads) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(tileset.image.empty(), !c.loads) << c.name;
    }
    // A BMP inside a file called .pcx or .png is read as what its name says, and refused.
    for (const std::string format : {"pcx", "png"}) {
        model::Tileset tileset;
        tileset.path = folder.file("tiles." + format);
        testing::writeBytes(tileset.path, bmp);
        std::string message;
        std::vector<uint8_t> rgba;
        EXPECT_FALSE(LoadImageFile(tileset, message, rgba));
        EXPECT_EQ(message, "The file <" + tileset.path + "> is not a valid ." + format + " file!");
    }
}

TEST(LoadImageFile, ComputesTheTileMetricsAndReadsTheCollisionSetBeside) {
    testing::TempFolder folder;
    testing::BmpFields fields;
    fields.width = 64;
    fields.height = 48;
    // 64 bytes a row, again without padding. Width and height differ so that swapped axes would
    // show in the metrics below.
    fields.rows.assign(64 * 48, 1);
    model::Tileset tileset;
    tileset.path = folder.file("Page.bmp");
    testing::writeBytes(tileset.path, testing::buildBmp(fields));
    std::vector<uint8_t> values(8 * 6);
    // 48 values, one per 8x8 tile: 0 to 31, then 0 to 15.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = uint8_t(i % 32);
    // Shares the stem "Page" with the bitmap and must exist before the load, which picks it up
    // without being given its name.
    testing::writeBytes(folder.file("Page.cll"), EncodeCollisionSet(8, 6, values.data()));

    std::string message;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadImageFile(tileset, message, rgba)) << message;
    EXPECT_EQ(tileset.tileCount, 48);
    EXPECT_FLOAT_EQ(tileset.tilesAcross, 8.0f);
    EXPECT_FLOAT_EQ(tileset.tilesDown, 6.0f);
    // The steps are one tile's share of the page: 8/64 = 0.125 across and 8/48, about 0.167, down.
    EXPECT_FLOAT_EQ(tileset.uStep, 8.0f / 64.0f);
    EXPECT_FLOAT_EQ(tileset.vStep, 8.0f / 48.0f);
    EXPECT_TRUE(tileset.hasCollisionSet);
    EXPECT_EQ(tileset.collisionSet, values);
}

TEST(ExpandToRgba, TakesColoursFromThePaletteAndHidesColourZeroOfEveryBank) {
    model::IndexedImage image;
    image.width = 4;
    image.height = 2;
    // Mixes multiples of 16 (0, 16, 32, 240), which must turn transparent, with neighbours such as
    // 15 and 17, which must stay opaque.
    image.pixels = {0, 16, 32, 17, 240, 15, 255, 1};
    for (int i = 0; i < 256; ++i) {
        image.palette[std::size_t(i) * 3] = uint8_t(i);
        image.palette[std::size_t(i) * 3 + 1] = uint8_t(255 - i);
        // Three different formulas tell the channels apart: entry 17 is (17, 238, 68), so a
        // swapped channel order fails.
        image.palette[std::size_t(i) * 3 + 2] = uint8_t(i ^ 0x55);
    }
    std::vector<uint8_t> rgba;
    std::string message;
    ASSERT_TRUE(ExpandToRgba(image, "x.bmp", rgba, message));
    EXPECT_EQ(message, "No errors.");
    ASSERT_EQ(rgba.size(), 32u);
    const uint8_t expectedAlpha[] = {0, 0, 0, 255, 0, 255, 255, 255};
    for (std::size_t i = 0; i < 8; ++i) {
        const uint8_t p = image.pixels[i];
        // Colour is checked for transparent pixels too: index 16 keeps its palette colour and has
        // just its alpha set to 0.
        EXPECT_EQ(rgba[i * 4], p) << i;
        EXPECT_EQ(rgba[i * 4 + 1], 255 - p) << i;
        EXPECT_EQ(rgba[i * 4 + 2], p ^ 0x55) << i;
        EXPECT_EQ(rgba[i * 4 + 3], expectedAlpha[i]) << i;
    }
}

TEST(ExpandToRgba, ReportsAFailedAllocation) {
    model::IndexedImage image;
    image.width = 8;
    image.height = 8;
    image.pixels.assign(64, 3);
    // Starts non-empty so that the last check proves a failed call clears old contents.
    std::vector<uint8_t> rgba = {1, 2, 3};
    std::string message;
    base::AllocationFaults::failNext(1);
    EXPECT_FALSE(ExpandToRgba(image, "maps/x.bmp", rgba, message));
    // Disarmed before the checks, so that no injected failure reaches later allocations.
    base::AllocationFaults::reset();
    EXPECT_EQ(message, "Memory allocation failure trying to load file <maps/x.bmp>.");
    EXPECT_TRUE(rgba.empty());
}

} // namespace
} // namespace brixa::io
