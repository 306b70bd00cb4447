/*
 * Checks the 8-bit BMP encoder byte by byte, then through the reader, then when writing fails. The
 * tests share one synthetic image whose pixels all differ and whose palette entries all differ, so
 * a swapped row, column or colour channel shows up as a wrong value. The layout test looks at the
 * encoder's buffer in memory; the other two go through files in a temporary folder.
 */
#include "io/BmpWriter.h"

#include "fakes/TempFolder.h"
#include "io/BmpReader.h"
#include "io/FileBytes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::io {
namespace {

using testing::u16At;
using testing::u32At;

// 16 x 8: pixel (x, y) = 16y + x; palette entry i = (i, 255 - i, 3i).
model::IndexedImage sampleImage() {
    model::IndexedImage image;
    image.width = 16;
    image.height = 8;
    for (int i = 0; i < 128; ++i)
        image.pixels.push_back(uint8_t(i));
    for (int i = 0; i < 256; ++i) {
        image.palette[std::size_t(i) * 3] = uint8_t(i);
        image.palette[std::size_t(i) * 3 + 1] = uint8_t(255 - i);
        // The cast wraps at 256, so entry 100 gets 300 - 256 = 44.
        image.palette[std::size_t(i) * 3 + 2] = uint8_t(3 * i);
    }
    return image;
}

TEST(BmpWriter, WritesTheFixedEightBitLayout) {
    const model::IndexedImage image = sampleImage();
    const std::vector<uint8_t> bytes =
        EncodeBmp8(image.pixels.data(), image.width, image.height, image.palette.data());
    // One byte per pixel after 1078 bytes: 14 of file header, 40 of info header and 256 x 4 of
    // palette. A width of 16 is a multiple of four, so the rows need no padding.
    ASSERT_EQ(bytes.size(), 16u * 8u + 1078u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(u32At(bytes, 2), 16u * 8u + 1078u);
    EXPECT_EQ(u32At(bytes, 6), 0u);
    EXPECT_EQ(u32At(bytes, 10), 1078u);
    EXPECT_EQ(u32At(bytes, 14), 40u);
    EXPECT_EQ(u32At(bytes, 18), 16u);
    EXPECT_EQ(u32At(bytes, 22), 8u);
    EXPECT_EQ(u16At(bytes, 26), 1u);
    EXPECT_EQ(u16At(bytes, 28), 8u);
    EXPECT_EQ(u32At(bytes, 30), 0u);
    // The image size may be zero because offset 30 marks the pixels as uncompressed.
    EXPECT_EQ(u32At(bytes, 34), 0u);
    EXPECT_EQ(u32At(bytes, 38), 10u);
    EXPECT_EQ(u32At(bytes, 42), 10u);
    EXPECT_EQ(u32At(bytes, 46), 256u);
    EXPECT_EQ(u32At(bytes, 50), 256u);
    // Entry 7: blue, green, red, 0.
    EXPECT_EQ(bytes[54 + 28], 21);
    // Each entry takes four bytes, so entry 7 starts 28 bytes into the palette; its green is 255 -
    // 7 = 248.
    EXPECT_EQ(bytes[54 + 29], 248);
    EXPECT_EQ(bytes[54 + 30], 7);
    EXPECT_EQ(bytes[54 + 31], 0);
    // Rows bottom first: the first stored row is image row 7.
    EXPECT_EQ(bytes[1078], 7 * 16);
    // The last stored row is image row 0, whose last pixel is 15.
    EXPECT_EQ(bytes[1078 + 7 * 16 + 15], 15);
}

TEST(BmpWriter, WrittenImagesReadBackUnchanged) {
    testing::TempFolder folder;
    const model::IndexedImage image = sampleImage();
    const std::string path = folder.file("out.bmp");
    std::string message;
    ASSERT_TRUE(WriteImageBmp(path, image, message)) << message;

    model::Tileset tileset;
    tileset.path = path;
    std::vector<uint8_t> rgba;
    // The reader takes the file name from the tileset, so path has to be set before this call.
    ASSERT_TRUE(ReadBmpFile(tileset, message, rgba)) << message;
    EXPECT_EQ(tileset.image.width, image.width);
    EXPECT_EQ(tileset.image.height, image.height);
    EXPECT_EQ(tileset.image.pixels, image.pixels);
    EXPECT_EQ(tileset.image.palette, image.palette);
}

TEST(BmpWriter, FailureNamesTheFileAndKeepsTheOldOne) {
    testing::TempFolder folder;
    const model::IndexedImage image = sampleImage();
    std::string message;

    const std::string nowhere = folder.file("no/such/folder/out.bmp");
    EXPECT_FALSE(WriteImageBmp(nowhere, image, message));
    EXPECT_EQ(message, "File <" + nowhere +
                           "> could not be opened for writing.\n\nCould not create a temporary "
                           "file beside " +
                           nowhere + ": No such file or directory.");

    const std::string path = folder.file("old.bmp");
    testing::writeBytes(path, {1, 2, 3});
    // Armed just before the call it is meant for, since the count of 1 covers a single atomic
    // write.
    FailNextAtomicWrites(1);
    EXPECT_FALSE(WriteImageBmp(path, image, message));
    EXPECT_EQ(message, "File <" + path + "> could not be written.\n\nCould not write " + path +
                           ": No space left on device.");
    // A failed write must leave the target whole, not truncated or half replaced.
    EXPECT_EQ(testing::readBytes(path), (std::vector<uint8_t>{1, 2, 3}));
}

} // namespace
} // namespace brixa::io
