/*
 * Tests the .cll collision set file: where it lies for a given image, what the loader accepts and
 * what the writer stores. The file holds width and height in tiles as little-endian 32-bit
 * integers, then one byte per tile. The loader tries the image's own letter case first and then
 * the lowercased name that the writer uses. A set whose size differs from the image's is not
 * loaded at all, not even in part.
 */
#include "io/CollisionSetFile.h"

#include "base/ByteWriter.h"
#include "fakes/TempFolder.h"
#include "io/FileBytes.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::io {
namespace {

TEST(CollisionSetPaths, ReaderKeepsLetterCaseAndWriterLowercasesTheFileName) {
    // read is the loader's first choice of path, and written is where a set for the same image is
    // saved.
    struct Case {
        const char* image;
        const char* read;
        const char* written;
    };
    // Only the last extension is replaced, so a.pcx.bmp gives a.pcx.cll, and the dot in the folder
    // a.v2 does not count as one. The read path also turns backslashes into slashes and drops
    // spaces around folder names, while the written path keeps the folder part exactly as given.
    const Case cases[] = {
        {"Maps/Tiles.bmp", "Maps/Tiles.cll", "Maps/tiles.cll"},
        {"map.pcx", "map.cll", "map.cll"},
        {"Tiles.PCX", "Tiles.cll", "tiles.cll"},
        // PNG pages too: a set written beside one must be the set read beside it.
        {"Art/Tiles.PNG", "Art/Tiles.cll", "Art/tiles.cll"},
        {"tiles.gif", "tiles.cll", "tiles.gif.cll"},
        {"noextension", "noextension.cll", "noextension.cll"},
        {"/Abs/Tiles.bmp", "/Abs/Tiles.cll", "/Abs/tiles.cll"},
        {"/tiles.bmp", "/tiles.cll", "/tiles.cll"},
        {"  maps\\sub  \\Tiles.bmp", "maps/sub/Tiles.cll", "  maps\\sub  \\tiles.cll"},
        {"set.bmp/tiles.bmp", "set.bmp/tiles.cll", "set.bmp/tiles.cll"},
        {"Set.BMP/tiles.pcx", "Set.BMP/tiles.cll", "Set.BMP/tiles.cll"},
        {"a.pcx.bmp", "a.pcx.cll", "a.pcx.cll"},
        {"a.v2/tiles", "a.v2/tiles.cll", "a.v2/tiles.cll"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CollisionSetReadPath(c.image), c.read) << c.image;
        EXPECT_EQ(CollisionSetWritePath(c.image), c.written) << c.image;
    }
}

// Sizes are in pixels: 64 x 32 makes 8 x 4 tiles, so a matching set has 32 values.
model::Tileset pageOf(const std::string& path, int width, int height) {
    model::Tileset tileset;
    tileset.path = path;
    tileset.image.width = width;
    tileset.image.height = height;
    tileset.image.pixels.assign(std::size_t(width) * std::size_t(height), 0);
    return tileset;
}

// valueCount is separate from width and height so that a test can build a file whose length
// contradicts its header.
std::vector<uint8_t> cllBytes(int32_t width, int32_t height, std::size_t valueCount) {
    base::ByteWriter out;
    out.i32(width);
    out.i32(height);
    for (std::size_t i = 0; i < valueCount; ++i)
        out.u8(uint8_t(i % 32));
    return out.buffer();
}

TEST(LoadCollisionSet, ReadsAMatchingFile) {
    testing::TempFolder folder;
    model::Tileset tileset = pageOf(folder.file("Tiles.bmp"), 64, 32);
    testing::writeBytes(folder.file("Tiles.cll"), cllBytes(8, 4, 32));
    ASSERT_TRUE(LoadCollisionSet(tileset));
    EXPECT_TRUE(tileset.hasCollisionSet);
    ASSERT_EQ(tileset.collisionSet.size(), 32u);
    // Value 9 is the second tile of the second row.
    EXPECT_EQ(tileset.collisionSet[9], 9);
    EXPECT_EQ(tileset.collisionSet[31], 31);
}

TEST(LoadCollisionSet, LoadsNothingFromAMissingShortOrMismatchedFile) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // 4 x 8 and -8 x -4 both multiply to the correct 32, so comparing the count is not enough;
    // width and height must each match. The 8 x 5 file carries all its 40 values, which leaves the
    // height as its only mismatch.
    const Case cases[] = {
        {"empty", {}},
        {"half a header", {8, 0, 0, 0}},
        {"header only", cllBytes(8, 4, 0)},
        {"one value short", cllBytes(8, 4, 31)},
        {"width differs", cllBytes(4, 8, 32)},
        {"height differs", cllBytes(8, 5, 40)},
        {"absurd size", cllBytes(0x7FFFFFFF, 0x7FFFFFFF, 32)},
        {"negative size", cllBytes(-8, -4, 32)},
    };
    testing::TempFolder folder;
    for (const Case& c : cases) {
        // A new tileset for each case, so that the flag and the set cannot be leftovers from the
        // previous one.
        model::Tileset tileset = pageOf(folder.file("tiles.bmp"), 64, 32);
        testing::writeBytes(folder.file("tiles.cll"), c.bytes);
        EXPECT_FALSE(LoadCollisionSet(tileset)) << c.what;
        EXPECT_FALSE(tileset.hasCollisionSet) << c.what;
        EXPECT_TRUE(tileset.collisionSet.empty()) << c.what;
    }
    model::Tileset tileset = pageOf(folder.file("other.bmp"), 64, 32);
    // No set was written for this name, which covers the missing file.
    EXPECT_FALSE(LoadCollisionSet(tileset));
    // A file in the image's own letter case comes before the lowercased name.
    testing::writeBytes(folder.file("tiles.cll"), cllBytes(8, 4, 32));
    // The lowercase file would fit, but the loader settles on the first file it finds and does not
    // try the next one after rejecting it.
    testing::writeBytes(folder.file("Tiles.cll"), cllBytes(8, 5, 40));
    tileset = pageOf(folder.file("Tiles.bmp"), 64, 32);
    EXPECT_FALSE(LoadCollisionSet(tileset)) << "the case-kept file does not fit the image";
}

