#include "export/StreamedMapLayout.h"

#include "compress/StreamHeader.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using compress::Choice;
using Bytes = std::vector<uint8_t>;

uint32_t wordAt(const Bytes& bytes, std::size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

uint16_t halfAt(const Bytes& bytes, std::size_t at) {
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

// Every cell a different entry: column plus 100 per row.
std::vector<uint16_t> numberedCells(int width, int height) {
    std::vector<uint16_t> entries;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            entries.push_back(uint16_t(x + 100 * y));
    return entries;
}

// What chunk (cx, cy) unpacks to, entry by entry.
std::vector<uint16_t> chunkEntries(const StreamedMapLayout& layout, int cx, int cy) {
    const std::size_t index = std::size_t(cy) * layout.chunkColumns + cx;
    const uint32_t start = layout.offsets[index];
    const uint32_t end = layout.offsets[index + 1];
    const bool compressed = wordAt(layout.bytes, 8) & kStreamedChunksCompressed;
    Bytes bytes(layout.bytes.begin() + start, layout.bytes.begin() + end);
    if (compressed) {
        Bytes unpacked;
        std::string message;
        EXPECT_TRUE(compress::Decompress(bytes.data(), bytes.size(), unpacked, message)) << message;
        bytes = unpacked;
    }
    EXPECT_EQ(bytes.size(), kChunkBytes);
    std::vector<uint16_t> entries;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        entries.push_back(halfAt(bytes, i));
    return entries;
}

// 40 x 33 cells make 2 x 2 chunks: a header of 12 bytes and a table of 5
// offsets (32 bytes in all), then four raw chunks of 2048 bytes.
TEST(StreamedMapLayout, RawChunksOfAHandWorkedMap) {
    const std::vector<uint16_t> entries = numberedCells(40, 33);
    StreamedMapLayout layout;
    std::string message;
    ASSERT_TRUE(LayOutStreamedMap(entries.data(), 40, 33, Choice::None, layout, message));
    EXPECT_EQ(layout.chunkColumns, 2);
    EXPECT_EQ(layout.chunkRows, 2);
    const Bytes head(layout.bytes.begin(), layout.bytes.begin() + 12);
    EXPECT_EQ(head, (Bytes{40, 0, 33, 0, 2, 0, 2, 0, 0, 0, 0, 0}));
    const std::vector<uint32_t> offsets = {32, 2080, 4128, 6176, 8224};
    EXPECT_EQ(layout.offsets, offsets);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(wordAt(layout.bytes, 12 + 4 * i), offsets[i]) << "table entry " << i;
    EXPECT_EQ(layout.bytes.size(), 8224u);

    // Chunk 1 is the top right: cells 32..39 of each row, then zeros.
    EXPECT_EQ(halfAt(layout.bytes, 2080), 32);
    EXPECT_EQ(halfAt(layout.bytes, 2080 + 7 * 2), 39);
    EXPECT_EQ(halfAt(layout.bytes, 2080 + 8 * 2), 0);
    EXPECT_EQ(halfAt(layout.bytes, 2080 + 64 + 2), 133); // row 1, column 33
    // Chunk 2 is the bottom left: row 32 alone.
    EXPECT_EQ(halfAt(layout.bytes, 4128 + 5 * 2), 3205);
    EXPECT_EQ(halfAt(layout.bytes, 4128 + 64), 0);
    // Chunk 3: the one cell (32..39, 32), then zeros.
    EXPECT_EQ(halfAt(layout.bytes, 6176), 3232);
    EXPECT_EQ(halfAt(layout.bytes, 6176 + 8 * 2), 0);
}

// Each choice stores every chunk so that it unpacks to the map's cells, at
// word-aligned offsets in order; the compressed ones are BIOS streams of
// one chunk.
TEST(StreamedMapLayout, EveryChoiceUnpacksToTheMap) {
    const int width = 70;
    const int height = 45;
    std::vector<uint16_t> entries = numberedCells(width, height);
    for (std::size_t i = 0; i < entries.size(); i += 3)
        entries[i] = 7; // something for the compressors to find
    struct Case {
        Choice choice;
        std::vector<uint8_t> types; // the stream types allowed; none for raw chunks
    };
    const Case cases[] = {
        {Choice::None, {}},
        {Choice::Lz77, {0x10}},
        {Choice::Lz77Vram, {0x10}},
        {Choice::Rle, {0x30}},
        {Choice::Huffman, {0x24, 0x28}},
        {Choice::Smallest, {0x10, 0x30, 0x24, 0x28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(compress::InfoOf(c.choice).name);
        StreamedMapLayout layout;
        std::string message;
        ASSERT_TRUE(LayOutStreamedMap(entries.data(), width, height, c.choice, layout, message));
        ASSERT_EQ(layout.chunkColumns, 3);
        ASSERT_EQ(layout.chunkRows, 2);
        ASSERT_EQ(layout.offsets.size(), 7u);
        EXPECT_EQ(layout.offsets[0], kStreamedHeaderBytes + 7 * 4);
        EXPECT_EQ(layout.offsets.back(), layout.bytes.size());
        EXPECT_EQ(wordAt(layout.bytes, 8), c.types.empty() ? 0u : kStreamedChunksCompressed);
        for (std::size_t i = 0; i + 1 < layout.offsets.size(); ++i) {
            EXPECT_EQ(layout.offsets[i] % 4, 0u);
            EXPECT_LT(layout.offsets[i], layout.offsets[i + 1]);
            if (!c.types.empty()) {
                const uint8_t type = layout.bytes[layout.offsets[i]];
                EXPECT_NE(std::find(c.types.begin(), c.types.end(), type), c.types.end())
                    << "chunk " << i << " has type " << int(type);
            }
        }
        for (int cy = 0; cy < 2; ++cy) {
            for (int cx = 0; cx < 3; ++cx) {
                const std::vector<uint16_t> chunk = chunkEntries(layout, cx, cy);
                ASSERT_EQ(chunk.size(), 1024u);
                for (int y = 0; y < kChunkSide; ++y) {
                    for (int x = 0; x < kChunkSide; ++x) {
                        const int mx = cx * kChunkSide + x;
                        const int my = cy * kChunkSide + y;
                        const uint16_t want =
                            mx < width && my < height ? entries[std::size_t(my) * width + mx] : 0;
                        ASSERT_EQ(chunk[std::size_t(y) * kChunkSide + x], want)
                            << "cell (" << mx << ", " << my << ")";
                    }
                }
            }
        }
    }
}

TEST(StreamedMapLayout, CompressedChunksTakeLessRoomThanRawOnes) {
    const std::vector<uint16_t> entries(128 * 128, 0x1003);
    StreamedMapLayout raw;
    StreamedMapLayout packed;
    std::string message;
    ASSERT_TRUE(LayOutStreamedMap(entries.data(), 128, 128, Choice::None, raw, message));
    ASSERT_TRUE(LayOutStreamedMap(entries.data(), 128, 128, Choice::Lz77, packed, message));
    EXPECT_EQ(raw.bytes.size(), kStreamedHeaderBytes + 17 * 4 + 16 * kChunkBytes);
    // A chunk of one entry is two literals and references of 18 bytes: well
    // under 256 bytes.
    EXPECT_LT(packed.bytes.size(), kStreamedHeaderBytes + 17 * 4 + 16 * 256);
}

TEST(StreamedMapLayout, SizesThatNeedStreamingAndOnesRefused) {
    EXPECT_FALSE(NeedsStreaming(64, 64));
    EXPECT_TRUE(NeedsStreaming(65, 1));
    EXPECT_TRUE(NeedsStreaming(1, 65));
    StreamedMapLayout layout;
    std::string message;
    const uint16_t cell = 0;
    EXPECT_FALSE(LayOutStreamedMap(&cell, 0, 5, Choice::None, layout, message));
    EXPECT_NE(message.find("0 x 5"), std::string::npos) << message;
    EXPECT_TRUE(layout.bytes.empty());
}

} // namespace
} // namespace brixa::exporting
