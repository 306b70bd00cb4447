/* A test program for the BIOS's decompression calls. The test appends a
   table of compressed streams to this image; holding A, B, R and L (as the
   four bits of a number) picks one, which is decompressed with the call the
   table names and shown as the picture of mode 4: byte n of the output is
   pixel n, and palette entry i is a colour that gives i back (red = the
   low five bits, green = the top three), so the screen reads back as the
   bytes. Calls that write bytes decompress into work RAM first; the others
   write straight into video memory, as a game would use them. The last four
   pixels then hold the call's length in cycles, counted by two cascaded
   timers (little-endian), which no output reaches. */

#include "hardware.h"

extern const uint8_t __rom_end[];

#define TABLE_MAGIC 0x57534342u /* "BCSW" */
#define FRAME ((volatile uint32_t*)0x06000000)
#define FRAME_BYTES (SCREEN_WIDTH * SCREEN_HEIGHT)
#define WORK_RAM ((uint32_t*)0x02000000)
#define KEY_A 0x0001
#define KEY_R 0x0100
#define KEY_L 0x0200
#define REG_TM0CNT_L REG16(0x04000100)
#define REG_TM0CNT_H REG16(0x04000102)
#define REG_TM1CNT_L REG16(0x04000104)
#define REG_TM1CNT_H REG16(0x04000106)
#define TIMER_START 0x0080
#define TIMER_CASCADE 0x0004
#define TIMED_CYCLES ((volatile uint32_t*)0x06000000 + FRAME_BYTES / 4 - 1)

struct Entry {
    uint32_t call;
    uint32_t offset; /* of the stream, from the table's start */
};

struct Table {
    uint32_t magic;
    uint32_t count;
    struct Entry entries[];
};

static void callBios(uint32_t call, const void* source, void* destination) {
    register const void* r0 __asm__("r0") = source;
    register void* r1 __asm__("r1") = destination;
    switch (call) {
    case 0x11:
        __asm__ volatile("swi 0x11" : "+r"(r0), "+r"(r1) : : "r2", "r3", "memory");
        break;
    case 0x12:
        __asm__ volatile("swi 0x12" : "+r"(r0), "+r"(r1) : : "r2", "r3", "memory");
        break;
    case 0x13:
        __asm__ volatile("swi 0x13" : "+r"(r0), "+r"(r1) : : "r2", "r3", "memory");
        break;
    case 0x14:
        __asm__ volatile("swi 0x14" : "+r"(r0), "+r"(r1) : : "r2", "r3", "memory");
        break;
    case 0x15:
        __asm__ volatile("swi 0x15" : "+r"(r0), "+r"(r1) : : "r2", "r3", "memory");
        break;
    case 0x16:
        __asm__ volatile("swi 0x16" : "+r"(r0), "+r"(r1) : : "r2", "r3", "memory");
        break;
    case 0x17:
        __asm__ volatile("swi 0x17" : "+r"(r0), "+r"(r1) : : "r2", "r3", "memory");
        break;
    case 0x18:
        __asm__ volatile("swi 0x18" : "+r"(r0), "+r"(r1) : : "r2", "r3", "memory");
        break;
    }
}

static void startTimers(void) {
    REG_TM0CNT_H = 0;
    REG_TM1CNT_H = 0;
    REG_TM0CNT_L = 0;
    REG_TM1CNT_L = 0;
    REG_TM1CNT_H = TIMER_START | TIMER_CASCADE;
    REG_TM0CNT_H = TIMER_START;
}

static uint32_t stopTimers(void) {
    REG_TM0CNT_H = 0;
    REG_TM1CNT_H = 0;
    return (uint32_t)REG_TM0CNT_L | (uint32_t)REG_TM1CNT_L << 16;
}

static void timedCall(uint32_t call, const void* source, void* destination) {
    startTimers();
    callBios(call, source, destination);
    *TIMED_CYCLES = stopTimers();
}

static int writesBytes(uint32_t call) {
    return call == 0x11 || call == 0x14 || call == 0x16;
}

static void show(const struct Table* table, uint32_t index) {
    for (int i = 0; i < FRAME_BYTES / 4; ++i)
        FRAME[i] = 0;
    if (index >= table->count)
        return;
    const struct Entry* entry = &table->entries[index];
    const uint8_t* stream = (const uint8_t*)table + entry->offset;
    if (!writesBytes(entry->call)) {
        timedCall(entry->call, stream, (void*)FRAME);
        return;
    }
    for (int i = 0; i < FRAME_BYTES / 4; ++i)
        WORK_RAM[i] = 0;
    timedCall(entry->call, stream, WORK_RAM);
    for (int i = 0; i < FRAME_BYTES / 4 - 1; ++i)
        FRAME[i] = WORK_RAM[i];
}

int main(void) {
    REG_DISPCNT = 0x0004 | DISPCNT_BG(2); /* mode 4: one byte a pixel */
    for (int i = 0; i < 256; ++i)
        BG_PALETTE[i] = (uint16_t)((i & 31) | (i >> 5) << 5);
    const struct Table* table = (const struct Table*)(((uintptr_t)__rom_end + 3) & ~(uintptr_t)3);
    if (table->magic != TABLE_MAGIC)
        for (;;) {
        }
    uint32_t shown = 0xFFFFFFFFu;
    for (;;) {
        const uint32_t keys = ~REG_KEYINPUT & 0x3FF;
        const uint32_t wanted = (keys & KEY_A ? 1u : 0u) | (keys & KEY_B ? 2u : 0u) |
                                (keys & KEY_R ? 4u : 0u) | (keys & KEY_L ? 8u : 0u);
        if (wanted != shown) {
            show(table, wanted);
            shown = wanted;
        }
    }
}
