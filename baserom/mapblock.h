/* The map block that the editor appends to this program's image: a 16-byte
   marker at a 1024-byte boundary, 17 little-endian 32-bit header fields, then
   the palettes, the tiles and the layers as 16-bit values. Field 3 holds the
   start position and field 4 the end of the data; an older editor left both
   0, which reads as the top-left corner and an end that is not known. A
   header of 20 fields (the palettes, which follow it, start at 80) gives in
   fields 17-19 where a tile layer laid out for streaming starts
   (streamedmap.h); such a slot has no offset or width of its own, so a reader
   of 17 fields ends its list of layers there. */
#ifndef BASEROM_MAPBLOCK_H
#define BASEROM_MAPBLOCK_H

#include "streamedmap.h"

#include <stdint.h>

#define MAP_MARKER "TessarynFileSys"
#define MAP_MARKER_SIZE 16
#define MAP_ALIGNMENT 1024
#define MAP_HEADER_FIELDS 17
#define MAP_HEADER_SIZE (MAP_HEADER_FIELDS * 4)
#define MAP_STREAMED_HEADER_FIELDS 20
#define MAP_STREAMED_HEADER_SIZE (MAP_STREAMED_HEADER_FIELDS * 4)
/* Header and blocks never take more than this. */
#define MAP_DATA_LIMIT 524288
#define MAP_LAYER_SLOTS 3
#define MAP_PALETTE_COLOURS 256
#define MAP_TILE_BYTES 32
#define MAP_MAX_TILES 1024

/* One tile layer: screen entries (tile number in bits 0-9, flips in bits 10
   and 11, palette in bits 12-15) row by row, or laid out for streaming. */
struct MapLayer {
    const uint16_t* entries; /* null when streamed */
    struct StreamedMap streamed;
    int width;
    int height;
    int32_t parallax; /* 16.16 fixed point, for both directions */
};

struct Map {
    const uint16_t* palettes; /* MAP_PALETTE_COLOURS colours */
    const uint32_t* tiles;    /* 8 words per tile */
    int tileCount;
    struct MapLayer layers[MAP_LAYER_SLOTS]; /* bottom layer first */
    int layerCount;
    int collisionWidth; /* 0 without a collision layer */
    int collisionHeight;
    int width; /* the extent the view may scroll over, in tiles */
    int height;
    int startX; /* where the view starts, in pixels (not yet held to the map) */
    int startY;
};

/* The first marker at a 1024-byte boundary at or after `from` and before
   `limit`; null when there is none. */
const uint8_t* FindMapMarker(uintptr_t from, uintptr_t limit);

/* Reads the header behind the marker. Returns 0 when its fields do not
   describe a block this program can show. */
int ReadMap(const uint8_t* marker, struct Map* map);

#endif
