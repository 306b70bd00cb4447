// Loading 1024 x 1024 tile pages: an 8-bit BMP and a run-length encoded PCX,
// from a file (read, decode, RGBA expansion) and decoded from memory.
#include "base/ByteWriter.h"
#include "io/BmpWriter.h"
#include "io/FileBytes.h"
#include "io/ImageFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Used for both width and height. Being divisible by 4, it leaves 8-bit BMP rows without padding
// and gives PCX rows an even length.
constexpr int kSide = 1024;

// The tile pattern of the test images: runs of a few pixels, so the PCX gets
// a realistic mix of runs and literals.
brixa::model::IndexedImage pageImage() {
    brixa::model::IndexedImage image;
    image.width = kSide;
    image.height = kSide;
    image.pixels.resize(std::size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The upper four bits are constant within an 8 x 8 block, and the lower four change
            // every two pixels. At x = 10, y = 9 bank is (1 + 3) % 16 = 4 and inner is (1 + 2) %
            // 16 = 3, so the pixel is 67.
            const int bank = (x / 8 + 3 * (y / 8)) % 16;
            const int inner = ((x % 8) / 2 + 2 * (y % 8)) % 16;
            image.pixels[std::size_t(y) * kSide + std::size_t(x)] = uint8_t(16 * bank + inner);
        }
    // Three bytes per entry, 768 in all. The middle one wraps at 256: entry 100 becomes 100, 188
    // (700 - 512), 155.
    for (int i = 0; i < 256; ++i) {
        image.palette[std::size_t(i) * 3] = uint8_t(i);
        image.palette[std::size_t(i) * 3 + 1] = uint8_t(7 * i);
        image.palette[std::size_t(i) * 3 + 2] = uint8_t(255 - i);
    }
    return image;
}

// Writes a 128-byte header, the run-length encoded rows and then the palette. The header fields
// are placed by counting from the start of out, so nothing may be written before them.
std::vector<uint8_t> encodePcx(const brixa::model::IndexedImage& image) {
    brixa::base::ByteWriter out;
    out.u8(10);
    out.u8(5);
    out.u8(1);
    out.u8(8);
    out.u16(0);
    out.u16(0);
    // PCX stores the last column and row, not the size, so 1024 becomes 1023.
    out.u16(uint16_t(image.width - 1));
    out.u16(uint16_t(image.height - 1));
    // Pads up to a fixed offset rather than by a fixed amount: 12 bytes are written so far, so 53
    // zeros follow and the plane count lands at offset 65.
    out.zeros(65 - out.size());
    out.u8(1);
    out.u16(uint16_t(image.width));
    out.zeros(128 - out.size());
    // Runs are searched within one row only, so none crosses into the next.
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.pixels.data() + std::size_t(y) * std::size_t(image.width);
        for (int x = 0; x < image.width;) {
            int run = 1;
            // The bound on x + run is tested before the pixel is read. A run stops at 63 because
            // the count has only the low six bits of its byte.
            while (x + run < image.width && run < 63 && row[x + run] == row[x])
                ++run;
            // A byte with both top bits set reads as a count, so a pixel of 0xC0 or more needs a
            // count even when it stands alone: a single 200 becomes C1 C8, a pair of 67s becomes
            // C2 43, and a single 67 is just 43.
            if (run > 1 || row[x] >= 0xC0)
                out.u8(uint8_t(0xC0 + run));
            out.u8(row[x]);
            x += run;
        }
    }
    // This marker must come directly before the palette, since readers look for it 769 bytes from
    // the end of the file.
    out.u8(0x0C);
    out.bytes(image.palette.data(), image.palette.size());
    return out.buffer();
}

