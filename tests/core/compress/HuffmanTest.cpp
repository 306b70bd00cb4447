#include "compress/Huffman.h"

#include "Samples.h"

#include <cmath>
#include <gtest/gtest.h>

namespace brixa::compress {
namespace {

using samples::Bytes;

Bytes roundTrip(const Bytes& data, int bits) {
    const Bytes stream = EncodeHuffman(data.data(), data.size(), bits);
    Bytes back;
    std::string message;
    EXPECT_TRUE(DecodeHuffman(stream.data(), stream.size(), back, message)) << message;
    EXPECT_EQ(back, data);
    return stream;
}

TEST(Huffman, MatchesAHandMadeStreamByteForByte) {
    const Bytes expected = {0x24, 0x04, 0x00, 0x00, 0x01, 0xC0, 0x01, 0x02, 0x00, 0x00, 0x00, 0x55};
    EXPECT_EQ(roundTrip({0x21, 0x21, 0x21, 0x21}, 4), expected);
}

TEST(Huffman, SizesFollowFromTheTreeAndTheCodes) {
    Bytes everyValue;
    for (int round = 0; round < 4; ++round)
        for (int v = 0; v < 256; ++v)
            everyValue.push_back(uint8_t(v));
    struct Case {
        const char* name;
        Bytes data;
        int bits;
        std::size_t size;
    };
    const Case cases[] = {
        // A table of one pair for two leaves, and no codes.
        {"empty", {}, 8, 8},
        // One symbol still needs a second leaf; one bit a byte.
        {"one symbol", Bytes(40, 0x33), 8, 8 + 8},
        {"one nibble value", Bytes(16, 0x33), 4, 8 + 4},
        // 256 equally common symbols: 8-bit codes and a full table.
        {"every byte value alike", everyValue, 8, 4 + 512 + 1024},
        // Two nibble values, one bit each: two bits a byte.
        {"two nibble values", Bytes(64, 0x12), 4, 8 + 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundTrip(c.data, c.bits).size(), c.size) << c.name;
}

TEST(Huffman, TreesOfManySymbolsFitTheTable) {
    // Equal weights make the widest trees, steeply falling ones the deepest;
    // between them, the shapes whose pairs spread out the most.
    struct Case {
        const char* name;
        std::function<double(int)> weight;
    };
    const Case cases[] = {
        {"equal", [](int) { return 1.0; }},
        {"halving", [](int v) { return std::pow(0.5, v % 40); }},
        {"gentle slope", [](int v) { return 300.0 - v; }},
        {"two levels", [](int v) { return v < 128 ? 3.0 : 1.0; }},
        {"zipf", [](int v) { return 1.0 / (v + 1); }},
        {"square root", [](int v) { return std::sqrt(v + 1.0); }},
    };
    for (const Case& c : cases)
        for (const int symbols : {2, 3, 17, 100, 129, 200, 255, 256}) {
            SCOPED_TRACE(std::string(c.name) + " over " + std::to_string(symbols));
            Bytes data;
            for (int v = 0; v < symbols; ++v)
                data.insert(data.end(), std::size_t(1 + 300 * c.weight(v) / c.weight(0)),
                            uint8_t(v));
            // Interleaved, so nothing depends on the order.
            std::vector<uint8_t> mixed(data.size());
            for (std::size_t i = 0; i < data.size(); ++i)
                mixed[(i * 7919) % data.size()] = data[i];
            if (std::gcd(std::size_t(7919), data.size()) != 1)
                mixed = data;
            roundTrip(mixed, 8);
        }
}

TEST(Huffman, CodesFollowTheWeights) {
    // A byte taking 90% of the data gets a one-bit code: about 1.3 bits a
    // byte on average, where codes of one length for the eight symbols
    // would take three.
    Bytes data;
    for (int i = 0; i < 4000; ++i)
        data.push_back(i % 10 == 0 ? uint8_t(i % 7) : 0xEE);
    const Bytes stream = roundTrip(data, 8);
    EXPECT_LT(stream.size(), 4 + 16 + 4000 * 2 / 8);
}

} // namespace
} // namespace brixa::compress
