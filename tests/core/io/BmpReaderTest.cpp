/*
 * Tests the bitmap reader by feeding it files built in memory field by field. A test starts from
 * BmpFields, usually the 8 x 8 picture of eightBitFields, bends a field or two, turns them into
 * bytes with buildBmp and hands those to DecodeBmp through decode, or to ReadBmp when the effect
 * on a whole Tileset matters. Refusals are checked by their exact message, so the cases also pin
 * down which check speaks first when a file has several faults. The last tests go through real
 * files in a temporary folder and through forced allocation failures.
 */
#include "io/BmpReader.h"

#include "DecodedImage.h"
#include "ImageBuilders.h"
#include "base/Allocation.h"
#include "fakes/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::io {
namespace {

using testing::BmpFields;
using testing::buildBmp;

// An 8 x 8 8-bit bitmap whose stored row r holds the value 10 + r.
BmpFields eightBitFields() {
    // Everything but the rows keeps its default: 8 x 8, a 40-byte header and 256 table entries.
    // The rows therefore start at 14 + 40 + 1024 = 1078 and the file is 1142 bytes long, numbers
    // that later cases rely on.
    BmpFields fields;
    for (int row = 0; row < 8; ++row)
        fields.rows.insert(fields.rows.end(), 8, uint8_t(10 + row));
    return fields;
}

using testing::Decoded;

// The name given here is the one that the expected messages quote as <tiles.bmp>.
Decoded decode(const std::vector<uint8_t>& bytes) {
    return testing::decodeWith(DecodeBmp, bytes, "tiles.bmp");
}

// The palette is one flat run of red, green, blue bytes, so entry 3 sits at bytes 9 to 11. The
// index must stay below the number of entries, as nothing here checks it.
std::array<uint8_t, 3> colour(const model::IndexedImage& image, int index) {
    const std::size_t at = std::size_t(index) * 3;
    return {image.palette[at], image.palette[at + 1], image.palette[at + 2]};
}

TEST(BmpReader, RowsComeBottomUpAndColoursTurnIntoRedGreenBlue) {
    const Decoded result = decode(buildBmp(eightBitFields()));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.image.width, 8);
    EXPECT_EQ(result.image.height, 8);
    EXPECT_EQ(result.image.pixels[0], 17);     // top row = last stored row
    EXPECT_EQ(result.image.pixels[7 * 8], 10); // bottom row = first stored row
    // The file stores blue first: entry 3 is written as 252, 6, 3 and has to come out as 3, 6,
    // 252. In entry 255 the green value 2 * 255 = 510 wraps to 254 in a byte.
    EXPECT_EQ(colour(result.image, 3), (std::array<uint8_t, 3>{3, 6, 252}));
    EXPECT_EQ(colour(result.image, 255), (std::array<uint8_t, 3>{255, 254, 0}));
}

TEST(BmpReader, FourBitPixelsTakeTheHighNibbleFirstAndLeaveUpperColoursBlack) {
    BmpFields fields;
    fields.bitCount = 4;
    // Must match the depth: the builder places the rows right behind as many entries as it writes.
    fields.tableEntries = 16;
    // Eight 4-bit pixels fill 4 bytes, already a multiple of four, so the rows need no padding.
    // Only stored row 7, the top one on screen, has content: 0x1F, 0x1E, 0x1D, 0x1C, which read
    // high nibble first give 1, F, 1, E and so on.
    for (int row = 0; row < 8; ++row)
        for (int i = 0; i < 4; ++i)
            fields.rows.push_back(row == 7 ? uint8_t(0x10 | (15 - i)) : uint8_t(0));
    const Decoded result = decode(buildBmp(fields));
    ASSERT_TRUE(result.ok) << result.message;
    const std::vector<uint8_t> topRow(result.image.pixels.begin(), result.image.pixels.begin() + 8);
    EXPECT_EQ(topRow, (std::vector<uint8_t>{1, 0xF, 1, 0xE, 1, 0xD, 1, 0xC}));
    EXPECT_EQ(colour(result.image, 15), (std::array<uint8_t, 3>{15, 30, 240}));
    // The palette has 256 entries at either depth, so those that a 16-entry table cannot fill must
    // read as black and not as leftover bytes.
    for (int index = 16; index < 256; ++index)
        EXPECT_EQ(colour(result.image, index), (std::array<uint8_t, 3>{0, 0, 0})) << index;
}

TEST(BmpReader, ColourTableFollowsTheHeaderSize) {
    // The builder fills a header beyond 40 bytes with zeros. A reader that looked for the table at
    // byte 54 whatever the header size would find those zeros and give black for entry 1.
    for (const uint32_t headerSize : {40u, 108u, 124u}) {
        BmpFields fields = eightBitFields();
        fields.headerSize = headerSize;
        const Decoded result = decode(buildBmp(fields));
        ASSERT_TRUE(result.ok) << headerSize << ": " << result.message;
        EXPECT_EQ(colour(result.image, 1), (std::array<uint8_t, 3>{1, 2, 254})) << headerSize;
        EXPECT_EQ(result.image.pixels[0], 17) << headerSize;
    }
}

