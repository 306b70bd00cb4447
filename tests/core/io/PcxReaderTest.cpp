/*
 * Checks the PCX decoder on small files built in memory, then the reader that loads from disk.
 * Most tests start from a PcxFields, bend a field or the encoded data, turn it into bytes with
 * buildPcx() and pass those to decode(), which hands back outcome, image and message together.
 * Palette position, run lengths, extent and row padding come first. The refusals follow, with
 * their wording and the demand that a failure leaves no picture behind.
 */
#include "io/PcxReader.h"

#include "DecodedImage.h"
#include "ImageBuilders.h"
#include "fakes/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::io {
namespace {

using testing::buildPcx;
using testing::PcxFields;

using testing::Decoded;

// The name given here is only a label for the messages, which is why the expected texts below
// quote <tiles.pcx>.
Decoded decode(const std::vector<uint8_t>& bytes) {
    return testing::decodeWith(DecodePcx, bytes, "tiles.pcx");
}

// An 8 x 8 page: pixel (x, y) = 8y + x, all as literal bytes.
PcxFields rampFields() {
    PcxFields fields;
    std::vector<uint8_t> pixels(64);
    // Values stop at 63, below 0xC0 where run bytes begin, so one data byte stands for one pixel.
    // Tests that shorten the data rely on this: resize(40) leaves exactly 40 pixels.
    for (int i = 0; i < 64; ++i)
        pixels[std::size_t(i)] = uint8_t(i);
    fields.data = testing::pcxLiterals(pixels);
    return fields;
}

TEST(PcxReader, LiteralsAndPaletteFromTheEnd) {
    const Decoded result = decode(buildPcx(rampFields()));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.image.width, 8);
    EXPECT_EQ(result.image.height, 8);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(result.image.pixels[std::size_t(i)], i);
    // Three palette bytes in different entries and channels pin down both offset and channel
    // order: red of entry 0, green of entry 200 and blue of entry 255, the very last byte. A
    // palette read one byte off would miss them.
    EXPECT_EQ(result.image.palette[0], 255);
    EXPECT_EQ(result.image.palette[3 * 200 + 1], 200);
    EXPECT_EQ(result.image.palette[3 * 255 + 2], 127);
}

// The marker 0x0C is accepted in two places: straight after the last row, or 769 bytes before the
// end (the marker and 256 * 3 colour bytes). Trailing bytes spoil the second place and padding
// spoils the first, so either alone still loads. With two bytes on each side the marker is 771
// bytes from the end and two past the rows, and neither place has it.
TEST(PcxReader, PaletteIsFoundRightAfterTheRowsOrAtTheEnd) {
    struct Case {
        const char* what;
        std::vector<uint8_t> betweenRowsAndPalette;
        std::vector<uint8_t> afterPalette;
        bool loads;
    };
    const Case cases[] = {
        {"three bytes after the palette", {}, {0, 0, 0}, true},
        {"a byte like the marker after the palette", {}, {0x0C}, true},
        {"padding between the rows and the palette", {0, 0, 0, 0}, {}, true},
        {"bytes on both sides: no marker where one is looked for", {0, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        PcxFields fields = rampFields();
        // The padding goes into the encoded data because buildPcx() puts the palette after it; the
        // trailing bytes can only be added once the file is built.
        fields.data.insert(fields.data.end(), c.betweenRowsAndPalette.begin(),
                           c.betweenRowsAndPalette.end());
        std::vector<uint8_t> bytes = buildPcx(fields);
        bytes.insert(bytes.end(), c.afterPalette.begin(), c.afterPalette.end());
        const Decoded result = decode(bytes);
        // The outcome is asserted before the pixels are looked at, since a refused file has an
        // empty image that must not be indexed.
        ASSERT_EQ(result.ok, c.loads) << c.what << ": " << result.message;
        if (!c.loads) {
            EXPECT_EQ(result.message, "The file <tiles.pcx> is not a valid .pcx file!") << c.what;
            continue;
        }
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(result.image.pixels[std::size_t(i)], i) << c.what;
        EXPECT_EQ(result.image.palette[0], 255) << c.what;
        EXPECT_EQ(result.image.palette[3 * 200 + 1], 200) << c.what;
        EXPECT_EQ(result.image.palette[3 * 255 + 2], 127) << c.what;
    }
}

TEST(PcxReader, RunsContinueAcrossRowEnds) {
    // 16 x 8: a run of 20 of value 5 covers row 0 and 4 pixels of row 1, then
    // runs of 60 and 48 of value 200 (which needs a run, being >= 0xC0).
    PcxFields fields;
    fields.xMax = 15;
    // A count has six bits, so one run covers at most 63 pixels. The 108 pixels of value 200
    // therefore need two runs, and 20 + 60 + 48 = 128 fills the 16 x 8 page exactly.
    fields.data = {0xC0 + 20, 5, 0xC0 + 60, 200, 0xC0 + 48, 200};
    const Decoded result = decode(buildPcx(fields));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.image.width, 16);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(result.image.pixels[std::size_t(i)], i < 20 ? 5 : 200) << i;
}

TEST(PcxReader, ZeroCountRunsYieldNothingAndAFinalRunStopsAtTheLastPixel) {
    PcxFields fields;
    // The two runs of count 0 still use up their value byte 9 but give no pixel. The first run of
    // 63 fills pixels 0 to 62, and the second has room for pixel 63 only, so its other 62 repeats
    // must be dropped rather than written past the image.
    fields.data = {0xC0, 9, 0xC0 + 63, 7, 0xC0, 9, 0xC0 + 63, 8};
    const Decoded result = decode(buildPcx(fields));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.image.pixels[62], 7);
    EXPECT_EQ(result.image.pixels[63], 8);
}

