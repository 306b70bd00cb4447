#pragma once

#include "compress/CompressionChoice.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::exporting {

// A map too large for one hardware background, laid out for a game that
// streams it into a 64 x 64 background as the camera moves: cut into chunks
// of one screen block (32 x 32 entries, row by row inside the chunk), the
// chunks row by row across the map, each stored as it is or as a BIOS
// stream, behind a table of where each starts. Little-endian throughout,
// offsets from the layout's first byte:
//
//   u16 width, u16 height       in cells
//   u16 columns, u16 rows       of chunks: the sides over 32, rounded up
//   u32 flags                   bit 0: the chunks are compressed streams
//   u32 offsets[columns * rows + 1]  each chunk's start, then the end
//   the chunks, each padded to whole words
//
// Chunk (cx, cy) is number cy * columns + cx. Cells of the last column and
// row of chunks that lie past the map are 0; a streamer knows the map's size
// and never shows them.
inline constexpr int kChunkSide = 32;
inline constexpr std::size_t kChunkBytes = kChunkSide * kChunkSide * 2;
inline constexpr std::size_t kStreamedHeaderBytes = 12;
inline constexpr uint32_t kStreamedChunksCompressed = 1;
// One regular background holds at most 64 x 64 cells.
inline constexpr int kBackgroundMaxCells = 64;

struct StreamedMapLayout {
    int chunkColumns = 0;
    int chunkRows = 0;
    std::vector<uint32_t> offsets; // as in the table: one per chunk and the end
    std::vector<uint8_t> bytes;    // the whole layout
};

// A layer of that many cells needs streaming: it is wider or taller than the
// largest regular background.
bool NeedsStreaming(int width, int height);

// Lays out `width` x `height` screen entries (row-major) with each chunk
// stored as `choice` says ("smallest" picks per chunk among the formats a
// call into work RAM reads, where a streamer unpacks them). False with
// `message` for an empty map.
bool LayOutStreamedMap(const uint16_t* entries, int width, int height, compress::Choice choice,
                       StreamedMapLayout& layout, std::string& message);

} // namespace brixa::exporting