TEST(BmpReader, ColoursUsedSetsTheTableLength) {
    // coloursUsed is what the header claims and written is how many entries are really in the
    // file. expectedEntries is how many the reader should take, which is the smaller of the claim,
    // the depth's maximum and the room before the rows.
    struct Case {
        uint16_t bitCount;
        uint32_t coloursUsed;
        uint32_t written;
        int expectedEntries;
    };
    // In the last case the header asks for all 256 colours, but the rows start at 14 + 40 + 12 * 4
    // = 102. Reading on would turn pixel bytes into colours.
    const Case cases[] = {
        {8, 0, 256, 256}, // 0 means all
        {8, 20, 20, 20},  // a short table
        {8, 1, 1, 1},
        {8, 300, 256, 256}, // beyond the depth: all
        {8, 0xFFFFFFFF, 256, 256},
        {4, 0, 16, 16},
        {4, 5, 5, 5},
        {4, 17, 16, 16},
        {8, 0, 12, 12}, // all, but the rows begin after 12 entries
    };
    for (const Case& c : cases) {
        BmpFields fields = eightBitFields();
        fields.bitCount = c.bitCount;
        fields.coloursUsed = c.coloursUsed;
        fields.tableEntries = c.written;
        // Shrinks the 64 bytes of the 8-bit rows to 32, eight rows of 4 bytes, which is what an 8
        // x 8 picture takes at 4 bits.
        if (c.bitCount == 4)
            fields.rows.resize(32, 0x12);
        const Decoded result = decode(buildBmp(fields));
        ASSERT_TRUE(result.ok) << c.coloursUsed << ": " << result.message;
        // Checking both sides of the boundary pins the length exactly. With 20 entries, entry 19
        // must be (19, 38, 236) and entry 20 black.
        const int last = c.expectedEntries - 1;
        EXPECT_EQ(colour(result.image, last),
                  (std::array<uint8_t, 3>{uint8_t(last), uint8_t(2 * last), uint8_t(255 - last)}))
            << c.coloursUsed;
        // With a full table there is no entry 256 to look at, and colour would read past the
        // palette.
        if (c.expectedEntries < 256) {
            EXPECT_EQ(colour(result.image, c.expectedEntries), (std::array<uint8_t, 3>{0, 0, 0}))
                << c.coloursUsed;
        }
    }
}

