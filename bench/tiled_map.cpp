// Opening a 1024 x 1024 map of three tile layers (one 256 x 256 tile page)
// as a Tiled map, CSV and zlib-compressed base64, next to opening the same
// map as a .brx file. Each open also reports its peak memory, in MB and as a
// multiple of the map's cells (8 bytes each) plus the file.

#include "PeakMemory.h"
#include "SilentServices.h"
#include "app/MapFileCommands.h"
#include "base/Base64.h"
#include "io/PngWriter.h"
#include "io/tiled/TiledFiles.h"
#include "io/tiled/TiledImport.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

using namespace brixa;

constexpr int kSide = 1024;
constexpr int kLayers = 3;

// The process id keeps two runs at the same time from writing over each other's files in the
// shared temporary folder.
std::string benchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("brixa-bench-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// The layers' GIDs: random tiles of the page's 1024, some mirrored or flipped.
std::vector<uint32_t> layerGids(uint32_t seed) {
    std::vector<uint32_t> gids(std::size_t(kSide) * kSide);
    for (uint32_t& gid : gids) {
        seed = seed * 1664525u + 1013904223u;
        // The top ten bits of seed give 0 to 1023, and adding 1 avoids GID 0, which Tiled reads as
        // an empty cell. The two low bits move to bits 31 and 30, Tiled's horizontal and vertical
        // flip flags, clear of the largest tile GID, 1024. Low bits of 2 therefore set only the
        // horizontal flip.
        gid = (1 + (seed >> 22)) | (seed & 0x3u) << 30;
    }
    return gids;
}

std::string csvData(const std::vector<uint32_t>& gids) {
    std::string text = "<data encoding=\"csv\">\n";
    // A comma follows each value but the last, and a line break follows it after every 1024th, so
    // a text line holds one map row.
    for (std::size_t i = 0; i < gids.size(); ++i) {
        text += std::to_string(gids[i]);
        if (i + 1 < gids.size())
            text += (i + 1) % kSide == 0 ? ",\n" : ",";
    }
    return text + "\n</data>";
}

std::string zlibData(const std::vector<uint32_t>& gids) {
    std::vector<uint8_t> words;
    words.reserve(gids.size() * 4);
    // Tiled expects each GID as four bytes, lowest first, whatever the machine's own order:
    // 0x80000005 becomes 05 00 00 80.
    for (const uint32_t gid : gids)
        for (int shift = 0; shift < 32; shift += 8)
            words.push_back(uint8_t(gid >> shift));
    // compressBound gives room for the worst case. compress2 takes size as the room available and
    // sets it to the length written, so packed must be cut to it before encoding, or unused bytes
    // would follow the stream.
    uLongf size = compressBound(uLong(words.size()));
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, words.data(), uLong(words.size()), Z_DEFAULT_COMPRESSION);
    packed.resize(size);
    return "<data encoding=\"base64\" compression=\"zlib\">\n" +
           base::EncodeBase64(packed.data(), packed.size()) + "\n</data>";
}

// The data function alone decides how cells are written; everything around them is the same for
// both maps. The sizes in the text are literals and must be changed together with kSide and the
// page's 32 x 32 tiles.
std::string writeTmx(const std::string& name, std::string (*data)(const std::vector<uint32_t>&)) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" "
                       "orientation=\"orthogonal\" width=\"1024\" height=\"1024\" tilewidth=\"8\" "
                       "tileheight=\"8\" infinite=\"0\">\n <tileset firstgid=\"1\" name=\"page\" "
                       "tilewidth=\"8\" tileheight=\"8\" tilecount=\"1024\" columns=\"32\">\n  "
                       "<image source=\"" +
                       benchPath("page.png") +
                       "\" width=\"256\" "
                       "height=\"256\"/>\n </tileset>\n";
    // Each layer starts from its own seed, 7, 8 or 9, and both maps use the same ones, so they
    // hold the same cells.
    for (int layer = 0; layer < kLayers; ++layer)
        text += " <layer id=\"" + std::to_string(layer + 1) + "\" name=\"layer" +
                std::to_string(layer) + "\" width=\"1024\" height=\"1024\">\n  " +
                data(layerGids(uint32_t(7 + layer))) + "\n </layer>\n";
    text += "</map>\n";
    const std::string path = benchPath(name);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

struct Files {
    std::string page;
    std::string csv;
    std::string zlib;
    std::string brx;
    ~Files() {
        for (const std::string* path : {&page, &csv, &zlib, &brx})
            std::remove(path->c_str());
    }
};

