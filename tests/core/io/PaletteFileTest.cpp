/*
 * Checks palette files in both directions: colours are encoded and compared with the exact bytes,
 * encoded and decoded again, and decoded from bytes written by hand, both valid and damaged.
 * Decoding is never told the format; it has to find it from the content, whereas writing to disk
 * takes it from the file extension. Almost everything runs on buffers in memory, and one test goes
 * through a temporary folder. Refusals are compared with the full message, so a change of wording
 * has to be made here as well.
 */
#include "io/PaletteFile.h"

#include "fakes/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::io {
namespace {

std::vector<uint8_t> bytesOf(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Red counts up, green counts down and blue goes up by 7, wrapping at 256: colour 40 is 40, 215,
// 24. No two of up to 256 colours are equal, so a lost, repeated or misplaced colour shows.
std::vector<PaletteColour> rampOf(std::size_t count) {
    std::vector<PaletteColour> colours(count);
    for (std::size_t index = 0; index < count; ++index)
        colours[index] = {uint8_t(index), uint8_t(255 - index), uint8_t(index * 7)};
    return colours;
}

bool decode(const std::vector<uint8_t>& bytes, std::vector<PaletteColour>& colours,
            std::string& message) {
    return DecodePaletteFile(bytes.data(), bytes.size(), colours, message);
}

// Compares the whole file, since the line ends are part of the format: the last colour also ends
// in CR LF, and the third line is the number of colours.
TEST(PaletteFileWriting, JascPalIsTheTextGbaToolsReadWithCrLfAfterEveryLine) {
    const std::vector<PaletteColour> colours = {
        {255, 0, 255}, {0, 0, 0}, {8, 16, 248}, {255, 255, 255}};
    EXPECT_EQ(EncodePaletteFile(PaletteFileFormat::JascPal, colours),
              bytesOf("JASC-PAL\r\n0100\r\n4\r\n255 0 255\r\n0 0 0\r\n8 16 248\r\n"
                      "255 255 255\r\n"));
}

// Each channel is padded to three characters, so 8 becomes two spaces and 8, and a tab separates
// the colour from its name. The third argument goes into the Name line.
TEST(PaletteFileWriting, GimpLinesArePaddedAndEveryColourIsNamed) {
    const std::vector<uint8_t> bytes =
        EncodePaletteFile(PaletteFileFormat::Gimp, {{8, 16, 248}}, "hills");
    EXPECT_EQ(bytes, bytesOf("GIMP Palette\r\nName: hills\r\nColumns: 16\r\n#\r\n"
                             "  8  16 248\tBank 0 colour 0\r\n"));
}

TEST(PaletteFileWriting, AdobeTableHoldsTheCountAndNoTransparentEntry) {
    const std::vector<uint8_t> bytes = EncodePaletteFile(PaletteFileFormat::AdobeAct, rampOf(32));
    // 256 colours of 3 bytes are 768, and 4 more bytes follow. The table has this size however few
    // colours it is given.
    ASSERT_EQ(bytes.size(), 772u);
    EXPECT_EQ(bytes[3], 1); // colour 1's red
    // The first byte after the 32 colours. The ramp would have 32 here if it went on, so 0 shows
    // that the unused entries are cleared.
    EXPECT_EQ(bytes[32 * 3], 0);
    // Two numbers with the high byte first: 0x0020 is the count of 32, and 0xFFFF stands for no
    // transparent colour.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()),
              (std::vector<uint8_t>{0x00, 0x20, 0xFF, 0xFF}));
}

TEST(PaletteFileRoundTrip, EveryFormatGivesBackItsColours) {
    for (const PaletteFileFormat format :
         {PaletteFileFormat::JascPal, PaletteFileFormat::Gimp, PaletteFileFormat::AdobeAct}) {
        // Both ends of the allowed range and a size between them. For the Adobe table, which is
        // always full size, 1 and 16 come back right only if the stored count is used.
        for (const std::size_t count : {std::size_t(1), std::size_t(16), std::size_t(256)}) {
            const std::vector<PaletteColour> colours = rampOf(count);
            std::vector<PaletteColour> read;
            std::string message;
            ASSERT_TRUE(decode(EncodePaletteFile(format, colours), read, message))
                << int(format) << " " << count << ": " << message;
            EXPECT_EQ(read, colours) << int(format) << " " << count;
        }
    }
}

TEST(PaletteFileReading, AcceptsWhatOtherProgramsWrite) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<PaletteColour> colours;
    };
    std::vector<uint8_t> plainTable(768, 0);
    // The last byte is the blue of colour 255, as 255 * 3 + 2 = 767. A table without a count gives
    // all 256 colours, so this one must be present.
    plainTable[767] = 9;
    std::vector<PaletteColour> plainColours(256, PaletteColour{0, 0, 0});
    plainColours[255] = {0, 0, 9};
    // The tolerated differences are bare LF, no line end after the last colour, comments and blank
    // lines, tabs between channels, and a fourth number for alpha, which is dropped.
    const Case cases[] = {
        {"JASC with LF only", bytesOf("JASC-PAL\n0100\n2\n1 2 3\n4 5 6\n"),
         {{1, 2, 3}, {4, 5, 6}}},
        {"JASC without a last line end", bytesOf("JASC-PAL\r\n0100\r\n1\r\n7 8 9"), {{7, 8, 9}}},
        {"GIMP with comments, no names, tabs",
         bytesOf("GIMP Palette\nName: x\n# a comment\n\n  1   2   3\n4\t5\t6\tsky\n"),
         {{1, 2, 3}, {4, 5, 6}}},
        {"GIMP with an alpha channel",
         bytesOf("GIMP Palette\nChannels: RGBA\n10 20 30 255 first\n"), {{10, 20, 30}}},
        {"Adobe table without its count", plainTable, plainColours},
    };
    for (const Case& c : cases) {
        std::vector<PaletteColour> colours;
        std::string message;
        ASSERT_TRUE(decode(c.bytes, colours, message)) << c.what << ": " << message;
        EXPECT_EQ(colours, c.colours) << c.what;
    }
}

