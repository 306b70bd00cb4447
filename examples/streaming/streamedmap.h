/* A map laid out for streaming, as Brixa exports it: the map cut into chunks
   of one screen block (32 x 32 screen entries, row by row), the chunks row by
   row across the map, each stored raw (2048 bytes) or as a stream the BIOS
   decompresses (LZ77, RLE or Huffman), behind a table of where each starts.
   Little-endian, offsets from the layout's first byte:

     u16 width, u16 height     in cells
     u16 columns, u16 rows     of chunks: the sides over 32, rounded up
     u32 flags                 bit 0: the chunks are compressed streams
     u32 offsets[columns * rows + 1]   each chunk's start, then the end
     the chunks, each padded to whole words

   Cells of the last column and row of chunks that lie past the map are 0.
   This file reads the header and needs nothing of the console, so it also
   builds for a test on a desktop machine. */
#ifndef STREAMING_STREAMEDMAP_H
#define STREAMING_STREAMEDMAP_H

#include <stdint.h>

#define STREAM_CHUNK_SIDE 32
#define STREAM_CHUNK_ENTRIES (STREAM_CHUNK_SIDE * STREAM_CHUNK_SIDE)
#define STREAM_CHUNK_BYTES (STREAM_CHUNK_ENTRIES * 2)
#define STREAM_HEADER_BYTES 12
#define STREAM_COMPRESSED 1

struct StreamedMap {
    const uint8_t* layout; /* word-aligned */
    const uint32_t* offsets;
    int width; /* in cells */
    int height;
    int columns; /* in chunks */
    int rows;
    int compressed;
};

/* Reads the header of the layout of `length` bytes at `layout` (word
   aligned). Returns 0 when it does not describe a layout that lies within
   those bytes: sides of 0, a chunk count that does not match them, a table
   or a chunk past the end, chunks out of order or off a word boundary, or raw
   chunks shorter than one screen block. */
int StreamedMapOpen(struct StreamedMap* map, const uint8_t* layout, uint32_t length);

/* Where chunk (cx, cy) starts. */
const uint8_t* StreamedMapChunk(const struct StreamedMap* map, int cx, int cy);

#endif
