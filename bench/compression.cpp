// The BIOS-format compressors on 1 MiB of 4-bit tile data: the optimal LZ77
// parse (plain and VRAM-safe), RLE, both Huffman symbol sizes, the
// difference filter, the smallest-of choice and decoding back.
#include "compress/Compression.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using namespace brixa::compress;

constexpr std::size_t kTileBytes = 32; // 8 x 8 pixels, 4 bits each

// 32768 tiles as a converted tile page holds them: no two alike, but built
// from a shared stock of rows (ground, brick, grass edges), recoloured
// within a few colours, flat tiles and tiles of noise among them.
const std::vector<uint8_t>& tileData() {
    // Built on the first call and shared from then on. The fixed seed and plain % arithmetic give
    // the same bytes on each run, so times and sizes stay comparable; adding, dropping or
    // reordering a random() call changes the data that follows it.
    static const std::vector<uint8_t> data = [] {
        std::mt19937 random(2024);
        std::vector<std::vector<uint8_t>> rows(96, std::vector<uint8_t>(4));
        for (auto& row : rows) {
            const int a = int(random() % 16);
            const int b = int(random() % 16);
            int run = 0;
            bool useA = true;
            for (uint8_t& pair : row) {
                uint8_t pixels[2];
                for (uint8_t& p : pixels) {
                    // run counts the pixels still to come in the current colour. It starts at 0,
                    // so the first pixel switches to b; a draw of 2 then gives three pixels, the
                    // switching one and two more. Runs are thus drawn 1 to 4 pixels long, and go
                    // on from one byte to the next because run is declared outside this loop.
                    if (run-- <= 0) {
                        useA = !useA;
                        run = int(random() % 4);
                    }
                    p = uint8_t(useA ? a : b);
                }
                pair = uint8_t(pixels[0] | pixels[1] << 4);
            }
        }
        std::vector<uint8_t> out;
        out.reserve(std::size_t(1) << 20);
        while (out.size() < (std::size_t(1) << 20)) {
            const unsigned kind = random() % 10;
            if (kind == 0) {
                // Multiplying by 17 puts one value in both halves of the byte: 5 * 17 = 85 = 0x55,
                // a tile wholly of colour 5.
                out.insert(out.end(), kTileBytes, uint8_t((random() % 16) * 17));
            } else if (kind == 1) {
                for (std::size_t i = 0; i < kTileBytes; ++i)
                    out.push_back(uint8_t(random()));
            } else {
                const std::size_t first = random() % rows.size();
                // Multiplied by 0x11 below, the shift is added to both pixels of a byte: 0x31 with
                // shift 2 becomes 0x53. A low pixel that passes 15 carries into the high one.
                const uint8_t shift = uint8_t(random() % 3);
                for (int y = 0; y < 8; ++y) {
                    // The factor is drawn anew for each y, so rows do not follow the stock at an
                    // even step. With first 90, y 7 and factor 2 the index is 104, which wraps to
                    // row 8.
                    const auto& row = rows[(first + std::size_t(y) * (random() % 3)) % rows.size()];
                    for (const uint8_t pair : row)
                        out.push_back(uint8_t(pair + shift * 0x11));
                }
            }
        }
        // Each branch adds 32 bytes and 32 divides 1 MiB, so the loop ends on the exact size and
        // nothing is cut here.
        out.resize(std::size_t(1) << 20);
        return out;
    }();
    return data;
}

// Fetches the data before the timed loop, so building it is not measured. The stream outlives the
// loop because its size is reported afterwards.
void compressWith(benchmark::State& state, Method method) {
    const std::vector<uint8_t>& data = tileData();
    std::vector<uint8_t> stream;
    std::string message;
    for (auto _ : state) {
        // SkipWithError marks the run as failed but does not leave a range-based loop, hence the
        // break.
        if (!Compress(method, data.data(), data.size(), stream, message)) {
            state.SkipWithError(message.c_str());
            break;
        }
        benchmark::DoNotOptimize(stream.data());
    }
    // Counts input bytes, so the rate does not depend on how well a method compresses.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
    state.counters["compressed_bytes"] = double(stream.size());
}

