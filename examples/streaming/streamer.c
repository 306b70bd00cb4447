/*
 * Keeps a window of map cells copied into a wrapping ring of screen blocks as the view moves. One
 * of the two start functions picks the source, a chunked map or a plain array of entries, and
 * marks the screen as not loaded; StreamerFollow then copies the whole window once and afterwards
 * just the strips that came into view. Compressed chunks pass through a small cache that gives up
 * its least recently used slot. Cells beyond the map get the `outside` entry.
 */
#include "streamer.h"

#define RING_MASK (STREAM_RING_CELLS - 1)
#define CHUNK_MASK (STREAM_CHUNK_SIDE - 1)

/* The BIOS's decompression calls: r0 the stream, r1 the destination. */
#define BIOS_CALL(number, source, destination)                                                     \
    do {                                                                                           \
        register const void* r0 __asm__("r0") = (source);                                          \
        register void* r1 __asm__("r1") = (destination);                                           \
        __asm__ volatile("swi " #number : "+r"(r0), "+r"(r1) : : "r2", "r3", "memory");            \
    } while (0)

static void Start(struct Streamer* streamer, int width, int height, volatile uint16_t* screen,
                  uint16_t outside) {
    streamer->width = width;
    streamer->height = height;
    streamer->screen = screen;
    streamer->outside = outside;
    streamer->uses = 0;
    for (int i = 0; i < STREAM_CACHE_SLOTS; ++i) {
        /* No chunk has the number -1, so an empty slot can't be taken for a hit. */
        streamer->cachedChunk[i] = -1;
        streamer->lastUse[i] = 0;
    }
    /* Makes the next StreamerFollow copy the whole window, whatever column and row held before. */
    streamer->loaded = 0;
}

void StreamerStartStreamed(struct Streamer* streamer, const struct StreamedMap* map,
                           uint16_t (*cache)[STREAM_CHUNK_ENTRIES], volatile uint16_t* screen,
                           uint16_t outside) {
    streamer->map = map;
    streamer->whole = 0;
    streamer->cache = cache;
    Start(streamer, map->width, map->height, screen, outside);
}

void StreamerStartWhole(struct Streamer* streamer, const uint16_t* entries, int width, int height,
                        volatile uint16_t* screen, uint16_t outside) {
    streamer->map = 0;
    streamer->whole = entries;
    streamer->cache = 0;
    Start(streamer, width, height, screen, outside);
}

/* Unpacks a stream of one chunk into `to`; a stream of another size or
   type leaves the chunk showing `outside`, so a bad stream never writes past
   the buffer. */
static void Unpack(const uint8_t* stream, uint16_t* to, uint16_t outside) {
    /* The header word holds the type in its low byte and the unpacked size in the upper three:
       2048 bytes are stored as 0x00, 0x08, 0x00. */
    const uint32_t size =
        (uint32_t)stream[1] | (uint32_t)stream[2] << 8 | (uint32_t)stream[3] << 16;
    const uint8_t type = stream[0];
    if (size == STREAM_CHUNK_BYTES) {
        switch (type) {
        case 0x10:
            BIOS_CALL(0x11, stream, to);
            return;
        case 0x30:
            BIOS_CALL(0x14, stream, to);
            return;
        case 0x24:
        case 0x28:
            BIOS_CALL(0x13, stream, to);
            return;
        }
    }
    for (int i = 0; i < STREAM_CHUNK_ENTRIES; ++i)
        to[i] = outside;
}

/* The entries of chunk (cx, cy): where they lie, or unpacked into the cache. */
static const uint16_t* Chunk(struct Streamer* streamer, int cx, int cy) {
    const struct StreamedMap* map = streamer->map;
    const uint8_t* stored = StreamedMapChunk(map, cx, cy);
    if (!map->compressed)
        return (const uint16_t*)stored;
    /* Chunks are numbered row by row, as in the offset table, so one number identifies a chunk in
       the cache. */
    const int chunk = cy * map->columns + cx;
    int slot = -1;
    int oldest = 0;
    for (int i = 0; i < STREAM_CACHE_SLOTS && slot < 0; ++i) {
        /* Used slots have a lastUse of at least 1 and empty ones 0, so empty slots are filled
           before a chunk is evicted. */
        if (streamer->cachedChunk[i] == chunk)
            slot = i;
        else if (streamer->lastUse[i] < streamer->lastUse[oldest])
            oldest = i;
    }
    if (slot < 0) {
        slot = oldest;
        Unpack(stored, streamer->cache[slot], streamer->outside);
        streamer->cachedChunk[slot] = chunk;
    }
    streamer->lastUse[slot] = ++streamer->uses;
    return streamer->cache[slot];
}

/* The ring is two screen blocks wide, each stored whole before the next. In a ring of 64 cells,
   column 37 and row 40 fall in block 1 + 2 = 3, at entry 3 * 1024 + 8 * 32 + 5 = 3333. Masking
   also wraps negative positions: column -1 lands in the last one. */
static volatile uint16_t* RingCell(const struct Streamer* streamer, int column, int row) {
    const int x = column & RING_MASK;
    const int y = row & RING_MASK;
    const int block = (x >> 5) + (y >> 5) * 2;
    return streamer->screen + block * STREAM_CHUNK_ENTRIES + (y & CHUNK_MASK) * STREAM_CHUNK_SIDE +
           (x & CHUNK_MASK);
}

/* Copies the cells of one row of the map, `columns` of them from `column`. */
static void CopyRow(struct Streamer* streamer, int column, int row, int columns) {
    for (int x = column; x < column + columns;) {
        /* Taking negative positions out here keeps the divisions and chunk look-up below to cells
           of the map. */
        if (row < 0 || row >= streamer->height || x < 0 || x >= streamer->width) {
            *RingCell(streamer, x, row) = streamer->outside;
            ++x;
            continue;
        }
        if (!streamer->map) {
            *RingCell(streamer, x, row) = streamer->whole[row * streamer->width + x];
            ++x;
            continue;
        }
        /* The run of cells inside one chunk, from one look-up of it. */
        const uint16_t* chunk = Chunk(streamer, x / STREAM_CHUNK_SIDE, row / STREAM_CHUNK_SIDE);
        const uint16_t* line = chunk + (row & CHUNK_MASK) * STREAM_CHUNK_SIDE;
        /* One past the chunk's last column: x = 30 gives 32, and x = 32 gives 64. */
        int end = (x | CHUNK_MASK) + 1;
        if (end > column + columns)
            end = column + columns;
        /* Stops at the map's edge, so the padding in the last chunk isn't shown; the outer loop
           fills the rest with `outside`. */
        if (end > streamer->width)
            end = streamer->width;
        for (; x < end; ++x)
            *RingCell(streamer, x, row) = line[x & CHUNK_MASK];
    }
}

static void CopyCells(struct Streamer* streamer, int column, int row, int columns, int rows) {
    for (int y = row; y < row + rows; ++y)
        CopyRow(streamer, column, y, columns);
}

void StreamerFollow(struct Streamer* streamer, int x, int y) {
    const int column = x >> 3;
    const int row = y >> 3;
    const int dx = column - streamer->column;
    const int dy = row - streamer->row;
    /* After a jump of a full window or more no copied cell is still in view, so strips would not
       be enough. */
    if (!streamer->loaded || dx >= STREAM_WINDOW_COLUMNS || -dx >= STREAM_WINDOW_COLUMNS ||
        dy >= STREAM_WINDOW_ROWS || -dy >= STREAM_WINDOW_ROWS) {
        CopyCells(streamer, column, row, STREAM_WINDOW_COLUMNS, STREAM_WINDOW_ROWS);
    } else {
        /* Moving from column 10 to 12 copies the two columns that start at 10 +
           STREAM_WINDOW_COLUMNS. The strip already uses the new row, so it covers the window's new
           height. */
        if (dx > 0)
            CopyCells(streamer, streamer->column + STREAM_WINDOW_COLUMNS, row, dx,
                      STREAM_WINDOW_ROWS);
        else if (dx < 0)
            CopyCells(streamer, column, row, -dx, STREAM_WINDOW_ROWS);
        /* This strip spans the full width from the new column, so on a diagonal move the corner is
           copied by both strips and no gap is left. */
        if (dy > 0)
            CopyCells(streamer, column, streamer->row + STREAM_WINDOW_ROWS, STREAM_WINDOW_COLUMNS,
                      dy);
        else if (dy < 0)
            CopyCells(streamer, column, row, STREAM_WINDOW_COLUMNS, -dy);
    }
    streamer->column = column;
    streamer->row = row;
    streamer->loaded = 1;
}
