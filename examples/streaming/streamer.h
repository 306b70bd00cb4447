/* Keeps a 64 x 64 regular background (512 x 512 pixels, four screen blocks)
   in step with a camera that moves over a map of any size. The background
   is a ring: map cell (x, y) goes to background cell (x % 64, y % 64), so
   the scroll registers take the camera's position as it is (they wrap at 512
   pixels). The ring holds the 31 x 21 cells a 240 x 160 screen can show;
   when the camera moves on by 8 pixels the streamer copies the one column
   or row of cells that comes into view, and after a jump further than a
   screen it copies all of them.

   Cells come from a streamed map (streamedmap.h) or from a map kept whole,
   row by row. A compressed chunk is unpacked with the BIOS call its stream's
   type asks for (LZ77: SWI 0x11, RLE: SWI 0x14, Huffman: SWI 0x13) into one of
   STREAM_CACHE_SLOTS chunk buffers in work RAM that the game lends the
   streamer; the one used least recently makes room. A screen spans at most
   2 x 2 chunks, so four buffers unpack each chunk once while the camera
   stays near it. Raw chunks are read where they lie.

   Use, per background:

       static struct Streamer ground;
       static uint16_t groundCache[STREAM_CACHE_SLOTS][STREAM_CHUNK_ENTRIES]
           __attribute__((aligned(4)));   (in EWRAM: 8 KiB)
       StreamedMapOpen(&map, layoutBytes, layoutLength);
       StreamerStartStreamed(&ground, &map, groundCache, SCREEN_BLOCK(16), 0);
       REG_BG0CNT = size 3 (64 x 64) | screen block 16 | tile block 0;
       every frame, in the vertical blank:
           StreamerFollow(&ground, cameraX, cameraY);
           REG_BG0HOFS = cameraX & 511; REG_BG0VOFS = cameraY & 511;
*/
#ifndef STREAMING_STREAMER_H
#define STREAMING_STREAMER_H

#include "streamedmap.h"

#include <stdint.h>

#define STREAM_RING_CELLS 64
#define STREAM_WINDOW_COLUMNS 31 /* 240 / 8 + 1: a screen off the grid */
#define STREAM_WINDOW_ROWS 21    /* 160 / 8 + 1 */
#define STREAM_CACHE_SLOTS 4

struct Streamer {
    const struct StreamedMap* map; /* null for a map kept whole */
    const uint16_t* whole;         /* its entries, row by row */
    int width;                     /* in cells */
    int height;
    uint16_t outside;          /* the entry shown outside the map */
    volatile uint16_t* screen; /* the first of the background's four screen blocks */
    uint16_t (*cache)[STREAM_CHUNK_ENTRIES];
    int cachedChunk[STREAM_CACHE_SLOTS]; /* -1: empty */
    uint32_t lastUse[STREAM_CACHE_SLOTS];
    uint32_t uses;
    int column; /* the top-left cell of the window the ring holds */
    int row;
    int loaded;
};

/* Streams `map`; `cache` is STREAM_CACHE_SLOTS word-aligned chunk buffers,
   needed only when the chunks are compressed (else it may be null). */
void StreamerStartStreamed(struct Streamer* streamer, const struct StreamedMap* map,
                           uint16_t (*cache)[STREAM_CHUNK_ENTRIES], volatile uint16_t* screen,
                           uint16_t outside);

/* Streams a map kept whole: `width` x `height` entries, row by row. */
void StreamerStartWhole(struct Streamer* streamer, const uint16_t* entries, int width, int height,
                        volatile uint16_t* screen, uint16_t outside);

/* Brings the ring in step with a camera whose top-left corner is at pixel
   (x, y) of the map: copies the cells that came into view since the last
   call (all of them on the first). */
void StreamerFollow(struct Streamer* streamer, int x, int y);

#endif