// The three files, written once into a temporary folder.
struct Pages {
    // Keeps each encoded page both in memory, for the decode benchmarks, and on disk, for the load
    // benchmarks.
    Pages() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brixa-bench-XXXXXX").string();
        // mkdtemp replaces the six X's inside the string itself, so pattern names the real folder
        // only after the call succeeds.
        if (::mkdtemp(pattern.data()))
            folder = pattern;
        const brixa::model::IndexedImage image = pageImage();
        bmpBytes = brixa::io::EncodeBmp8(image.pixels.data(), image.width, image.height,
                                         image.palette.data());
        pcxBytes = encodePcx(image);
        std::string message;
        brixa::io::EncodePng8(image, pngBytes, message);
        pngPath = (folder / "page.png").string();
        brixa::io::WriteFileAtomically(pngPath, pngBytes, message);
        bmpPath = (folder / "page.bmp").string();
        pcxPath = (folder / "page.pcx").string();
        brixa::io::WriteFileAtomically(bmpPath, bmpBytes, message);
        brixa::io::WriteFileAtomically(pcxPath, pcxBytes, message);
    }
    ~Pages() {
        // With an error code remove_all reports a failure instead of throwing it; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::vector<uint8_t> bmpBytes;
    std::vector<uint8_t> pcxBytes;
    std::vector<uint8_t> pngBytes;
    std::string bmpPath;
    std::string pcxPath;
    std::string pngPath;
};

// Built on the first call and destroyed at program exit, which removes the folder. The benchmarks
// call this before their timed loops, so encoding and writing the pages is not measured.
Pages& pages() {
    static Pages instance;
    return instance;
}

// The tileset, message and pixel buffer are new in each round, so their allocation and release are
// part of the time. The rate counts bytes of the encoded file, not of the expanded pixels.
void loadFile(benchmark::State& state, const std::string& path, std::size_t fileBytes) {
    for (auto _ : state) {
        brixa::model::Tileset tileset;
        tileset.path = path;
        std::string message;
        std::vector<uint8_t> rgba;
        if (!brixa::io::LoadImageFile(tileset, message, rgba)) {
            // SkipWithError does not leave the loop by itself, so the break is needed to keep the
            // empty result from being used.
            state.SkipWithError(message.c_str());
            break;
        }
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fileBytes));
}

void BM_LoadBmpFile1024(benchmark::State& state) {
    loadFile(state, pages().bmpPath, pages().bmpBytes.size());
}
BENCHMARK(BM_LoadBmpFile1024)->Unit(benchmark::kMillisecond);

void BM_LoadPcxFile1024(benchmark::State& state) {
    loadFile(state, pages().pcxPath, pages().pcxBytes.size());
}
BENCHMARK(BM_LoadPcxFile1024)->Unit(benchmark::kMillisecond);

void BM_LoadPngFile1024(benchmark::State& state) {
    loadFile(state, pages().pngPath, pages().pngBytes.size());
}
BENCHMARK(BM_LoadPngFile1024)->Unit(benchmark::kMillisecond);

void BM_DecodeBmp1024(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = pages().bmpBytes;
    for (auto _ : state) {
        brixa::model::IndexedImage image;
        std::string message;
        benchmark::DoNotOptimize(
            brixa::io::DecodeBmp(bytes.data(), bytes.size(), "page.bmp", image, message));
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeBmp1024)->Unit(benchmark::kMicrosecond);

void BM_DecodePcx1024(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = pages().pcxBytes;
    for (auto _ : state) {
        brixa::model::IndexedImage image;
        std::string message;
        benchmark::DoNotOptimize(
            brixa::io::DecodePcx(bytes.data(), bytes.size(), "page.pcx", image, message));
        benchmark::DoNotOptimize(image.pixels.data());
    }
    // Counts pixels, 1,048,576 per round, because the compressed size says little about the work
    // done. The 64-bit cast comes first since the product would pass the int range at 2048 rounds.
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_DecodePcx1024)->Unit(benchmark::kMicrosecond);

void BM_DecodePng1024(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = pages().pngBytes;
    for (auto _ : state) {
        brixa::model::IndexedImage image;
        std::string message;
        benchmark::DoNotOptimize(
            brixa::io::DecodePng(bytes.data(), bytes.size(), "page.png", image, message));
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_DecodePng1024)->Unit(benchmark::kMicrosecond);

} // namespace
