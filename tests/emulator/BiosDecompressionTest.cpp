// The console's own BIOS (the emulator's implementation of it) decompresses
// what the engine compresses: a test program runs each decompression call
// on a stream appended to its image and shows the output as the picture,
// which is read back byte for byte.

#include "Emulator.h"
#include "compress/Compression.h"
#include "compress/DecodeTime.h"
#include "core/compress/Samples.h"
#include "fakes/TempFolder.h"
#include "io/FileBytes.h"

#include <gtest/gtest.h>

namespace brixa::testing {
namespace {

using compress::Method;
namespace samples = compress::samples;
using Bytes = std::vector<uint8_t>;

// The last four bytes of the picture hold the call's cycles.
constexpr std::size_t kScreenBytes = std::size_t(Emulator::kWidth) * Emulator::kHeight - 4;
constexpr uint32_t kTableMagic = 0x57534342; // "BCSW"
// Start-up and decompressing 16 KB take the program a few frames.
constexpr int kFramesPerCase = 10;

struct Case {
    const char* name;
    Method method;
    uint8_t call;
    Bytes input;
};

void putWord(Bytes& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(value >> shift));
}

// The program's image with the table of the cases' streams after it.
Bytes imageWithStreams(const std::vector<Case>& cases) {
    Bytes image;
    EXPECT_TRUE(io::ReadWholeFile(BRIXA_BIOS_CALLS_ROM_PATH, image));
    image.resize((image.size() + 3) / 4 * 4, 0);
    Bytes table;
    putWord(table, kTableMagic);
    putWord(table, uint32_t(cases.size()));
    std::vector<Bytes> streams;
    std::size_t offset = 8 + 8 * cases.size();
    for (const Case& c : cases) {
        Bytes stream;
        std::string message;
        EXPECT_TRUE(compress::Compress(c.method, c.input.data(), c.input.size(), stream, message))
            << message;
        putWord(table, c.call);
        putWord(table, uint32_t(offset));
        offset += stream.size();
        streams.push_back(std::move(stream));
    }
    for (const Bytes& stream : streams)
        table.insert(table.end(), stream.begin(), stream.end());
    image.insert(image.end(), table.begin(), table.end());
    return image;
}

// Holding A, B, R and L as the bits of the case's number.
uint32_t keysFor(std::size_t index) {
    return (index & 1 ? 1u : 0u) | (index & 2 ? 2u : 0u) | (index & 4 ? 1u << 8 : 0u) |
           (index & 8 ? 1u << 9 : 0u);
}

Bytes screenBytes(const Emulator& emulator, std::size_t count) {
    const std::vector<uint16_t> screen = emulator.screen();
    Bytes out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(uint8_t((screen[i] & 31) | ((screen[i] >> 5) & 7) << 5));
    return out;
}

TEST(BiosDecompression, EveryCallGivesBackTheEnginesInput) {
    const std::string data = BRIXA_TEST_DATA;
    const Bytes tiles = samples::tileBytes(data + "/../../examples/demo/background.bmp", true);
    const Bytes tiles8 = samples::tileBytes(data + "/images/ok_bmp8_128x64.bmp", false);
    Bytes pairs; // one byte back is the only reference at every other byte
    for (int i = 0; i < 600; ++i)
        pairs.insert(pairs.end(), {uint8_t(i), uint8_t(i), uint8_t(i), 1});
    Bytes runs;
    for (int length = 1; length < 200; length += 9)
        runs.insert(runs.end(), std::size_t(length), uint8_t(length * 5));
    runs.resize(runs.size() / 4 * 4);
    Bytes ramp;
    for (int i = 0; i < 4000; ++i)
        ramp.push_back(uint8_t(i * 3 + (i / 40) % 7));
    Bytes skewed;
    for (int i = 0; i < 8000; ++i)
        skewed.push_back(uint8_t(i % 3 == 0 ? (i * 37) % 251 : i % 5));
    const std::vector<Case> cases = {
        {"LZ77 of tiles, SWI 0x11", Method::Lz77, 0x11, tiles},
        {"VRAM-safe LZ77 of tiles, SWI 0x12", Method::Lz77Vram, 0x12, tiles},
        {"VRAM-safe LZ77 of byte pairs, SWI 0x12", Method::Lz77Vram, 0x12, pairs},
        {"LZ77 of byte pairs, SWI 0x11", Method::Lz77, 0x11, pairs},
        {"LZ77 of one byte, SWI 0x11", Method::Lz77, 0x11, {0x9C}},
        {"RLE of runs, SWI 0x14", Method::Rle, 0x14, runs},
        {"RLE of runs, SWI 0x15", Method::Rle, 0x15, runs},
        {"RLE of tiles, SWI 0x15", Method::Rle, 0x15, tiles},
        {"4-bit Huffman of tiles, SWI 0x13", Method::Huffman4, 0x13, tiles},
        {"8-bit Huffman of 8-bit tiles, SWI 0x13", Method::Huffman8, 0x13, tiles8},
        {"8-bit Huffman of 256 symbols, SWI 0x13", Method::Huffman8, 0x13, skewed},
        {"8-bit differences, SWI 0x16", Method::Diff8, 0x16, ramp},
        {"8-bit differences, SWI 0x17", Method::Diff8, 0x17, ramp},
        {"16-bit differences, SWI 0x18", Method::Diff16, 0x18, ramp},
        {"VRAM-safe LZ77 of random bytes, SWI 0x12", Method::Lz77Vram, 0x12,
         samples::randomBytes(6000, 5)},
    };
    ASSERT_LE(cases.size(), 16u);
    TempFolder folder;
    const std::string path = folder.file("bios-calls.gba");
    std::string message;
    ASSERT_TRUE(io::WriteFileAtomically(path, imageWithStreams(cases), message)) << message;
    Emulator emulator(path);
    ASSERT_TRUE(emulator.started());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_FALSE(cases[i].input.empty()) << cases[i].name;
        ASSERT_LE(cases[i].input.size(), kScreenBytes) << cases[i].name;
        emulator.run(kFramesPerCase, keysFor(i));
        EXPECT_EQ(screenBytes(emulator, cases[i].input.size()), cases[i].input) << cases[i].name;
    }
}

