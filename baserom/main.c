/* Shows the map appended to this program's image: up to three tile layers as
   backgrounds, each scrolling with its parallax factor, moved with the
   d-pad (B held moves faster) and kept inside the map. Without a map the
   screen stays plain. */

#include "hardware.h"
#include "mapblock.h"
#include "streamer.h"

/* The end of this program's own image, from the linker script. */
extern const uint8_t __rom_end[];

/* Up to 1024 tiles fill the first two tile blocks; each background's 64 x 64
   cells take the next four screen blocks. */
#define FIRST_SCREEN_BLOCK 16
#define SCREEN_BLOCKS_PER_LAYER 4
#define SCROLL_STEP 2
#define FAST_SCROLL_STEP 8
#define NO_MAP_BACKDROP 0x2884 /* a dark blue */
/* Work RAM lends each layer's streamer its chunk buffers. */
#define CHUNK_CACHES ((uint16_t(*)[STREAM_CACHE_SLOTS][STREAM_CHUNK_ENTRIES])0x02000000)

static struct Map map;
static struct Streamer streamers[MAP_LAYER_SLOTS];
static uint16_t blankEntry;

static void FillHalfwords(volatile uint16_t* to, uint16_t value, int count) {
    for (int i = 0; i < count; ++i)
        to[i] = value;
}

static void FillWords(volatile uint32_t* to, uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        to[i] = value;
}

static void CopyHalfwords(volatile uint16_t* to, const uint16_t* from, int count) {
    for (int i = 0; i < count; ++i)
        to[i] = from[i];
}

/* In crt0.s: acknowledges an interrupt and tells the wait call about it. */
void IrqHandler(void);

static void EnableVBlankInterrupt(void) {
    IRQ_HANDLER = IrqHandler;
    REG_DISPSTAT = DISPSTAT_VBLANK_IRQ;
    REG_IE = IRQ_VBLANK;
    REG_IME = 1;
}

/* Sleeps until the next vertical blank starts. */
static void WaitForVBlank(void) {
    __asm__ volatile("swi 0x05" ::: "r0", "r1", "r2", "r3", "memory");
}

/* Outside its layer a background shows a tile with no visible pixel: the one
   after the map's tiles (video memory was cleared), or a blank one of them. */
static uint16_t FindBlankEntry(void) {
    if (map.tileCount < MAP_MAX_TILES)
        return (uint16_t)map.tileCount;
    for (int tile = 0; tile < map.tileCount; ++tile) {
        int blank = 1;
        for (int word = 0; word < MAP_TILE_BYTES / 4 && blank; ++word)
            blank = map.tiles[tile * (MAP_TILE_BYTES / 4) + word] == 0;
        if (blank)
            return (uint16_t)tile;
    }
    return 0;
}

/* A position scaled by a 16.16 factor, rounded down. */
static int Scaled(int position, int32_t factor) {
    return (int)(((int64_t)position * factor) >> 16);
}

static void Show(int x, int y) {
    for (int i = 0; i < map.layerCount; ++i) {
        const int layerX = Scaled(x, map.layers[i].parallax);
        const int layerY = Scaled(y, map.layers[i].parallax);
        StreamerFollow(&streamers[i], layerX, layerY);
        REG_BGHOFS(i) = (uint16_t)(layerX & 0x1FF);
        REG_BGVOFS(i) = (uint16_t)(layerY & 0x1FF);
    }
}

static int Clamp(int value, int low, int high) {
    if (value > high)
        value = high;
    return value < low ? low : value;
}

static void ShowNothing(void) {
    BG_PALETTE[0] = NO_MAP_BACKDROP;
    REG_DISPCNT = DISPCNT_MODE0;
    for (;;)
        WaitForVBlank();
}

int main(void) {
    REG_WAITCNT = WAITCNT_FAST_ROM;
    REG_DISPCNT = DISPCNT_FORCED_BLANK;
    EnableVBlankInterrupt();
    FillWords(VRAM, 0, VRAM_BG_BYTES / 4);
    FillHalfwords(BG_PALETTE, 0, BG_PALETTE_BYTES / 2);

    const uint8_t* marker = FindMapMarker((uintptr_t)__rom_end, CARTRIDGE_END);
    if (!marker || !ReadMap(marker, &map))
        ShowNothing();

    CopyHalfwords(BG_PALETTE, map.palettes, MAP_PALETTE_COLOURS);
    CopyHalfwords((volatile uint16_t*)VRAM, (const uint16_t*)map.tiles,
                  map.tileCount * MAP_TILE_BYTES / 2);
    blankEntry = FindBlankEntry();

    /* The first layer of the map is the one at the back. */
    uint16_t display = DISPCNT_MODE0;
    for (int i = 0; i < map.layerCount; ++i) {
        const struct MapLayer* layer = &map.layers[i];
        const int screenBlock = FIRST_SCREEN_BLOCK + i * SCREEN_BLOCKS_PER_LAYER;
        if (layer->entries)
            StreamerStartWhole(&streamers[i], layer->entries, layer->width, layer->height,
                               SCREEN_BLOCK(screenBlock), blankEntry);
        else
            StreamerStartStreamed(&streamers[i], &layer->streamed, CHUNK_CACHES[i],
                                  SCREEN_BLOCK(screenBlock), blankEntry);
        REG_BGCNT(i) = BGCNT_PRIORITY(MAP_LAYER_SLOTS - i) | BGCNT_TILE_BLOCK(0) |
                       BGCNT_SCREEN_BLOCK(screenBlock) | BGCNT_SIZE_64X64;
        display |= DISPCNT_BG(i);
    }
    const int maxX = map.width * 8 > SCREEN_WIDTH ? map.width * 8 - SCREEN_WIDTH : 0;
    const int maxY = map.height * 8 > SCREEN_HEIGHT ? map.height * 8 - SCREEN_HEIGHT : 0;
    int x = Clamp(map.startX, 0, maxX);
    int y = Clamp(map.startY, 0, maxY);
    Show(x, y);
    REG_DISPCNT = display;

    for (;;) {
        WaitForVBlank();
        Show(x, y);
        const uint16_t held = (uint16_t)~REG_KEYINPUT;
        const int step = (held & KEY_B) ? FAST_SCROLL_STEP : SCROLL_STEP;
        if (held & KEY_RIGHT)
            x += step;
        if (held & KEY_LEFT)
            x -= step;
        if (held & KEY_DOWN)
            y += step;
        if (held & KEY_UP)
            y -= step;
        x = Clamp(x, 0, maxX);
        y = Clamp(y, 0, maxY);
    }
}