TEST(PcxReader, SizeComesFromTheExtentInEitherOrder) {
    PcxFields fields;
    fields.xMin = 40;
    fields.xMax = 33; // |33 - 40| + 1 = 8
    fields.yMin = 100;
    fields.yMax = 115;
    // 63 + 63 + 2 = 128 pixels, the 8 x 16 that the extent gives: |115 - 100| + 1 = 16 rows.
    fields.data = {0xC0 + 63, 1, 0xC0 + 63, 1, 0xC0 + 2, 1};
    const Decoded result = decode(buildPcx(fields));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.image.width, 8);
    EXPECT_EQ(result.image.height, 16);
}

TEST(PcxReader, ScanLinesLongerThanTheWidthDropTheirPadding) {
    PcxFields fields;
    fields.bytesPerLine = 10;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            fields.data.push_back(uint8_t(y * 8 + x));
        // Each row is 8 literals and a run of two 99s, 10 bytes once decoded. If the padding were
        // kept, pixel 8 would be 99 instead of 8 and each later row would slip by two more.
        fields.data.insert(fields.data.end(), {0xC0 + 2, 99});
    }
    const Decoded result = decode(buildPcx(fields));
    ASSERT_TRUE(result.ok) << result.message;
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(result.image.pixels[std::size_t(i)], i);
}

