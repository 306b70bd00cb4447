/*
 * Checks the collision tile page that is built into the program, at three levels. The header and
 * colour table are read byte by byte, then chosen pixel bytes are compared with their packed form,
 * and finally the whole bitmap is decoded by the ordinary BMP reader and compared with
 * hand-written shape tables. The image offered without going through the file format must equal
 * the decoded one.
 */
#include "model/BuiltInCollisionPage.h"

#include "io/BmpReader.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace brixa::model {
namespace {

// Assembles a little-endian value byte by byte, so neither the host's byte order nor the offset's
// alignment matters. The caller must make sure that four bytes follow the offset.
uint32_t u32At(const std::vector<uint8_t>& bytes, std::size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
           uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
}
uint16_t u16At(const std::vector<uint8_t>& bytes, std::size_t offset) {
    return uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}

// The collision shapes as the page must draw them: heights of the solid part
// of columns 0..7, from the bottom edge.
const std::array<std::string, 25> kExpectedHeights = {
    "00000000", "88888888", "12345678", "11223344", "55667788", "11122233", "34445556",
    "66777888", "87654321", "88776655", "44332211", "88877766", "65554443", "33222111",
    "44444444", "22222222", "88887777", "66665555", "44443333", "22221111", "11112222",
    "33334444", "55556666", "77778888", "66666666",
};
const std::array<std::string, 8> kExpectedIcon = {
    "..####..", ".#....#.", "#....#.#", "#...#..#", "#..#...#", "#.#....#", ".#....#.", "..####..",
};

// Rows count from the top, so a column of height h is solid from y = 8 - h down. In tile 2, column
// 0 has height 1 and is solid only at y = 7. Tiles 25 to 31 all show the same icon.
bool expectedSolid(int tile, int x, int y) {
    if (tile < 25)
        return y >= 8 - (kExpectedHeights[std::size_t(tile)][std::size_t(x)] - '0');
    return kExpectedIcon[std::size_t(y)][std::size_t(x)] == '#';
}

TEST(BuiltInCollisionPage, IsA1142ByteFourBitBitmapWithItsPalette) {
    const std::vector<uint8_t>& bmp = BuiltInCollisionBmp();
    // 14 + 40 bytes of headers, 16 colours of 4 bytes and 64 x 32 pixels at half a byte: 54 + 64 +
    // 1024 = 1142. It must hold before the bytes below are indexed.
    ASSERT_EQ(bmp.size(), 1142u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(u32At(bmp, 2), 1142u);
    EXPECT_EQ(u32At(bmp, 10), 118u);
    EXPECT_EQ(u32At(bmp, 14), 40u);
    EXPECT_EQ(u32At(bmp, 18), 64u);
    // A positive height means that the rows are stored bottom-up.
    EXPECT_EQ(u32At(bmp, 22), 32u);
    EXPECT_EQ(u16At(bmp, 26), 1);
    EXPECT_EQ(u16At(bmp, 28), 4);
    EXPECT_EQ(u32At(bmp, 30), 0u);
    // Colour table: blue, green, red, 0.
    const std::array<uint8_t, 8> firstTwo = {0, 0, 0, 0, 248, 252, 248, 0};
    for (std::size_t i = 0; i < firstTwo.size(); ++i)
        EXPECT_EQ(bmp[54 + i], firstTwo[i]) << "colour table byte " << i;
    // Entries 2 to 15 of the colour table are black.
    for (std::size_t i = 62; i < 118; ++i)
        EXPECT_EQ(bmp[i], 0) << "colour table byte " << i - 54;
}

TEST(BuiltInCollisionPage, StoresRowsBottomUpWithLeftPixelInHighNibble) {
    const std::vector<uint8_t>& bmp = BuiltInCollisionBmp();
    // A row is 64 / 2 = 32 bytes, already a multiple of 4, so it has no padding. One byte holds x
    // and x + 1, so pass an even x. Pixel (16, 7) is at 118 + 24 * 32 + 8 = 894.
    auto storedByte = [&](int x, int y) { return bmp[118 + std::size_t(31 - y) * 32 + x / 2]; };
    // Tile 1 (columns 8..15 of the top tile row) is solid, tile 0 empty.
    for (int y = 0; y < 8; ++y) {
        for (int x = 8; x < 16; x += 2)
            EXPECT_EQ(storedByte(x, y), 0x11) << x << "," << y;
        for (int x = 0; x < 8; x += 2)
            EXPECT_EQ(storedByte(x, y), 0x00) << x << "," << y;
    }
    // Tile 2 (x 16..23, heights 1 2 3 4 5 6 7 8): in the row above the bottom
    // column 0 is empty and column 1 solid, so one byte holds 0 then 1.
    EXPECT_EQ(storedByte(16, 7), 0x11);
    EXPECT_EQ(storedByte(16, 6), 0x01);
    // The top row is solid only where the height is 8, which of columns 6 and 7 is just the
    // latter.
    EXPECT_EQ(storedByte(22, 0), 0x01);
    EXPECT_EQ(storedByte(20, 0), 0x00);
    // Tile 3 (x 24..31, heights 1 1 2 2 3 3 4 4).
    EXPECT_EQ(storedByte(24, 6), 0x00);
    EXPECT_EQ(storedByte(26, 6), 0x11);
    // Tile 25 (x 8..15 of the fourth tile row) starts the icon: row 0 holds columns 2..5.
    EXPECT_EQ(storedByte(8, 24), 0x00);
    EXPECT_EQ(storedByte(10, 24), 0x11);
    EXPECT_EQ(storedByte(12, 24), 0x11);
    EXPECT_EQ(storedByte(14, 24), 0x00);
}

TEST(BuiltInCollisionPage, DecodesToTheCollisionShapes) {
    const std::vector<uint8_t>& bmp = BuiltInCollisionBmp();
    Tileset tileset;
    tileset.path = "collisionTiles.bmp";
    std::string message;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(io::ReadBmp(tileset, bmp.data(), bmp.size(), message, rgba)) << message;
    ASSERT_EQ(tileset.image.width, 64);
    ASSERT_EQ(tileset.image.height, 32);
    ASSERT_TRUE(ComputeTileMetrics(tileset));
    // 64 / 8 = 8 tiles across and 32 / 8 = 4 down.
    ASSERT_EQ(tileset.tileCount, 32);

    for (int tile = 0; tile < 32; ++tile) {
        uint8_t pixels[kTilePixels];
        ASSERT_TRUE(GetTilePixels(tileset, tile, pixels));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(pixels[y * 8 + x], expectedSolid(tile, x, y) ? 1 : 0)
                    << "tile " << tile << " pixel " << x << "," << y;
    }
    // The decoded palette has three bytes per colour, so colour 1 starts at index 3; the fourth
    // byte of the file's entry is dropped.
    EXPECT_EQ(tileset.image.palette[3], 248);
    EXPECT_EQ(tileset.image.palette[4], 252);
    EXPECT_EQ(tileset.image.palette[5], 248);
    for (std::size_t i = 6; i < kPaletteBytes; ++i)
        ASSERT_EQ(tileset.image.palette[i], 0) << "palette byte " << i;

    const IndexedImage table = BuiltInCollisionImage();
    EXPECT_EQ(table.pixels, tileset.image.pixels);
    EXPECT_EQ(table.palette, tileset.image.palette);
}

} // namespace
} // namespace brixa::model