TEST(WriteCollisionSet, WrittenSetsReadBack) {
    testing::TempFolder folder;
    // The capital letters matter: the set is saved as page.cll, so reading it back relies on the
    // loader's second, lowercased name.
    model::Tileset source = pageOf(folder.file("Page.BMP"), 64, 32);
    for (int i = 0; i < 32; ++i)
        source.collisionSet.push_back(uint8_t(31 - i));
    source.hasCollisionSet = true;
    std::string message;
    const std::string path = CollisionSetWritePath(source.path);
    // No size is passed, so the 8 x 4 in the header has to come from the tileset's image.
    ASSERT_TRUE(WriteCollisionSet(source, path, message)) << message;
    EXPECT_EQ(testing::readBytes(path).size(), 8u + 32u);

    model::Tileset reread = pageOf(source.path, 64, 32);
    ASSERT_TRUE(LoadCollisionSet(reread));
    EXPECT_EQ(reread.collisionSet, source.collisionSet);
}

TEST(WriteCollisionSet, LayerCellsGiveTheLowByteOfTheirTile) {
    testing::TempFolder folder;
    model::MapLayer layer;
    layer.kind = model::LayerKind::Collision;
    layer.width = 3;
    layer.height = 2;
    layer.cells = std::make_unique<model::TileCell[]>(6);
    // The high byte counts up along with the low one: cell 3 holds 0x304, of which only 0x04
    // reaches the file.
    for (int i = 0; i < 6; ++i)
        layer.cells[std::size_t(i)].tile = uint16_t(0x100 * i + i + 1);
    std::string message;
    const std::string path = folder.file("layer.cll");
    ASSERT_TRUE(WriteCollisionSet(layer, path, message)) << message;
    EXPECT_EQ(testing::readBytes(path),
              (std::vector<uint8_t>{3, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3, 4, 5, 6}));
}

TEST(WriteCollisionSet, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    testing::TempFolder folder;
    const std::string path = folder.file("tiles.cll");
    testing::writeBytes(path, {9, 9});
    std::string message;
    FailNextAtomicWrites(1);
    // The arguments describe a valid 1 x 1 set, so the injected failure is the only reason to
    // fail.
    EXPECT_FALSE(WriteCollisionSet(path, 1, 1, {5}, message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(testing::readBytes(path), (std::vector<uint8_t>{9, 9}));
}

} // namespace
} // namespace brixa::io
