/*
 * Feeds hand-written byte streams to Decompress: broken ones must fail with an exact message and
 * no output, and good ones must give exact bytes. The first header byte selects the format, and
 * the next three hold the output size, low byte first. The streams are written out rather than
 * made by the encoders, so a mistake shared by encoder and decoder cannot hide here.
 */
#include "Samples.h"
#include "compress/Compression.h"

#include <gtest/gtest.h>

namespace brixa::compress {
namespace {

using samples::Bytes;

TEST(Decompress, RefusesBrokenStreamsWithAMessage) {
    struct Case {
        const char* name;
        Bytes stream;
        const char* message;
    };
    // An LZ77 flag byte is read from its highest bit, a set bit marking a two-byte reference. With
    // flags 0x40, the byte 0x41 is a literal and 0x00, 0x01 refers 2 back when only 1 byte is out,
    // so it is refused. In RLE data 0x82 repeats the next byte 5 times, which leaves a claim of 10
    // unmet. A Huffman table takes twice its first byte plus two: 0x07 means 16 bytes, and the 4
    // present include that first byte. Its 32 code bits at one bit a symbol give 32 of 40 bytes.
    const Case cases[] = {
        {"nothing", {}, "The compressed data holds 0 bytes, too few for its 4-byte header."},
        {"a cut header",
         {0x10, 0x08, 0x00},
         "The compressed data holds 3 bytes, too few for its 4-byte header."},
        {"an unknown type",
         {0x50, 0x01, 0x00, 0x00, 0x00},
         "Unknown compression type 0x50 in the data's header."},
        {"LZ77 with another parameter",
         {0x11, 0x01, 0x00, 0x00, 0x00, 0x41},
         "Unknown compression type 0x11 in the data's header."},
        {"LZ77 claiming more than it holds",
         {0x10, 0x10, 0x00, 0x00, 0x00, 0x41},
         "The LZ77 data ends after 1 of the 16 bytes its header claims."},
        {"LZ77 reference cut short",
         {0x10, 0x08, 0x00, 0x00, 0x40, 0x41, 0x30},
         "The LZ77 data ends after 1 of the 8 bytes its header claims."},
        {"LZ77 reference before the start",
         {0x10, 0x08, 0x00, 0x00, 0x40, 0x41, 0x00, 0x01},
         "The LZ77 data refers 2 bytes back at byte 1 of its output, before the start."},
        {"LZ77 reference first of all",
         {0x10, 0x03, 0x00, 0x00, 0x80, 0x00, 0x00},
         "The LZ77 data refers 1 bytes back at byte 0 of its output, before the start."},
        {"RLE claiming more than it holds",
         {0x30, 0x0A, 0x00, 0x00, 0x82, 0x41},
         "The RLE data ends after 5 of the 10 bytes its header claims."},
        {"RLE literals cut short",
         {0x30, 0x05, 0x00, 0x00, 0x04, 0x41, 0x42},
         "The RLE data ends after 2 of the 5 bytes its header claims."},
        {"RLE run without its byte",
         {0x30, 0x05, 0x00, 0x00, 0x82},
         "The RLE data ends after 0 of the 5 bytes its header claims."},
        {"Huffman without its table",
         {0x28, 0x04, 0x00, 0x00, 0x01},
         "The Huffman data ends inside its tree table."},
        {"Huffman table cut short",
         {0x28, 0x04, 0x00, 0x00, 0x07, 0xC0, 0x01, 0x02},
         "The Huffman data ends inside its tree table (16 bytes, 4 present)."},
        {"Huffman node past its table",
         {0x28, 0x04, 0x00, 0x00, 0x01, 0xC1, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00},
         "The Huffman tree's node at byte 5 points past the end of its table."},
        {"Huffman inner node past its table",
         {0x28, 0x04, 0x00, 0x00, 0x01, 0x80, 0x01, 0x05, 0xFF, 0xFF, 0xFF, 0xFF},
         "The Huffman tree's node at byte 7 points past the end of its table."},
        {"Huffman codes running out",
         {0x28, 0x28, 0x00, 0x00, 0x01, 0xC0, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00},
         "The Huffman data ends after 32 of the 40 bytes its header claims."},
        {"8-bit differences claiming more than they hold",
         {0x81, 0x08, 0x00, 0x00, 1, 2, 3, 4},
         "The 8-bit difference data ends after 4 of the 8 bytes its header claims."},
        {"16-bit differences of an odd size",
         {0x82, 0x03, 0x00, 0x00, 1, 2, 3, 0},
         "The 16-bit difference data claims 3 bytes, not a whole number of 16-bit values."},
    };
    for (const Case& c : cases) {
        // The output starts out filled, so the check for emptiness proves that a failure clears
        // old contents as well as any bytes decoded before the error.
        Bytes out = {1, 2, 3};
        std::string message;
        EXPECT_FALSE(Decompress(c.stream.data(), c.stream.size(), out, message)) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

TEST(Decompress, ReadsHandMadeStreams) {
    struct Case {
        const char* name;
        Bytes stream;
        Bytes output;
    };
    // In the first stream 0x40, 0x00 copies 7 bytes from one back, so the copy reads bytes it has
    // just written. The RLE stream is a run of 5 zeros and then 2 literals. The Huffman bits of
    // 0x55 give 1, 2, 1, 2 and so on, low nibble first, hence 0x21. Differences are added with
    // wrap-around: 0x05 plus 0xFE is 0x03, and 0x1234 plus 0xFFFF is 0x1233. The last reference is
    // 18 bytes long, of which 3 are used.
    const Case cases[] = {
        {"LZ77 one byte back", {0x10, 0x08, 0x00, 0x00, 0x40, 0x41, 0x40, 0x00}, Bytes(8, 0x41)},
        {"LZ77 two bytes back",
         {0x10, 0x08, 0x00, 0x00, 0x20, 0x41, 0x42, 0x30, 0x01},
         samples::text("ABABABAB")},
        {"RLE", {0x30, 0x07, 0x00, 0x00, 0x82, 0x00, 0x01, 0x01, 0x02}, {0, 0, 0, 0, 0, 1, 2}},
        {"Huffman 4-bit",
         {0x24, 0x04, 0x00, 0x00, 0x01, 0xC0, 0x01, 0x02, 0x00, 0x00, 0x00, 0x55},
         {0x21, 0x21, 0x21, 0x21}},
        {"8-bit differences",
         {0x81, 0x08, 0x00, 0x00, 0x05, 0xFE, 0xF7, 0x10, 0xF6, 0x07, 0x00, 0xFA},
         {0x05, 0x03, 0xFA, 0x0A, 0x00, 0x07, 0x07, 0x01}},
        {"16-bit differences",
         {0x82, 0x04, 0x00, 0x00, 0x34, 0x12, 0xFF, 0xFF},
         {0x34, 0x12, 0x33, 0x12}},
        // A last token that reaches past the size stops where the size is reached.
        {"LZ77 reference past the end",
         {0x10, 0x04, 0x00, 0x00, 0x40, 0x41, 0xF0, 0x00},
         Bytes(4, 0x41)},
    };
    for (const Case& c : cases) {
        Bytes out;
        std::string message;
        // The message is printed on failure, since it tells which check refused the stream.
        ASSERT_TRUE(Decompress(c.stream.data(), c.stream.size(), out, message))
            << c.name << ": " << message;
        EXPECT_EQ(out, c.output) << c.name;
    }
}

} // namespace
} // namespace brixa::compress
