#include "mapblock.h"

/* A screen's height in tiles: what a layer whose height cannot be worked out
   is taken to be. */
#define FALLBACK_HEIGHT 20

static int IsMarker(const uint8_t* at) {
    static const char marker[MAP_MARKER_SIZE] = MAP_MARKER;
    for (int i = 0; i < MAP_MARKER_SIZE; ++i)
        if (at[i] != (uint8_t)marker[i])
            return 0;
    return 1;
}

const uint8_t* FindMapMarker(uintptr_t from, uintptr_t limit) {
    uintptr_t at = (from + MAP_ALIGNMENT - 1) & ~(uintptr_t)(MAP_ALIGNMENT - 1);
    for (; at + MAP_MARKER_SIZE <= limit; at += MAP_ALIGNMENT)
        if (IsMarker((const uint8_t*)at))
            return (const uint8_t*)at;
    return 0;
}

static int32_t Field(const uint8_t* header, int index) {
    const uint8_t* at = header + 4 * index;
    return (int32_t)((uint32_t)at[0] | (uint32_t)at[1] << 8 | (uint32_t)at[2] << 16 |
                     (uint32_t)at[3] << 24);
}

/* A block starts after the header, inside the data and on a 4-byte boundary. */
static int IsBlockOffset(int32_t offset) {
    return offset >= MAP_HEADER_SIZE && offset < MAP_DATA_LIMIT && (offset & 3) == 0;
}

/* Layers are at most 65535 tiles wide or high. */
static int IsSide(int32_t tiles) {
    return tiles > 0 && tiles <= 0xFFFF;
}

/* Blocks follow one another, so a block ends where the next one starts; 0
   for the last block, whose end is not recorded. */
static int32_t NextBlockStart(const int32_t* starts, int count, int32_t offset) {
    int32_t next = 0;
    for (int i = 0; i < count; ++i)
        if (starts[i] > offset && (next == 0 || starts[i] < next))
            next = starts[i];
    return next;
}

/* Where each block starts: the tile layers' and the collision layer's. */
static int CollectStarts(const struct Map* map, const int32_t* offsets, int32_t collisionOffset,
                         int32_t* starts) {
    int count = 0;
    for (int i = 0; i < map->layerCount; ++i)
        starts[count++] = offsets[i];
    if (map->collisionWidth > 0)
        starts[count++] = collisionOffset;
    return count;
}

/* A streamed layer's block ends where the next one starts or where the data
   ends, which an image with such a layer always records; its header gives
   its size. */
static int OpenStreamedLayers(struct Map* map, const uint8_t* header, const int32_t* offsets,
                              const int32_t* starts, int count, int32_t dataEnd) {
    for (int i = 0; i < map->layerCount; ++i) {
        struct MapLayer* layer = &map->layers[i];
        if (layer->entries)
            continue;
        int32_t end = NextBlockStart(starts, count, offsets[i]);
        if (end == 0)
            end = dataEnd;
        if (end == 0 ||
            !StreamedMapOpen(&layer->streamed, header + offsets[i], (uint32_t)(end - offsets[i])))
            return 0;
        layer->width = layer->streamed.width;
        layer->height = layer->streamed.height;
    }
    return 1;
}

/* Heights of layers kept whole are not stored: each is its block's length
   over its width (a padding value never makes a whole row unless the layer
   is one tile wide). The last block ends where the data ends; when the
   header does not say (dataEnd is 0), the last block's layer takes the
   collision layer's height, or the tallest of the others. */
static void WorkOutHeights(struct Map* map, const int32_t* offsets, const int32_t* starts,
                           int count, int32_t dataEnd) {
    int tallest = 0;
    for (int i = 0; i < map->layerCount; ++i) {
        struct MapLayer* layer = &map->layers[i];
        if (layer->entries) {
            int32_t next = NextBlockStart(starts, count, offsets[i]);
            if (next == 0)
                next = dataEnd;
            layer->height = next ? (next - offsets[i]) / 2 / layer->width : 0;
        }
        if (layer->height > tallest)
            tallest = layer->height;
    }
    for (int i = 0; i < map->layerCount; ++i) {
        struct MapLayer* layer = &map->layers[i];
        if (!layer->entries)
            continue;
        if (layer->height == 0)
            layer->height =
                map->collisionHeight ? map->collisionHeight : (tallest ? tallest : FALLBACK_HEIGHT);
        /* Never past the end of the data. */
        const int32_t rows = (MAP_DATA_LIMIT - offsets[i]) / 2 / layer->width;
        if (layer->height > rows)
            layer->height = rows;
    }
}