// The rule the VRAM-safe variant keeps: the 16-bit writes of SWI 0x12 lose a
// reference to the byte just before, so plain LZ77 of a run comes out wrong.
TEST(BiosDecompression, OneByteBackReferencesBreakTheVramCall) {
    const Bytes run(64, 0x41);
    const std::vector<Case> cases = {
        {"plain", Method::Lz77, 0x12, run},
        {"VRAM-safe", Method::Lz77Vram, 0x12, run},
    };
    TempFolder folder;
    const std::string path = folder.file("bios-calls.gba");
    std::string message;
    ASSERT_TRUE(io::WriteFileAtomically(path, imageWithStreams(cases), message)) << message;
    Emulator emulator(path);
    ASSERT_TRUE(emulator.started());
    emulator.run(kFramesPerCase, keysFor(0));
    const Bytes plain = screenBytes(emulator, run.size());
    EXPECT_EQ(plain[0], 0x41); // the literal arrives; what is copied from it does not
    EXPECT_NE(plain, run);
    emulator.run(kFramesPerCase, keysFor(1));
    EXPECT_EQ(screenBytes(emulator, run.size()), run);
}

// The cycles the program counted around the call, from the last four bytes.
uint32_t cyclesShown(const Emulator& emulator) {
    const std::vector<uint16_t> screen = emulator.screen();
    uint32_t cycles = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const uint16_t pixel = screen[kScreenBytes + i];
        cycles |= uint32_t((pixel & 31) | ((pixel >> 5) & 7) << 5) << (8 * i);
    }
    return cycles;
}

// The engine's table of decoding times holds what the emulator's BIOS takes:
// the LZ77 calls within a tenth of the figures; RLE and Huffman take the
// call's overhead alone (the emulator does not count their time), which is
// why the table has no figure for them.
TEST(BiosDecompression, TheEnginesCycleTableMatchesTheEmulator) {
    const std::string data = BRIXA_TEST_DATA;
    const Bytes tiles = samples::tileBytes(data + "/../../examples/demo/background.bmp", true);
    const std::vector<Case> cases = {
        {"LZ77, SWI 0x11", Method::Lz77, 0x11, tiles},
        {"VRAM-safe LZ77, SWI 0x12", Method::Lz77Vram, 0x12, tiles},
        {"RLE, SWI 0x14", Method::Rle, 0x14, tiles},
        {"RLE, SWI 0x15", Method::Rle, 0x15, tiles},
        {"4-bit Huffman, SWI 0x13", Method::Huffman4, 0x13, tiles},
        {"8-bit Huffman, SWI 0x13", Method::Huffman8, 0x13, tiles},
    };
    TempFolder folder;
    const std::string path = folder.file("bios-calls.gba");
    std::string message;
    ASSERT_TRUE(io::WriteFileAtomically(path, imageWithStreams(cases), message)) << message;
    Emulator emulator(path);
    ASSERT_TRUE(emulator.started());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        emulator.run(kFramesPerCase, keysFor(i));
        ASSERT_EQ(screenBytes(emulator, cases[i].input.size()), cases[i].input);
        const double measured = double(cyclesShown(emulator)) / double(cases[i].input.size());
        const std::optional<double> table = compress::CyclesPerByte(cases[i].call);
        if (table)
            EXPECT_NEAR(measured, *table, *table / 10);
        else
            EXPECT_LT(measured, 1.0);
    }
}

} // namespace
} // namespace brixa::testing