void BM_Lz77Optimal1MiB(benchmark::State& state) {
    compressWith(state, Method::Lz77);
}
BENCHMARK(BM_Lz77Optimal1MiB)->Unit(benchmark::kMillisecond);

// Takes the same data as the plain LZ77 run, so the difference in compressed_bytes is the price of
// VRAM-safe matches.
void BM_Lz77VramOptimal1MiB(benchmark::State& state) {
    compressWith(state, Method::Lz77Vram);
}
BENCHMARK(BM_Lz77VramOptimal1MiB)->Unit(benchmark::kMillisecond);

// The match finder's hard case: few byte values (4-bit pixels of two
// colours in no order), where every three-byte key recurs all over the window.
void BM_Lz77TwoColours1MiB(benchmark::State& state) {
    std::mt19937 random(7);
    std::vector<uint8_t> data(std::size_t(1) << 20);
    // Each byte takes one of four values, which makes 4 * 4 * 4 = 64 possible three-byte keys; a
    // 4096-byte window holds each about 64 times.
    for (uint8_t& pair : data)
        pair = uint8_t((random() & 1) | (random() & 1) << 4);
    std::vector<uint8_t> stream;
    std::string message;
    for (auto _ : state) {
        Compress(Method::Lz77, data.data(), data.size(), stream, message);
        benchmark::DoNotOptimize(stream.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
    state.counters["compressed_bytes"] = double(stream.size());
}
BENCHMARK(BM_Lz77TwoColours1MiB)->Unit(benchmark::kMillisecond);

void BM_Rle1MiB(benchmark::State& state) {
    compressWith(state, Method::Rle);
}
BENCHMARK(BM_Rle1MiB)->Unit(benchmark::kMillisecond);

// A 4-bit symbol is one pixel of this data, so there are at most 16 symbols to code; the 8-bit
// variant codes pixel pairs, up to 256.
void BM_Huffman4_1MiB(benchmark::State& state) {
    compressWith(state, Method::Huffman4);
}
BENCHMARK(BM_Huffman4_1MiB)->Unit(benchmark::kMillisecond);

void BM_Huffman8_1MiB(benchmark::State& state) {
    compressWith(state, Method::Huffman8);
}
BENCHMARK(BM_Huffman8_1MiB)->Unit(benchmark::kMillisecond);

void BM_Diff8_1MiB(benchmark::State& state) {
    compressWith(state, Method::Diff8);
}
BENCHMARK(BM_Diff8_1MiB)->Unit(benchmark::kMillisecond);

void BM_SmallestForVram1MiB(benchmark::State& state) {
    const std::vector<uint8_t>& data = tileData();
    std::vector<uint8_t> stream;
    // Receives the winning method, which the label names after the loop.
    Method chosen = Method::Rle;
    std::string message;
    for (auto _ : state) {
        CompressSmallest(Destination::Vram, data.data(), data.size(), stream, chosen, message);
        benchmark::DoNotOptimize(stream.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
    state.counters["compressed_bytes"] = double(stream.size());
    state.SetLabel(InfoOf(chosen).name);
}
BENCHMARK(BM_SmallestForVram1MiB)->Unit(benchmark::kMillisecond);

// Decoding back, one stream of each method.
void BM_Decompress1MiB(benchmark::State& state) {
    // The argument is an index into kMethods, not a Method value.
    const Method method = kMethods[std::size_t(state.range(0))].method;
    const std::vector<uint8_t>& data = tileData();
    std::vector<uint8_t> stream;
    std::vector<uint8_t> back;
    std::string message;
    Compress(method, data.data(), data.size(), stream, message);
    for (auto _ : state) {
        Decompress(stream.data(), stream.size(), back, message);
        benchmark::DoNotOptimize(back.data());
    }
    // Counts decoded bytes rather than stream bytes, so the methods' rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
    state.SetLabel(kMethods[std::size_t(state.range(0))].name);
}
// DenseRange includes both ends: seven runs, indices 0 to 6. The range has to follow the length of
// kMethods.
BENCHMARK(BM_Decompress1MiB)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

} // namespace