/* The end of the data lies after every block and within the data. */
static int IsDataEnd(int32_t end, const int32_t* offsets, int count, int32_t collisionOffset) {
    if (end == 0)
        return 1;
    if (end < MAP_HEADER_SIZE || end > MAP_DATA_LIMIT || (end & 3) != 0 || end < collisionOffset)
        return 0;
    for (int i = 0; i < count; ++i)
        if (end < offsets[i])
            return 0;
    return 1;
}

int ReadMap(const uint8_t* marker, struct Map* map) {
    const uint8_t* header = marker + MAP_MARKER_SIZE;
    const int32_t paletteOffset = Field(header, 0);
    const int32_t tileOffset = Field(header, 1);
    const int32_t tileLength = Field(header, 2);
    if (!IsBlockOffset(paletteOffset) || !IsBlockOffset(tileOffset) || tileLength < 0 ||
        tileLength > MAP_DATA_LIMIT - tileOffset)
        return 0;
    map->palettes = (const uint16_t*)(header + paletteOffset);
    map->tiles = (const uint32_t*)(header + tileOffset);
    map->tileCount = tileLength / MAP_TILE_BYTES;
    if (map->tileCount > MAP_MAX_TILES)
        map->tileCount = MAP_MAX_TILES;

    map->collisionWidth = Field(header, 5);
    map->collisionHeight = Field(header, 6);
    const int32_t collisionOffset = Field(header, 7);
    if (map->collisionWidth != 0 &&
        (!IsSide(map->collisionWidth) || !IsSide(map->collisionHeight) ||
         !IsBlockOffset(collisionOffset)))
        return 0;
    if (map->collisionWidth == 0)
        map->collisionHeight = 0;

    /* The slots are filled in order; the first empty one ends the list. */
    const int streamedFields = paletteOffset >= MAP_STREAMED_HEADER_SIZE;
    int32_t offsets[MAP_LAYER_SLOTS];
    map->layerCount = 0;
    for (int slot = 0; slot < MAP_LAYER_SLOTS; ++slot) {
        const int32_t offset = Field(header, 8 + slot);
        const int32_t width = Field(header, 11 + slot);
        const int32_t streamedOffset = streamedFields ? Field(header, 17 + slot) : 0;
        if (width == 0 && streamedOffset == 0)
            break;
        struct MapLayer* layer = &map->layers[map->layerCount];
        layer->parallax = Field(header, 14 + slot);
        if (streamedOffset != 0) {
            if (!IsBlockOffset(streamedOffset))
                return 0;
            layer->entries = 0;
            offsets[map->layerCount++] = streamedOffset;
            continue;
        }
        if (!IsBlockOffset(offset) || !IsSide(width))
            return 0;
        layer->entries = (const uint16_t*)(header + offset);
        layer->width = width;
        offsets[map->layerCount++] = offset;
    }
    const int32_t dataEnd = Field(header, 4);
    if (!IsDataEnd(dataEnd, offsets, map->layerCount, map->collisionWidth ? collisionOffset : 0))
        return 0;
    int32_t starts[MAP_LAYER_SLOTS + 1];
    const int count = CollectStarts(map, offsets, collisionOffset, starts);
    if (!OpenStreamedLayers(map, header, offsets, starts, count, dataEnd))
        return 0;
    WorkOutHeights(map, offsets, starts, count, dataEnd);

    const uint32_t start = (uint32_t)Field(header, 3);
    map->startX = (int)(start & 0xFFFF);
    map->startY = (int)(start >> 16);

    /* The view scrolls over the collision layer, which a game walks on, or
       else over the largest layer. */
    map->width = map->collisionWidth;
    map->height = map->collisionHeight;
    if (map->width == 0) {
        for (int i = 0; i < map->layerCount; ++i) {
            if (map->layers[i].width > map->width)
                map->width = map->layers[i].width;
            if (map->layers[i].height > map->height)
                map->height = map->layers[i].height;
        }
    }
    return 1;
}