TEST(BmpReader, EveryRefusalHasItsMessage) {
    struct Case {
        const char* what;
        // Edits the fields before the file is built, so the builder still writes a matching file
        // size and row offset unless the case overrides them.
        std::function<void(BmpFields&)> change;
        // Edits the finished bytes, for damage that the fields cannot express, such as a cut or a
        // swapped signature.
        std::function<void(std::vector<uint8_t>&)> damage;
        std::string message;
    };
    const auto none = [](std::vector<uint8_t>&) {};
    const auto keep = [](BmpFields&) {};
    // Each case leaves the rest of the 8 x 8 file intact. The real length is 64 + 1078 = 1142, so
    // the second case claims 1143. Cuts go through cutBmp, which also corrects the file-size
    // field; otherwise the table cut would be refused for its size before the table was looked at.
    const Case cases[] = {
        {"file-size field 0", [](BmpFields& s) { s.fileSizeField = 0; }, none,
         "The file <tiles.bmp> is not a valid bitmap file!"},
        {"file-size field one too big", [](BmpFields& s) { s.fileSizeField = 8 * 8 + 1078 + 1; },
         none, "The file <tiles.bmp> is not a valid bitmap file!"},
        {"signature MB", keep, [](std::vector<uint8_t>& b) { std::swap(b[0], b[1]); },
         "The file <tiles.bmp> is not a valid bitmap file!"},
        {"header cut at 53 bytes", keep, [](std::vector<uint8_t>& b) { testing::cutBmp(b, 53); },
         "The file <tiles.bmp> is not a valid bitmap file!"},
        {"run-length compression", [](BmpFields& s) { s.compression = 1; }, none,
         "File <tiles.bmp> is a compressed 8-bit bitmap (8-bit run-length encoding).\n\nOnly "
         "uncompressed bitmaps are currently supported."},
        {"32-bit bit fields",
         [](BmpFields& s) {
             // Both the depth and the compression are unsupported here. The message expected is
             // the one about compression, so that check has to come before the one on depth.
             s.bitCount = 32;
             s.compression = 3;
         },
         none,
         "File <tiles.bmp> is a compressed 32-bit bitmap (bit fields).\n\nOnly uncompressed "
         "bitmaps are currently supported."},
        {"24 bits", [](BmpFields& s) { s.bitCount = 24; }, none,
         "File <tiles.bmp> is in 24-bit format.\n\nOnly 4- and 8-bit .bmp files are supported."},
        {"5 bits", [](BmpFields& s) { s.bitCount = 5; }, none,
         "File <tiles.bmp> is in 5-bit format.\n\nOnly 4- and 8-bit .bmp files are supported."},
        {"7 bits", [](BmpFields& s) { s.bitCount = 7; }, none,
         "File <tiles.bmp> is in 7-bit format.\n\nOnly 4- and 8-bit .bmp files are supported."},
        {"60 x 48",
         [](BmpFields& s) {
             // 48 is a multiple of 8 but 60 is not, so one bad side is enough. The file still
             // holds only 64 row bytes, which means the dimensions must be judged before the
             // extent of the rows.
             s.width = 60;
             s.height = 48;
         },
         none,
         "All tilesets must have sides in multiples of 8, such as 64x48 or 128x128.  File "
         "<tiles.bmp> has dimensions of 60x48.\n"},
        {"-64 high (passes the multiple-of-8 test)", [](BmpFields& s) { s.height = -64; }, none,
         "File <tiles.bmp> has dimensions of 8x-64.\n\nOnly bitmaps with a positive width and "
         "height, stored bottom row first, are supported."},
        {"0 wide", [](BmpFields& s) { s.width = 0; }, none,
         "File <tiles.bmp> has dimensions of 0x8.\n\nOnly bitmaps with a positive width and "
         "height, stored bottom row first, are supported."},
        {"OS/2 header", [](BmpFields& s) { s.headerSize = 12; }, none,
         "File <tiles.bmp> has a bitmap header of 12 bytes.\n\nOnly bitmaps with a header of "
         "40 bytes or more are supported."},
        {"header size near 2^32",
         [](BmpFields& s) {
             // Guards against 32-bit wrap-around: 14 + 0xFFFFFFF0 + 1024 wraps to 1022, which
             // would seem to lie inside the file. The row offset is given outright because the
             // builder's own sum would wrap the same way.
             s.headerSize = 0xFFFFFFF0;
             s.rowOffset = 1078;
         },
         none, "The file <tiles.bmp> is damaged: its colour table runs past the end of the file."},
        {"table cut", keep, [](std::vector<uint8_t>& b) { testing::cutBmp(b, 54 + 400); },
         "The file <tiles.bmp> is damaged: its colour table runs past the end of the file."},
        {"rows inside the header", [](BmpFields& s) { s.rowOffset = 20; }, none,
         "The file <tiles.bmp> is damaged: its pixel rows start inside its header."},
        {"one row byte missing", [](BmpFields& s) { s.rows.pop_back(); }, none,
         "The file <tiles.bmp> is damaged: its pixel rows run past the end of the file."},
        {"offset near 2^32", [](BmpFields& s) { s.rowOffset = 0xFFFFFF00; }, none,
         "The file <tiles.bmp> is damaged: its pixel rows run past the end of the file."},
        {"2048 x 1024, the largest page, from a small file",
         [](BmpFields& s) {
             // The header asks for 2048 * 1024 = 2097152 row bytes while the file holds 64.
             s.width = 2048;
             s.height = 1024;
         },
         none, "The file <tiles.bmp> is damaged: its pixel rows run past the end of the file."},
    };
    for (const Case& c : cases) {
        BmpFields fields = eightBitFields();
        // The order matters: fields first, then the build, then the damage to the bytes. Starting
        // from fresh fields keeps one case from leaking into the next.
        c.change(fields);
        std::vector<uint8_t> bytes = buildBmp(fields);
        c.damage(bytes);
        const Decoded result = decode(bytes);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
        // A refused file must leave neither dimensions nor pixels that a caller could take for an
        // image.
        EXPECT_TRUE(result.image.empty() && result.image.pixels.empty()) << c.what;
    }
}

// Tries all lengths from 0 to one byte short of the whole file, so the cut falls once at each
// place in the header, the table and the rows.
TEST(BmpReader, ShortBuffersAreRefusedWithoutReadingPastThem) {
    const std::vector<uint8_t> whole = buildBmp(eightBitFields());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // A copy of exactly `length` bytes, so ASan sees any read beyond.
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
        // The vector already has this length; the call is there for the file-size field. With the
        // old size in it, the cuts could all be refused by the size check and the later bounds
        // checks would go untested.
        testing::cutBmp(cut, length);
        // Fresh in each round, so that a message left by the previous length cannot satisfy the
        // check below.
        model::IndexedImage image;
        std::string message;
        EXPECT_FALSE(DecodeBmp(cut.data(), cut.size(), "cut.bmp", image, message)) << length;
        EXPECT_FALSE(message.empty()) << length;
    }
}

