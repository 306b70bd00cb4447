/*
 * Cuts a map's screen entries into square chunks and packs them behind a header and an offset
 * table. Each chunk is gathered into a scratch buffer, stored or compressed, and appended while
 * its start is recorded; the table is filled in last, because the starts depend on the compressed
 * sizes.
 */
#include "export/StreamedMapLayout.h"

#include "base/ByteWriter.h"

#include <algorithm>

namespace brixa::exporting {

namespace {

// The chunk's entries as the console reads them, zeros past the map.
void gatherChunk(const uint16_t* entries, int width, int height, int cx, int cy,
                 std::vector<uint8_t>& chunk) {
    // Clearing the whole chunk first supplies the zeros past the map and wipes the previous
    // chunk's entries, as the buffer is reused.
    chunk.assign(kChunkBytes, 0);
    const int left = cx * kChunkSide;
    const int top = cy * kChunkSide;
    // With a width of 70, chunk column 2 starts at cell 64 and copies only 6 columns.
    const int columns = std::min(kChunkSide, width - left);
    const int rows = std::min(kChunkSide, height - top);
    for (int y = 0; y < rows; ++y) {
        const uint16_t* from = entries + std::size_t(top + y) * std::size_t(width) + left;
        uint8_t* to = chunk.data() + std::size_t(y) * kChunkSide * 2;
        for (int x = 0; x < columns; ++x) {
            to[2 * x] = uint8_t(from[x]);
            to[2 * x + 1] = uint8_t(from[x] >> 8);
        }
    }
}

} // namespace

bool NeedsStreaming(int width, int height) {
    // 64 x 64 still fits; 65 x 1 does not.
    return width > kBackgroundMaxCells || height > kBackgroundMaxCells;
}

bool LayOutStreamedMap(const uint16_t* entries, int width, int height, compress::Choice choice,
                       StreamedMapLayout& layout, std::string& message) {
    layout = {};
    // The header holds each side in 16 bits, hence the upper limit.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) {
        message = "A streamed map needs 1 to 65535 cells each way; this one is " +
                  std::to_string(width) + " x " + std::to_string(height) + ".";
        return false;
    }
    layout.chunkColumns = (width + kChunkSide - 1) / kChunkSide;
    layout.chunkRows = (height + kChunkSide - 1) / kChunkSide;
    const std::size_t chunkCount = std::size_t(layout.chunkColumns) * layout.chunkRows;

    base::ByteWriter out;
    out.u16(uint16_t(width));
    out.u16(uint16_t(height));
    out.u16(uint16_t(layout.chunkColumns));
    out.u16(uint16_t(layout.chunkRows));
    out.u32(choice == compress::Choice::None ? 0 : kStreamedChunksCompressed);
    const std::size_t tableStart = out.size();
    // Reserves the table as zeros. A 70 x 64 map has 3 x 2 chunks, so 7 offsets take 28 bytes
    // after the 12-byte header and the first chunk starts at 40.
    out.zeros((chunkCount + 1) * 4);

    std::vector<uint8_t> chunk;
    std::vector<uint8_t> stored;
    for (int cy = 0; cy < layout.chunkRows; ++cy) {
        for (int cx = 0; cx < layout.chunkColumns; ++cx) {
            gatherChunk(entries, width, height, cx, cy, chunk);
            std::optional<compress::Method> method;
            // On failure `layout` may already hold chunk counts and some offsets, but its bytes
            // stay empty.
            if (!compress::CompressAs(choice, compress::Destination::Wram, chunk.data(),
                                      chunk.size(), stored, method, message))
                return false;
            layout.offsets.push_back(uint32_t(out.size()));
            out.bytes(stored.data(), stored.size());
            // Pads to a whole word: 13 bytes get 3 more, 16 get none. The distance between
            // neighbouring offsets includes this padding.
            out.zeros((4 - stored.size() % 4) % 4);
        }
    }
    layout.offsets.push_back(uint32_t(out.size()));

    std::vector<uint8_t>& bytes = out.buffer();
    for (std::size_t i = 0; i < layout.offsets.size(); ++i)
        for (int b = 0; b < 4; ++b)
            bytes[tableStart + i * 4 + std::size_t(b)] = uint8_t(layout.offsets[i] >> (8 * b));
    layout.bytes = std::move(bytes);
    return true;
}

} // namespace brixa::exporting
