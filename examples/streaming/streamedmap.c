/*
 * Checks an exported layout once, then hands out chunk addresses from its offset table without
 * copying any data. StreamedMapChunk does no checks of its own, so it needs a map that
 * StreamedMapOpen accepted, and the layout must stay in memory while the map is used.
 */
#include "streamedmap.h"

static uint32_t Half(const uint8_t* at) {
    return (uint32_t)at[0] | (uint32_t)at[1] << 8;
}

static uint32_t Word(const uint8_t* at) {
    return Half(at) | Half(at + 2) << 16;
}

int StreamedMapOpen(struct StreamedMap* map, const uint8_t* layout, uint32_t length) {
    if (length < STREAM_HEADER_BYTES)
        return 0;
    map->layout = layout;
    map->width = (int)Half(layout);
    map->height = (int)Half(layout + 2);
    map->columns = (int)Half(layout + 4);
    map->rows = (int)Half(layout + 6);
    map->compressed = (Word(layout + 8) & STREAM_COMPRESSED) != 0;
    /* The rounding up in numbers: a width of 33 gives (33 + 31) / 32 = 2 columns. */
    if (map->width == 0 || map->height == 0 ||
        map->columns != (map->width + STREAM_CHUNK_SIDE - 1) / STREAM_CHUNK_SIDE ||
        map->rows != (map->height + STREAM_CHUNK_SIDE - 1) / STREAM_CHUNK_SIDE)
        return 0;
    const uint32_t chunks = (uint32_t)map->columns * (uint32_t)map->rows;
    const uint32_t tableEnd = STREAM_HEADER_BYTES + 4 * (chunks + 1);
    if (tableEnd > length)
        return 0;
    map->offsets = (const uint32_t*)(layout + STREAM_HEADER_BYTES);
    /* The smallest chunk: a raw screen block, or a stream's header word. */
    const uint32_t least = map->compressed ? 4 : STREAM_CHUNK_BYTES;
    uint32_t start = Word(layout + STREAM_HEADER_BYTES);
    if (start < tableEnd)
        return 0;
    for (uint32_t i = 1; i <= chunks; ++i) {
        const uint32_t next = Word(layout + STREAM_HEADER_BYTES + 4 * i);
        /* The order is tested before the length, since the unsigned subtraction would wrap to a
           huge value if next lay below start. */
        if ((start & 3) != 0 || next < start || next - start < least || next > length)
            return 0;
        start = next;
    }
    return 1;
}

const uint8_t* StreamedMapChunk(const struct StreamedMap* map, int cx, int cy) {
    return map->layout + map->offsets[cy * map->columns + cx];
}