TEST(BmpReader, ReadBmpFillsTheTilesetAndItsRgbaButNoMetrics) {
    model::Tileset tileset;
    tileset.path = "memory.bmp";
    const std::vector<uint8_t> bytes = buildBmp(eightBitFields());
    std::string message;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadBmp(tileset, bytes.data(), bytes.size(), message, rgba)) << message;
    // Success also writes the message, so callers have to go by the return value and not by
    // whether the message is empty.
    EXPECT_EQ(message, "No errors.");
    EXPECT_EQ(tileset.image.width, 8);
    EXPECT_EQ(rgba.size(), 8u * 8u * 4u);
    // Counting tiles is not part of ReadBmp; a caller that needs tileCount has to work it out
    // after a successful read.
    EXPECT_EQ(tileset.tileCount, 0);
}

TEST(BmpReader, NothingOfAFailedImageRemains) {
    model::Tileset tileset;
    tileset.path = "memory.bmp";
    std::vector<uint8_t> good = buildBmp(eightBitFields());
    std::string message;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadBmp(tileset, good.data(), good.size(), message, rgba));
    // Set by hand so that there is something to lose: the failing read below has to clear the
    // collision set along with the image.
    tileset.hasCollisionSet = true;
    tileset.collisionSet = {1};

    BmpFields cut = eightBitFields();
    // Keeps 40 of the 64 row bytes. The header and table stay valid and the file-size field tells
    // the true length, so the read fails only at the rows, after the rest has been accepted.
    cut.rows.resize(40);
    const std::vector<uint8_t> bad = buildBmp(cut);
    EXPECT_FALSE(ReadBmp(tileset, bad.data(), bad.size(), message, rgba));
    EXPECT_TRUE(tileset.image.pixels.empty());
    EXPECT_EQ(tileset.image.width, 0);
    // Byte 3 is the red of entry 1, which the good file set to 1, so a 0 shows that the old
    // palette is gone. Entry 0 would prove less, as its red is 0 anyway.
    EXPECT_EQ(tileset.image.palette[3], 0);
    EXPECT_FALSE(tileset.hasCollisionSet);
    EXPECT_TRUE(tileset.collisionSet.empty());
    EXPECT_TRUE(rgba.empty());
}

TEST(BmpReader, FileMessages) {
    testing::TempFolder folder;
    model::Tileset tileset;
    std::string message;
    std::vector<uint8_t> rgba;

    tileset.path = folder.file("missing.bmp");
    EXPECT_FALSE(ReadBmpFile(tileset, message, rgba));
    EXPECT_EQ(message, "File <" + tileset.path + "> not found!");

    // The folder itself exists but is no file, so merely testing whether the path exists would not
    // be enough to give this message.
    tileset.path = folder.path().string();
    EXPECT_FALSE(ReadBmpFile(tileset, message, rgba));
    EXPECT_EQ(message, "File <" + tileset.path + "> not found!");

    tileset.path = folder.file("empty.bmp");
    testing::writeBytes(tileset.path, {});
    EXPECT_FALSE(ReadBmpFile(tileset, message, rgba));
    EXPECT_EQ(message, "File <" + tileset.path + "> is empty!");
}

TEST(BmpReader, AllocationFailuresAreReportedInWords) {
    testing::TempFolder folder;
    model::Tileset tileset;
    tileset.path = folder.file("tiles.bmp");
    testing::writeBytes(tileset.path, buildBmp(eightBitFields()));
    std::string message;
    std::vector<uint8_t> rgba;

    // Armed directly before the call it is meant for, since a counted allocation in between would
    // use up the fault.
    base::AllocationFaults::failNext(1); // the file buffer
    EXPECT_FALSE(ReadBmpFile(tileset, message, rgba));
    EXPECT_EQ(message,
              "Memory allocation faile while trying to load the file <" + tileset.path + ">!");

    const std::vector<uint8_t> bytes = buildBmp(eightBitFields());
    // These bytes are already in memory, so no file buffer is needed and the first allocation to
    // fail is the one for the pixels. The different wording of the two messages shows which step
    // failed.
    base::AllocationFaults::failNext(1); // the pixels
    EXPECT_FALSE(ReadBmp(tileset, bytes.data(), bytes.size(), message, rgba));
    EXPECT_EQ(message, "Memory allocation failed trying to load <" + tileset.path + ">!");
    // The fault setting outlives this test's own objects, so it is cleared before other tests run.
    base::AllocationFaults::reset();
    EXPECT_TRUE(tileset.image.pixels.empty());
    EXPECT_TRUE(rgba.empty());
}

} // namespace
} // namespace brixa::io
