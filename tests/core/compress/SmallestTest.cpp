/*
 * Checks CompressSmallest against a plain search: the candidates for a destination are compressed
 * one by one and the shortest length must match. The chosen method must also reproduce the
 * returned stream, and that stream must decode to the input. The order of SmallestCandidates is
 * part of the contract, because a tie goes to the earlier entry.
 */
#include "Samples.h"
#include "compress/Compression.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace brixa::compress {
namespace {

using samples::Bytes;

TEST(CompressSmallest, ChoosesFromWhatTheDestinationsCallReads) {
    // Copies the span into a vector, which can be compared in one step, order included.
    const auto listed = [](Destination d) {
        const std::span<const Method> methods = SmallestCandidates(d);
        return std::vector<Method>(methods.begin(), methods.end());
    };
    EXPECT_EQ(listed(Destination::Wram),
              (std::vector<Method>{Method::Rle, Method::Lz77, Method::Huffman8, Method::Huffman4}));
    EXPECT_EQ(listed(Destination::Vram), (std::vector<Method>{Method::Rle, Method::Lz77Vram,
                                                              Method::Huffman8, Method::Huffman4}));
    // A candidate without a BIOS call for the destination would give a stream the game could not
    // unpack there.
    for (const Destination d : {Destination::Wram, Destination::Vram})
        for (const Method m : SmallestCandidates(d))
            EXPECT_NE(DecompressionCall(m, d), 0) << InfoOf(m).name;
}

TEST(CompressSmallest, KeepsTheShortestStreamAndItDecodes) {
    for (const samples::Sample& sample : samples::allSamples())
        for (const Destination d : {Destination::Wram, Destination::Vram}) {
            SCOPED_TRACE(sample.name + (d == Destination::Vram ? " to VRAM" : " to WRAM"));
            Bytes best;
            // Diff8 is not a candidate, so a result that was never set would fail the comparison
            // with the stream made again below.
            Method chosen = Method::Diff8;
            std::string message;
            ASSERT_TRUE(CompressSmallest(d, sample.bytes.data(), sample.bytes.size(), best, chosen,
                                         message));
            std::size_t shortest = SIZE_MAX;
            for (const Method m : SmallestCandidates(d)) {
                Bytes stream;
                ASSERT_TRUE(Compress(m, sample.bytes.data(), sample.bytes.size(), stream, message));
                shortest = std::min(shortest, stream.size());
            }
            EXPECT_EQ(best.size(), shortest);
            Bytes again;
            ASSERT_TRUE(Compress(chosen, sample.bytes.data(), sample.bytes.size(), again, message));
            EXPECT_EQ(again, best);
            Bytes back;
            ASSERT_TRUE(Decompress(best.data(), best.size(), back, message)) << message;
            EXPECT_EQ(back, sample.bytes);
        }
}

TEST(CompressSmallest, PicksTheMethodThatSuitsTheData) {
    Bytes repeatedTile = samples::randomBytes(32, 9);
    for (int i = 0; i < 6; ++i)
        repeatedTile.insert(repeatedTile.end(), repeatedTile.begin(), repeatedTile.begin() + 32);
    // About three bytes in four become 0x55; the rest spread over the 50 values 0x10 to 0x41,
    // which leave 0x55 out. One very common byte earns a short Huffman code, while the random
    // order leaves few long matches for LZ77 or RLE.
    Bytes skewed;
    const Bytes noRepeats = samples::randomBytes(2000, 4, 4);
    for (std::size_t i = 0; i < noRepeats.size(); ++i)
        skewed.push_back(uint8_t(noRepeats[i] == 0 ? 0x10 + i % 50 : 0x55));
    struct Case {
        const char* name;
        Bytes bytes;
        Destination destination;
        Method expected;
    };
    // 4096 zeros take 32 runs of at most 130, or 64 bytes; LZ77 covers at most 18 bytes with a
    // two-byte reference, so it needs far more. The empty input gives equal lengths, and RLE wins
    // as the first in the list.
    const Case cases[] = {
        {"zeros", Bytes(4096, 0), Destination::Vram, Method::Rle},
        {"repeated tile", repeatedTile, Destination::Wram, Method::Lz77},
        {"repeated tile to VRAM", repeatedTile, Destination::Vram, Method::Lz77Vram},
        {"one common byte among many", skewed, Destination::Wram, Method::Huffman8},
        {"empty, tie goes to the first", {}, Destination::Wram, Method::Rle},
    };
    for (const Case& c : cases) {
        Bytes stream;
        Method chosen = Method::Diff8;
        std::string message;
        ASSERT_TRUE(CompressSmallest(c.destination, c.bytes.data(), c.bytes.size(), stream, chosen,
                                     message));
        EXPECT_EQ(InfoOf(chosen).name, std::string(InfoOf(c.expected).name)) << c.name;
    }
}

} // namespace
} // namespace brixa::compress
