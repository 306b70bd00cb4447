#include "compress/Lz77.h"

#include "Samples.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>

namespace brixa::compress {
namespace {

using samples::Bytes;

// The fewest bytes any parse of the data takes, by trying every token at
// every position and counting the flag bytes from the exact number of
// tokens: a reference of every length at every distance, or a literal.
std::size_t exhaustiveOptimum(const Bytes& data, std::size_t minDistance) {
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> memo;
    // Bytes of the tokens still to come, given where and after how many tokens.
    std::function<std::size_t(std::size_t, std::size_t)> rest = [&](std::size_t at,
                                                                    std::size_t count) {
        if (at == data.size())
            return (count + 7) / 8;
        const auto key = std::pair(at, count);
        if (const auto found = memo.find(key); found != memo.end())
            return found->second;
        std::size_t best = 1 + rest(at + 1, count + 1);
        for (std::size_t d = minDistance; d <= at; ++d)
            for (std::size_t length = 1; length <= 18 && at + length <= data.size(); ++length) {
                if (data[at + length - 1] != data[at + length - 1 - d])
                    break;
                if (length >= 3)
                    best = std::min(best, 2 + rest(at + length, count + 1));
            }
        memo[key] = best;
        return best;
    };
    return 4 + rest(0, 0);
}

Bytes encode(const Bytes& data, bool vramSafe) {
    return EncodeLz77(data.data(), data.size(), vramSafe);
}

TEST(Lz77, WritesTheShortestStreamOnHandMadeCases) {
    struct Case {
        const char* name;
        Bytes data;
        bool vramSafe;
        std::size_t size; // before padding
    };
    const Case cases[] = {
        {"empty: the header alone", {}, false, 4},
        {"one literal", {0x41}, false, 6},
        {"nine different bytes take two flag bytes", samples::text("abcdefghi"), false, 15},
        {"a run: literal, then 8 from one back", Bytes(9, 7), false, 8},
        {"a run into VRAM: two literals, then 7 from two back", Bytes(9, 7), true, 9},
        {"19 of a kind: literal and one full reference", Bytes(19, 7), false, 8},
        {"20 of a kind: a literal more", Bytes(20, 7), false, 9},
        {"eight tokens share one flag byte", samples::text("abcdefgh"), false, 13},
    };
    for (const Case& c : cases) {
        const Bytes stream = encode(c.data, c.vramSafe);
        EXPECT_EQ(samples::readTokens(stream).end, c.size) << c.name;
        EXPECT_EQ(stream.size(), (c.size + 3) / 4 * 4) << c.name;
    }
}

TEST(Lz77, MatchesAHandMadeStreamByteForByte) {
    const Bytes expected = {0x10, 0x08, 0x00, 0x00, 0x20, 0x41, 0x42, 0x30, 0x01, 0, 0, 0};
    EXPECT_EQ(encode(samples::text("ABABABAB"), false), expected);
    EXPECT_EQ(encode(samples::text("ABABABAB"), true), expected);
}

TEST(Lz77, EqualsAnExhaustiveSearchOnSmallInputs) {
    // Short strings over few letters have many overlapping references, and
    // up to 40 bytes make more than eight tokens, so flag bytes count.
    for (unsigned seed = 0; seed < 300; ++seed) {
        const Bytes data = samples::randomBytes(seed % 41, seed, 2 + int(seed % 3));
        for (const bool vramSafe : {false, true}) {
            const std::size_t size = samples::readTokens(encode(data, vramSafe)).end;
            ASSERT_EQ(size, exhaustiveOptimum(data, vramSafe ? 2 : 1))
                << "seed " << seed << (vramSafe ? " for VRAM" : "");
        }
    }
}

// The fewest bytes for inputs too long to try every parse: the longest
// reference at each position by comparing with every distance in the
// window, then the cheapest way from each position to the end, for each
// count of tokens already in the current group of eight.
std::size_t referenceOptimum(const Bytes& data, std::size_t minDistance) {
    const std::size_t n = data.size();
    std::vector<std::size_t> longest(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t d = minDistance; d <= 4096 && d <= i; ++d) {
            std::size_t length = 0;
            while (length < 18 && i + length < n && data[i + length] == data[i + length - d])
                ++length;
            longest[i] = std::max(longest[i], length);
        }
    std::vector<std::array<std::size_t, 8>> rest(n + 1);
    rest[n].fill(0);
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t k = 0; k < 8; ++k) {
            const std::size_t flag = k == 0 ? 1 : 0;
            std::size_t best = flag + 1 + rest[i + 1][(k + 1) % 8];
            for (std::size_t length = 3; length <= longest[i]; ++length)
                best = std::min(best, flag + 2 + rest[i + length][(k + 1) % 8]);
            rest[i][k] = best;
        }
    return 4 + rest[0][0];
}

TEST(Lz77, EqualsAReferenceParseOnLongerInputs) {
    // Past the window's length, over few byte values (long hash chains),
    // and on tile data.
    const std::vector<samples::Sample> cases = {
        {"random over four values", samples::randomBytes(9000, 11, 4)},
        {"random over two values", samples::randomBytes(2500, 12, 2)},
        {"tile page",
         samples::tileBytes(std::string(BRIXA_TEST_DATA) + "/images/ok_bmp4_128x64.bmp", true)},
    };
    for (const samples::Sample& c : cases)
        for (const bool vramSafe : {false, true}) {
            ASSERT_FALSE(c.bytes.empty()) << c.name;
            EXPECT_EQ(samples::readTokens(encode(c.bytes, vramSafe)).end,
                      referenceOptimum(c.bytes, vramSafe ? 2 : 1))
                << c.name << (vramSafe ? " for VRAM" : "");
        }
}

TEST(Lz77, IsNeverLongerThanAGreedyParse) {
    for (const samples::Sample& sample : samples::allSamples())
        for (const bool vramSafe : {false, true}) {
            const std::size_t size = samples::readTokens(encode(sample.bytes, vramSafe)).end;
            EXPECT_LE(size, samples::greedySize(sample.bytes, vramSafe ? 2 : 1))
                << sample.name << (vramSafe ? " for VRAM" : "");
        }
}

TEST(Lz77, BeatsTheGreedyParseWhereTakingTheLongestReferenceFirstLoses) {
    // At the last "a" the longest reference is "abcd" (4 bytes), after which
    // "efgh..." needs a second reference; a literal "a" and then one
    // reference of the 17 bytes "bcd...q" is a byte shorter.
    const Bytes data = samples::text("abcd"
                                     "-"
                                     "bcdefghijklmnopq"
                                     "+"
                                     "abcdefghijklmnopq");
    const std::size_t greedy = samples::greedySize(data, 1);
    const Bytes stream = encode(data, false);
    EXPECT_EQ(samples::readTokens(stream).end, greedy - 1);
    std::vector<uint8_t> back;
    std::string message;
    ASSERT_TRUE(DecodeLz77(stream.data(), stream.size(), back, message)) << message;
    EXPECT_EQ(back, data);
}

TEST(Lz77, ReachesTheWholeWindowAndNoFurther) {
    // A block repeated 4096 bytes later is found; 4097 bytes later it is not.
    for (const std::size_t gap : {std::size_t(4096), std::size_t(4097)}) {
        Bytes data = samples::randomBytes(gap, 3);
        data.insert(data.end(), data.begin(), data.begin() + 18);
        const samples::Tokens tokens = samples::readTokens(encode(data, false));
        const samples::Token last = tokens.tokens.back();
        if (gap == 4096) {
            EXPECT_EQ(last.distance, 4096u);
            EXPECT_EQ(last.length, 18u);
        } else {
            EXPECT_NE(last.distance, 4097u);
            EXPECT_LT(last.length, 18u);
        }
    }
}

} // namespace
} // namespace brixa::compress
