/*
 * Draws a set of collision tiles in code and packs them as a BMP file held in memory.
 * BuiltInCollisionImage() asks solidAt() about each pixel of each tile and stores index 1 where
 * the answer is solid. encodeBmp() turns that picture into 4-bit file bytes, which
 * BuiltInCollisionBmp() builds once and keeps, so the collision tileset loader can decode them
 * like a file.
 */
#include "model/BuiltInCollisionPage.h"

#include "base/ByteWriter.h"
#include "model/Tileset.h"

#include <array>

namespace brixa::model {

namespace {

// Tiles 0..24: the height of the solid part of each pixel column, left to
// right, measured up from the bottom edge of the tile.
constexpr std::array<std::array<uint8_t, 8>, 25> kColumnHeights = {{
    {0, 0, 0, 0, 0, 0, 0, 0}, // 0 empty
    {8, 8, 8, 8, 8, 8, 8, 8}, // 1 solid
    {1, 2, 3, 4, 5, 6, 7, 8}, // 2
    {1, 1, 2, 2, 3, 3, 4, 4}, // 3
    {5, 5, 6, 6, 7, 7, 8, 8}, // 4
    {1, 1, 1, 2, 2, 2, 3, 3}, // 5
    {3, 4, 4, 4, 5, 5, 5, 6}, // 6
    {6, 6, 7, 7, 7, 8, 8, 8}, // 7
    {8, 7, 6, 5, 4, 3, 2, 1}, // 8
    {8, 8, 7, 7, 6, 6, 5, 5}, // 9
    {4, 4, 3, 3, 2, 2, 1, 1}, // 10
    {8, 8, 8, 7, 7, 7, 6, 6}, // 11
    {6, 5, 5, 5, 4, 4, 4, 3}, // 12
    {3, 3, 2, 2, 2, 1, 1, 1}, // 13
    {4, 4, 4, 4, 4, 4, 4, 4}, // 14
    {2, 2, 2, 2, 2, 2, 2, 2}, // 15
    {8, 8, 8, 8, 7, 7, 7, 7}, // 16
    {6, 6, 6, 6, 5, 5, 5, 5}, // 17
    {4, 4, 4, 4, 3, 3, 3, 3}, // 18
    {2, 2, 2, 2, 1, 1, 1, 1}, // 19
    {1, 1, 1, 1, 2, 2, 2, 2}, // 20
    {3, 3, 3, 3, 4, 4, 4, 4}, // 21
    {5, 5, 5, 5, 6, 6, 6, 6}, // 22
    {7, 7, 7, 7, 8, 8, 8, 8}, // 23
    {6, 6, 6, 6, 6, 6, 6, 6}, // 24
}};

// Tiles 25..31: a circle with a stroke from lower left to upper right, one
// bit per pixel, bit 7 = column 0, rows from the top.
constexpr std::array<uint8_t, 8> kIconRows = {
    0b00111100, // columns 2-5
    0b01000010, // 1, 6
    0b10000101, // 0, 5, 7
    0b10001001, // 0, 4, 7
    0b10010001, // 0, 3, 7
    0b10100001, // 0, 2, 7
    0b01000010, // 1, 6
    0b00111100, // 2-5
};

constexpr int kTilesAcross = kBuiltInCollisionPageWidth / kTileSize;
constexpr uint8_t kNearWhite[3] = {248, 252, 248};

// x and y must be 0 to 7. Tile 2 has height 1 in column 0, so only y = 7 is solid there (7 >= 8 -
// 1). Height 0 asks for y >= 8, which no row meets.
bool solidAt(int tile, int x, int y) {
    if (tile < int(kColumnHeights.size()))
        return y >= kTileSize - kColumnHeights[std::size_t(tile)][std::size_t(x)];
    // Tiles from 25 up share one icon. Row 2 at x = 5 shifts 0b10000101 right by 2 and finds a set
    // bit.
    return (kIconRows[std::size_t(y)] >> (7 - x)) & 1;
}

std::vector<uint8_t> encodeBmp(const IndexedImage& image) {
    // Two pixels a byte make 32 bytes a row. BMP rows must fill a multiple of 4 bytes, which 32
    // does, so no padding is written.
    constexpr uint32_t rowBytes = kBuiltInCollisionPageWidth / 2;
    constexpr uint32_t pixelBytes = rowBytes * kBuiltInCollisionPageHeight;
    base::ByteWriter out;
    out.reserve(kBuiltInCollisionBmpSize);
    // File header.
    out.u8('B');
    out.u8('M');
    out.u32(uint32_t(kBuiltInCollisionBmpSize));
    out.u32(0);
    // 14 bytes of file header, 40 of information header and 16 x 4 of colour table put the pixels
    // at 118; 1024 pixel bytes then end the file at 1142. Both constants must follow a change of
    // layout.
    out.u32(uint32_t(kBuiltInCollisionPixelOffset));
    // Information header.
    out.u32(40);
    out.i32(kBuiltInCollisionPageWidth);
    // A positive height declares the rows bottom first, which the pixel loop below has to match.
    out.i32(kBuiltInCollisionPageHeight);
    out.u16(1);
    out.u16(4);
    out.u32(0); // uncompressed
    out.u32(pixelBytes);
    out.u32(0);
    out.u32(0);
    out.u32(16);
    out.u32(0);
    // Colour table: blue, green, red, 0.
    for (int entry = 0; entry < 16; ++entry) {
        const uint8_t* rgb = image.palette.data() + entry * 3;
        out.u8(rgb[2]);
        out.u8(rgb[1]);
        out.u8(rgb[0]);
        out.u8(0);
    }
    // Rows bottom first, two pixels a byte, the left one in the high nibble.
    for (int y = kBuiltInCollisionPageHeight - 1; y >= 0; --y) {
        const uint8_t* row = image.pixels.data() + std::size_t(y) * kBuiltInCollisionPageWidth;
        for (int x = 0; x < kBuiltInCollisionPageWidth; x += 2)
            out.u8(uint8_t((row[x] << 4) | (row[x + 1] & 0x0F)));
    }
    return std::move(out.buffer());
}

} // namespace

IndexedImage BuiltInCollisionImage() {
    IndexedImage image;
    image.width = kBuiltInCollisionPageWidth;
    image.height = kBuiltInCollisionPageHeight;
    image.pixels.assign(std::size_t(image.width) * std::size_t(image.height), 0);
    // Bytes 3-5 are palette entry 1; the other entries stay black from the zeroed default.
    image.palette[3] = kNearWhite[0];
    image.palette[4] = kNearWhite[1];
    image.palette[5] = kNearWhite[2];
    for (int tile = 0; tile < kBuiltInCollisionTileCount; ++tile) {
        // Tile 9 lands in column 1 of row 1, so its origin is (8, 8).
        const int originX = (tile % kTilesAcross) * kTileSize;
        const int originY = (tile / kTilesAcross) * kTileSize;
        for (int y = 0; y < kTileSize; ++y)
            for (int x = 0; x < kTileSize; ++x)
                if (solidAt(tile, x, y))
                    image.pixels[std::size_t(originY + y) * std::size_t(image.width) +
                                 std::size_t(originX + x)] = 1;
    }
    return image;
}

const std::vector<uint8_t>& BuiltInCollisionBmp() {
    // A local static is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
    static const std::vector<uint8_t> bytes = encodeBmp(BuiltInCollisionImage());
    return bytes;
}

} // namespace brixa::model