// Written once: the page, both Tiled maps, and the CSV map saved as .brx.
const Files& files() {
    // The static's initializer runs on the first call only; later calls return the same paths.
    static const Files* made = [] {
        auto* f = new Files;
        model::IndexedImage page;
        page.width = 256;
        page.height = 256;
        page.pixels.resize(256 * 256);
        // Every 8 x 8 tile gets one flat value, its column plus 7 times its row. Pixel 2056 lies
        // in column 1 of row 1 and gets 8; the largest value is 31 + 31 * 7 = 248.
        for (std::size_t i = 0; i < page.pixels.size(); ++i)
            page.pixels[i] = uint8_t((i / 8 % 32 + i / 2048 * 7) % 256);
        for (std::size_t i = 0; i < page.palette.size(); ++i)
            page.palette[i] = uint8_t(i * 3);
        std::string message;
        f->page = benchPath("page.png");
        io::WriteImagePng(f->page, page, message);
        f->csv = writeTmx("map-csv.tmx", csvData);
        f->zlib = writeTmx("map-zlib.tmx", zlibData);
        bench::SilentWorkspace converter;
        f->brx = benchPath("map.brx");
        // SaveMap is given no file name, so the project's path is changed to the .brx file between
        // loading and saving.
        if (app::LoadMap(converter.workspace, f->csv)) {
            converter.workspace.project.path = f->brx;
            app::SaveMap(converter.workspace, false);
        }
        return f;
    }();
    return *made;
}

// Set before main runs the benchmarks. When it is false, openMap takes no memory readings and its
// peak counters stay 0.
const bool kLargeBlocksUnpooled = bench::unpoolLargeBlocks();

// Opens the map into a fresh workspace each time; the first iteration's
// peak memory is measured around the open alone.
void openMap(benchmark::State& state, const std::string& path) {
    const double fileBytes = double(std::filesystem::file_size(path));
    // 3 * 1024 * 1024 * 8 = 25,165,824 bytes, or 24 MB.
    const double cellBytes = double(kLayers) * kSide * kSide * 8;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto loader = std::make_unique<bench::SilentWorkspace>();
        // The peak is reset after the workspace is built and just before the starting level is
        // read, so the difference belongs to the open.
        const bool measured = kLargeBlocksUnpooled && bench::resetPeakResident();
        const std::size_t before = bench::residentBytes("VmRSS:");
        state.ResumeTiming();
        // A load that returns true but raised a message counts as failed too.
        if (!app::LoadMap(loader->workspace, path) || loader->services.messages != 0)
            state.SkipWithError("the map did not open cleanly");
        state.PauseTiming();
        // The largest reading of all iterations is kept.
        if (measured)
            peak = std::max(peak, double(bench::residentBytes("VmHWM:") - before));
        // The map is freed while the clock is stopped, so tearing it down does not count as
        // opening time.
        loader.reset();
        state.ResumeTiming();
    }
    state.counters["PeakMB"] = peak / (1024.0 * 1024.0);
    // A value of 1 means the open needed as much extra memory as the cells and the file together.
    state.counters["PeakPerCellsAndFile"] = peak / (cellBytes + fileBytes);
    state.counters["FileMB"] = fileBytes / (1024.0 * 1024.0);
}

void BM_OpenTmxCsv(benchmark::State& state) {
    // The path is fetched before openMap starts its loop, so writing the files on the first call
    // is not timed.
    openMap(state, files().csv);
}
BENCHMARK(BM_OpenTmxCsv)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenTmxZlib(benchmark::State& state) {
    openMap(state, files().zlib);
}
BENCHMARK(BM_OpenTmxZlib)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenSameMapAsBrx(benchmark::State& state) {
    openMap(state, files().brx);
}
BENCHMARK(BM_OpenSameMapAsBrx)->Unit(benchmark::kMillisecond)->Iterations(5);

// The halves of a Tiled open: reading the files into Tiled's model, and
// making the Brixa map of it.
void BM_ReadTmxZlibOnly(benchmark::State& state) {
    for (auto _ : state) {
        io::tiled::TiledMap map;
        std::string message;
        if (!io::tiled::ReadTiledMap(files().zlib, map, message))
            state.SkipWithError("the map could not be read");
        benchmark::DoNotOptimize(map.layers.data());
    }
}
BENCHMARK(BM_ReadTmxZlibOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportOnly(benchmark::State& state) {
    io::tiled::TiledMap map;
    std::string message;
    // Read once ahead of the loop, so the passes time the import alone, each into a new
    // TiledImport.
    io::tiled::ReadTiledMap(files().zlib, map, message);
    for (auto _ : state) {
        io::tiled::TiledImport imported;
        if (!io::tiled::ImportTiledMap(map, files().zlib, {}, imported, message))
            state.SkipWithError("the map could not be imported");
    }
}
BENCHMARK(BM_ImportOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
