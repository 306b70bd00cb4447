/* The parts of the console's hardware this program uses. */
#ifndef BASEROM_HARDWARE_H
#define BASEROM_HARDWARE_H

#include <stdint.h>

#define SCREEN_WIDTH 240
#define SCREEN_HEIGHT 160

#define REG16(address) (*(volatile uint16_t*)(address))

#define REG_DISPCNT REG16(0x04000000)
#define REG_DISPSTAT REG16(0x04000004)
#define REG_BGCNT(n) REG16(0x04000008 + 2 * (n))
#define REG_BGHOFS(n) REG16(0x04000010 + 4 * (n))
#define REG_BGVOFS(n) REG16(0x04000012 + 4 * (n))
#define REG_KEYINPUT REG16(0x04000130)
#define REG_IE REG16(0x04000200)
#define REG_WAITCNT REG16(0x04000204)
#define REG_IME REG16(0x04000208)

/* The console's start-up program calls the handler stored here on every
   interrupt, and its wait calls look at the flags the handler leaves. */
#define IRQ_HANDLER (*(void (**)(void))0x03007FFC)

#define DISPSTAT_VBLANK_IRQ 0x0008
#define IRQ_VBLANK 0x0001

/* Display control: mode 0 (four tiled backgrounds), forced blank, and one
   enable bit per background. */
#define DISPCNT_MODE0 0x0000
#define DISPCNT_FORCED_BLANK 0x0080
#define DISPCNT_BG(n) (0x0100 << (n))

/* Background control: priority (0 is in front), the 16 KB block holding
   the first 2 KB block holding the screen entries and the screen's size;
   16-colour tiles and a 32 x 32 tile screen when the other bits are 0. */
#define BGCNT_PRIORITY(p) (p)
#define BGCNT_TILE_BLOCK(b) ((b) << 2)
#define BGCNT_SCREEN_BLOCK(b) ((b) << 8)
#define BGCNT_SIZE_64X64                                                                           \
    0xC000 /* four screen blocks: top-left, top-right, bottom-left, bottom-right */

/* Keys read 0 while held. */
#define KEY_RIGHT 0x0010
#define KEY_LEFT 0x0020
#define KEY_UP 0x0040
#define KEY_DOWN 0x0080
#define KEY_B 0x0002

/* 3 and 1 wait states for the cartridge, with prefetch. */
#define WAITCNT_FAST_ROM 0x4317

#define BG_PALETTE ((volatile uint16_t*)0x05000000)
#define BG_PALETTE_BYTES 512
#define VRAM ((volatile uint32_t*)0x06000000)
#define VRAM_BG_BYTES 0x10000
#define TILE_BLOCK_BYTES 0x4000
#define SCREEN_BLOCK_BYTES 0x800
#define SCREEN_BLOCK(n) ((volatile uint16_t*)(0x06000000 + (n)*SCREEN_BLOCK_BYTES))

/* The cartridge is mapped here, up to 32 MB. */
#define CARTRIDGE_START 0x08000000u
#define CARTRIDGE_END 0x0A000000u

#endif