// Each case spoils one aspect of a page that otherwise loads, so the message can be traced to that
// change. The texts are compared whole, including the numbers put into them.
TEST(PcxReader, EveryRefusalHasItsMessage) {
    struct Case {
        const char* what;
        std::function<void(PcxFields&)> change;
        std::string message;
    };
    const Case cases[] = {
        {"manufacturer 11", [](PcxFields& s) { s.manufacturer = 11; },
         "The file <tiles.pcx> is not a valid .pcx file!"},
        {"version 3", [](PcxFields& s) { s.version = 3; },
         "The file <tiles.pcx> is not a valid .pcx file!"},
        {"4 bits", [](PcxFields& s) { s.bitsPerPixel = 4; },
         "File <tiles.pcx> has 1 colour plane(s) of 4 bit(s).\n\nOnly 8-bit .pcx files with one "
         "colour plane are supported."},
        {"3 planes", [](PcxFields& s) { s.planes = 3; },
         "File <tiles.pcx> has 3 colour plane(s) of 8 bit(s).\n\nOnly 8-bit .pcx files with one "
         "colour plane are supported."},
        {"100 x 64",
         [](PcxFields& s) {
             // The extent is inclusive, so 99 and 63 mean 100 x 64. The height is a multiple of 8
             // and the width is not, so one bad side is enough for a refusal.
             s.xMax = 99;
             s.yMax = 63;
         },
         "All tilesets must have sides in multiples of 8, such as 64x48 or 128x128.  File "
         "<tiles.pcx> has dimensions of 100x64.\n"},
        {"bytes per line below the width", [](PcxFields& s) { s.bytesPerLine = 6; },
         "The file <tiles.pcx> is not a valid .pcx file!"},
        {"no 0x0C before the palette", [](PcxFields& s) { s.paletteMarker = false; },
         "The file <tiles.pcx> is not a valid .pcx file!"},
        {"data ends early", [](PcxFields& s) { s.data.resize(40); },
         "The file <tiles.pcx> is damaged: its image data ends before all 8x8 pixels are "
         "decoded."},
        {"ends on a run byte",
         [](PcxFields& s) {
             // This gives 63 of the 64 pixels, then a run byte without its value. The next byte in
             // the file is the palette marker, which must not be taken as the missing value.
             s.data = {0xC0 + 63, 1, 0xC0 + 1};
         },
         "The file <tiles.pcx> is damaged: its image data ends before all 8x8 pixels are "
         "decoded."},
        {"2048 x 1024, the largest page, from a small file",
         [](PcxFields& s) {
             // 2048 x 1024 makes 32768 tiles of 64 pixels. The size itself is accepted, so the
             // refusal has to come from the data, which is still the ramp's 64 bytes for over two
             // million pixels.
             s.xMax = 2047;
             s.yMax = 1023;
             s.bytesPerLine = 2048;
         },
         "The file <tiles.pcx> is damaged: its image data ends before all 2048x1024 pixels "
         "are decoded."},
    };
    for (const Case& c : cases) {
        PcxFields fields = rampFields();
        c.change(fields);
        const Decoded result = decode(buildPcx(fields));
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
        // The message alone is not enough: pixels decoded before the fault was met must be gone as
        // well.
        EXPECT_TRUE(result.image.empty() && result.image.pixels.empty()) << c.what;
    }
}

// Tries each length from 0 to one byte short of the whole file. Even the longest cut lacks the
// last palette byte, so none may load.
TEST(PcxReader, ShortFilesAreRefusedWithoutReadingPastThem) {
    const std::vector<uint8_t> whole = buildPcx(rampFields());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // A separate copy of exactly this length is used, not a smaller size over the full buffer,
        // so that a read past the end leaves the vector instead of quietly finding the rest of the
        // file.
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
        model::IndexedImage image;
        std::string message;
        EXPECT_FALSE(DecodePcx(cut.data(), cut.size(), "cut.pcx", image, message)) << length;
        EXPECT_FALSE(message.empty()) << length;
    }
}

// The same tileset, message and rgba serve all four loads on purpose: each load must replace what
// the one before it left. The order matters, as the last step needs the successful load ahead of
// it.
TEST(PcxReader, FileMessagesAndNothingLeftOfAFailure) {
    testing::TempFolder folder;
    model::Tileset tileset;
    std::string message;
    std::vector<uint8_t> rgba;

    tileset.path = folder.file("missing.pcx");
    EXPECT_FALSE(ReadPcxFile(tileset, message, rgba));
    EXPECT_EQ(message, "File <" + tileset.path + "> not found!");

    tileset.path = folder.file("empty.pcx");
    testing::writeBytes(tileset.path, {});
    EXPECT_FALSE(ReadPcxFile(tileset, message, rgba));
    EXPECT_EQ(message, "File <" + tileset.path + "> is empty!");

    tileset.path = folder.file("tiles.pcx");
    testing::writeBytes(tileset.path, buildPcx(rampFields()));
    ASSERT_TRUE(ReadPcxFile(tileset, message, rgba)) << message;
    EXPECT_EQ(message, "No errors.");
    EXPECT_EQ(rgba.size(), 64u * 4u);

    // Ten of 64 pixels remain. The tileset and rgba still hold the page loaded just above, so
    // these checks fail if the reader merely returns early without clearing them.
    PcxFields bad = rampFields();
    bad.data.resize(10);
    testing::writeBytes(tileset.path, buildPcx(bad));
    EXPECT_FALSE(ReadPcxFile(tileset, message, rgba));
    EXPECT_TRUE(tileset.image.pixels.empty());
    EXPECT_EQ(tileset.image.width, 0);
    EXPECT_TRUE(rgba.empty());
}

} // namespace
} // namespace brixa::io
