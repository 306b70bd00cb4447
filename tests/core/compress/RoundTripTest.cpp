/*
 * Runs the shared samples through the compression methods and back, and checks rules that a round
 * trip alone cannot show. For LZ77 it reads the stream token by token to see the distances used.
 * Further tests pin the refusals with their messages, and the table that ties a method to its name
 * and to the BIOS call for each destination.
 */
#include "Samples.h"
#include "compress/Compression.h"

#include <gtest/gtest.h>

namespace brixa::compress {
namespace {

using samples::Bytes;

TEST(Compression, EveryMethodDecodesBackToItsInput) {
    for (const samples::Sample& sample : samples::allSamples()) {
        // tileBytes returns nothing when a picture cannot be read, and an empty input would pass
        // the round trip unnoticed.
        ASSERT_TRUE(sample.name == "empty" || !sample.bytes.empty()) << sample.name << " not read";
        for (const MethodInfo& info : kMethods) {
            Bytes input = sample.bytes;
            // Diff16 refuses an odd number of bytes, so the last one is dropped for it.
            if (info.method == Method::Diff16 && input.size() % 2 != 0)
                input.pop_back();
            SCOPED_TRACE(sample.name + " with " + info.name);
            Bytes stream;
            std::string message;
            ASSERT_TRUE(Compress(info.method, input.data(), input.size(), stream, message))
                << message;
            EXPECT_EQ(stream.size() % 4, 0u);
            EXPECT_EQ(stream[0], info.type);
            Bytes back;
            ASSERT_TRUE(Decompress(stream.data(), stream.size(), back, message)) << message;
            EXPECT_EQ(back, input);
        }
    }
}

// The BIOS writes VRAM 16 bits at a time, so the byte just before the current one may not be there
// yet when a reference reads it.
TEST(Compression, VramSafeLz77NeverReachesBackOneByte) {
    std::size_t references = 0;
    for (const samples::Sample& sample : samples::allSamples()) {
        Bytes stream;
        std::string message;
        ASSERT_TRUE(
            Compress(Method::Lz77Vram, sample.bytes.data(), sample.bytes.size(), stream, message));
        for (const samples::Token& token : samples::readTokens(stream).tokens) {
            EXPECT_NE(token.distance, 1u) << sample.name;
            // Literals have distance 0, so this adds 1 for a reference and 0 for a literal.
            references += token.distance > 0;
        }
    }
    // The rule must not have been kept by writing literals only.
    EXPECT_GT(references, 100u);
}

TEST(Compression, PlainLz77UsesOneByteBackWhereItIsCheapest) {
    // One literal, then a reference of length 8 that copies its own output: the shortest form of
    // nine equal bytes.
    const Bytes run(9, 0x41);
    Bytes stream;
    std::string message;
    ASSERT_TRUE(Compress(Method::Lz77, run.data(), run.size(), stream, message));
    const samples::Tokens tokens = samples::readTokens(stream);
    ASSERT_EQ(tokens.tokens.size(), 2u);
    EXPECT_EQ(tokens.tokens[1].distance, 1u);
    EXPECT_EQ(tokens.tokens[1].length, 8u);
}

TEST(Compression, RefusesWhatNoHeaderCanHold) {
    std::string message;
    // Filled beforehand, so that the check for an empty stream proves a refusal clears it.
    Bytes stream = {1, 2, 3};
    // 2^24 bytes, one more than the header's 24-bit size field can express.
    Bytes big(std::size_t(1) << 24);
    EXPECT_FALSE(Compress(Method::Lz77, big.data(), big.size(), stream, message));
    EXPECT_EQ(message,
              "The data holds 16777216 bytes; a compressed stream holds at most 16777215.");
    EXPECT_TRUE(stream.empty());
    const Bytes odd = {1, 2, 3};
    EXPECT_FALSE(Compress(Method::Diff16, odd.data(), odd.size(), stream, message));
    EXPECT_EQ(message, "The 16-bit difference filter needs whole 16-bit values; the data holds 3 "
                       "bytes.");
}

TEST(Compression, MethodsAreNamedAndCalledAsTheBiosExpects) {
    struct Case {
        const char* name;
        Method method;
        uint8_t wram;
        uint8_t vram;
    };
    // A 0 means that no call can unpack the method there: plain LZ77 may reach back one byte,
    // which rules out VRAM.
    const Case cases[] = {
        {"lz77", Method::Lz77, 0x11, 0},
        {"lz77-vram", Method::Lz77Vram, 0x11, 0x12},
        {"rle", Method::Rle, 0x14, 0x15},
        {"huffman4", Method::Huffman4, 0x13, 0x13},
        {"huffman8", Method::Huffman8, 0x13, 0x13},
        {"diff8", Method::Diff8, 0x16, 0x17},
        {"diff16", Method::Diff16, 0x18, 0x18},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(MethodNamed(c.name), c.method) << c.name;
        EXPECT_EQ(InfoOf(c.method).name, std::string(c.name));
        EXPECT_EQ(DecompressionCall(c.method, Destination::Wram), c.wram) << c.name;
        EXPECT_EQ(DecompressionCall(c.method, Destination::Vram), c.vram) << c.name;
    }
    EXPECT_EQ(MethodNamed("LZ77"), std::nullopt);
    EXPECT_EQ(MethodNamed("auto"), std::nullopt);
}

} // namespace
} // namespace brixa::compress