TEST(PaletteFileReading, RefusesDamagedFilesWithTheReason) {
    // The size is that of a table with a count, and the count reads as 0. It is refused, not taken
    // as a table that lacks its count.
    std::vector<uint8_t> zeroCount(772, 0);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    };
    const Case cases[] = {
        {"empty", {},
         "It is not a palette file: neither a JASC or GIMP palette nor an Adobe colour table of "
         "768 or 772 bytes."},
        {"random text", bytesOf("hello"),
         "It is not a palette file: neither a JASC or GIMP palette nor an Adobe colour table of "
         "768 or 772 bytes."},
        {"no version", bytesOf("JASC-PAL\n0200\n1\n0 0 0\n"),
         "The JASC palette has no version line \"0100\"."},
        {"count 0", bytesOf("JASC-PAL\n0100\n0\n"),
         "The JASC palette's colour count must be a number from 1 to 256."},
        {"count 257", bytesOf("JASC-PAL\n0100\n257\n"),
         "The JASC palette's colour count must be a number from 1 to 256."},
        {"fewer colours than counted", bytesOf("JASC-PAL\n0100\n3\n0 0 0\n1 1 1\n"),
         "The JASC palette names 3 colours but holds 2."},
        {"channel past 255", bytesOf("JASC-PAL\n0100\n1\n0 256 0\n"),
         "Line 4 of the JASC palette is not three numbers from 0 to 255."},
        {"a word for a colour", bytesOf("JASC-PAL\n0100\n1\nred\n"),
         "Line 4 of the JASC palette is not three numbers from 0 to 255."},
        {"GIMP line with two numbers", bytesOf("GIMP Palette\n1 2\n"),
         "Line 2 of the GIMP palette is not a colour (\"R G B name\")."},
        {"GIMP without colours", bytesOf("GIMP Palette\nName: empty\n"),
         "The GIMP palette holds no colours."},
        {"Adobe count 0", zeroCount, "The Adobe colour table's count must be from 1 to 256, not 0."},
    };
    for (const Case& c : cases) {
        std::vector<PaletteColour> colours;
        std::string message;
        EXPECT_FALSE(decode(c.bytes, colours, message)) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
}

TEST(PaletteFileFiles, FormatFollowsTheExtensionAndAnUnknownOneIsRefused) {
    testing::TempFolder folder;
    const std::vector<PaletteColour> colours = rampOf(16);
    // The upper-case extension shows that case is ignored when the format is chosen.
    for (const char* name : {"bank.pal", "bank.GPL", "bank.act"}) {
        std::string message;
        ASSERT_TRUE(WritePaletteFile(folder.file(name), colours, message)) << message;
        std::vector<PaletteColour> read;
        ASSERT_TRUE(ReadPaletteFile(folder.file(name), read, message)) << message;
        EXPECT_EQ(read, colours) << name;
    }
    // Decoding finds the format by itself, so the round trip could succeed with the wrong one; the
    // first letter of JASC-PAL shows that .pal chose JASC.
    EXPECT_EQ(testing::readBytes(folder.file("bank.pal")).front(), 'J');

    std::string message;
    EXPECT_FALSE(WritePaletteFile(folder.file("bank.txt"), colours, message));
    EXPECT_EQ(message,
              "\"" + folder.file("bank.txt") + "\" is not a palette file name: use .pal, .gpl or "
                                               ".act.");
    std::vector<PaletteColour> read;
    EXPECT_FALSE(ReadPaletteFile(folder.file("missing.pal"), read, message));
    EXPECT_EQ(message, "Could not read \"" + folder.file("missing.pal") + "\".");
}

TEST(PaletteFileColours, AnImagePaletteGivesItsFirstColoursInOrder) {
    std::array<uint8_t, model::kPaletteBytes> palette = {};
    // Three bytes per colour, so bytes 3 to 5 are the red, green and blue of colour 1.
    palette[3] = 10;
    palette[4] = 20;
    palette[5] = 30;
    const std::vector<PaletteColour> colours = PaletteColoursOf(palette, 16);
    ASSERT_EQ(colours.size(), 16u);
    EXPECT_EQ(colours[1], (PaletteColour{10, 20, 30}));
    // Asking for more colours than the palette has gives the 256 there are, with no read past its
    // end.
    EXPECT_EQ(PaletteColoursOf(palette, 1000).size(), 256u);
}

} // namespace
} // namespace brixa::io
