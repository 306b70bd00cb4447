#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace brixa::compress {

// How long the BIOS's decompression calls take per byte they write, in
// cycles of the 16.78 MHz processor. Measured once in the mGBA library's
// BIOS (the one the editor's preview and the emulator tests run) with the
// test program in tests/emulator/biosrom: timers 0 and 1 cascaded at the
// system clock, started just before the SWI and stopped just after it, on
// 16 KiB of 4-bit tile data (the demo's background page) compressed by this
// engine; the figure is the count over the bytes written. The emulator's
// BIOS counts time only for the LZ77 calls: RLE and Huffman return after
// 140 cycles whatever the size, so they have no figure here.
struct CallCycles {
    uint8_t call;
    double cyclesPerByte;
};

inline constexpr CallCycles kMeasuredCallCycles[] = {
    {0x11, 21.11}, // LZ77 into work RAM
    {0x12, 20.58}, // LZ77 into video memory
};

inline constexpr double kProcessorHz = 16777216.0;

// The measured figure for the SWI, if there is one.
std::optional<double> CyclesPerByte(uint8_t call);

// How long the SWI takes to write `bytes`, in microseconds; unset without a
// measured figure.
std::optional<double> DecodeMicroseconds(uint8_t call, std::size_t bytes);

} // namespace brixa::compress
