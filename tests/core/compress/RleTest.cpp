/*
 * Checks the run-length encoder on inputs whose shortest stream can be counted by hand. One test
 * sends a table of inputs through EncodeRle, compares the padded length and decodes the stream
 * back; the other pins the bytes of one stream.
 */
#include "compress/Rle.h"

#include "Samples.h"

#include <gtest/gtest.h>

namespace brixa::compress {
namespace {

using samples::Bytes;

// Neighbours differ by 3 or 4 modulo 256, so there is no run to find and the data must go out as
// literals.
Bytes distinct(std::size_t count) {
    Bytes out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = uint8_t(i * 3 + i / 256);
    return out;
}

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(Rle, WritesTheShortestStreamOnHandMadeCases) {
    struct Case {
        const char* name;
        Bytes data;
        std::size_t payload; // bytes after the header, before padding
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"one byte: a literal block", {9}, 2},
        {"a run of two stays literal", {9, 9}, 3},
        {"a run of three", {9, 9, 9}, 2},
        {"the longest run", Bytes(130, 9), 2},
        {"one past the longest run", Bytes(131, 9), 4},
        {"two full runs", Bytes(260, 9), 4},
        {"the longest literal block", distinct(128), 129},
        {"one past it", distinct(129), 131},
        {"a run of three inside literals costs nothing extra",
         joined({distinct(5), Bytes(3, 1), distinct(5)}), 14},
        {"a run of four inside literals saves a byte",
         joined({distinct(5), Bytes(4, 1), distinct(5)}), 14},
        // 131 bytes as literals need two blocks; cutting at the run of
        // three spares one of their flag bytes.
        {"a run of three where literals overflow a block",
         joined({distinct(126), Bytes(3, 1), Bytes{200, 201}}), 132},
    };
    for (const Case& c : cases) {
        const Bytes stream = EncodeRle(c.data.data(), c.data.size());
        // Header and payload round up to a multiple of four: 4 + 2 gives (6 + 3) / 4 * 4 = 8.
        EXPECT_EQ(stream.size(), (4 + c.payload + 3) / 4 * 4) << c.name;
        Bytes back;
        std::string message;
        ASSERT_TRUE(DecodeRle(stream.data(), stream.size(), back, message)) << c.name;
        EXPECT_EQ(back, c.data) << c.name;
    }
}

TEST(Rle, MatchesAHandMadeStreamByteForByte) {
    const Bytes data = {0, 0, 0, 0, 0, 1, 2};
    // 0x30 and the 24-bit size 7, low byte first; 0x82 is a run of 2 + 3 = 5 zeros; 0x01 announces
    // 1 + 1 = 2 literals; three zeros pad 9 bytes to 12.
    const Bytes expected = {0x30, 0x07, 0x00, 0x00, 0x82, 0x00, 0x01, 0x01, 0x02, 0, 0, 0};
    EXPECT_EQ(EncodeRle(data.data(), data.size()), expected);
}

} // namespace
} // namespace brixa::compress
