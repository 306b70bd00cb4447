// The export writers on one 1024 x 1024 layer (an 8192 x 8192-pixel picture)
// drawn from a 1024-tile tileset that holds 600 unique tiles and flipped copies
// of them: the raw and C source files alone, and the whole `brixa-cli
// export-raw` and `export-c` paths (map file read, reduction, files written).

#include "PeakMemory.h"
#include "SilentServices.h"
#include "app/MapFileCommands.h"
#include "core/export/ReductionFixture.h"
#include "export/CSourceWriter.h"
#include "export/ImageExport.h"
#include "export/RawWriter.h"
#include "io/FileBytes.h"
#include "io/MapFileWriter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

using namespace brixa;
using namespace brixa::exporting::fixture;

// Builds one pseudo-random map in memory and times several routes from it to files on disk. Two
// benchmarks start from a finished reduction and time the writers alone, two load the map from a
// file in each round and export it whole, and two measure how far resident memory rises while the
// active layer is saved as a picture. Each run builds its own map and temporary folder, so the
// runs share no files and can go in any order.
constexpr int kSide = 1024;
constexpr int kUniqueTiles = 600;

// The generator's seed is fixed, so repeated runs of one build measure the same map. Adding or
// moving a pick() call shifts the values drawn after it, and the timings then belong to a
// different map.
void buildMap(model::Workspace& ws) {
    std::mt19937 rng(99);
    // Both bounds are inclusive, which is why the calls pass a count minus one: pick(0,
    // kUniqueTiles - 1) yields 0 to 599.
    auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    model::Tileset& tiles = addTileset(ws.registry, 2, 32, 32);
    for (int tile = 0; tile < kUniqueTiles; ++tile) {
        Pixels pixels{};
        for (uint8_t& p : pixels)
            p = uint8_t(pick(0, 15));
        setTile(tiles, tile, pixels);
    }
    // The rest are mirror images of the unique ones, which the reduction folds away.
    for (int tile = kUniqueTiles; tile < tiles.tileCount; ++tile) {
        // Starts at 1 so that at least one axis is mirrored: 1 sets the first flag, 2 the second,
        // 3 both. The source is drawn from tiles 0 to 599, which are already filled, so a copy is
        // never made from another copy.
        const int flip = pick(1, 3);
        setTile(tiles, tile,
                mirrorPixels(tilePixels(tiles, pick(0, kUniqueTiles - 1)), flip & 1, flip & 2));
    }
    for (int bank = 0; bank < 16; ++bank)
        fillBank(tiles, bank, bank);
    ws.project.tilesetLoaded = true;
    ws.project.nextTilesetId = 2;
    model::MapLayer& layer = addLayer(ws.project, model::LayerKind::Primary, kSide, kSide);
    layer.setName("Main");
    // The 2 is the id the tileset was added under. Tiles are drawn from all 1024, so about 424 in
    // 1024 cells (41%) point at a mirrored copy.
    for (std::size_t i = 0; i < layer.cellCount(); ++i)
        layer.cells[i] = cell(2, pick(0, tiles.tileCount - 1), pick(0, 7), uint8_t(pick(0, 3)));
    // The layer picture export is given no layer, only the workspace, so it depends on this
    // pointer.
    ws.project.activeLayer = &layer;
}

// A temporary folder that lives as long as the object. Files in it must be read or measured before
// the object goes out of scope.
struct Scratch {
    std::filesystem::path folder;
    Scratch() {
        // mkdtemp writes the chosen name over the X characters, so it needs this writable string
        // and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "brixa-bench-XXXXXX");
        if (::mkdtemp(pattern.data()))
            folder = pattern;
    }
    ~Scratch() {
        // The overload with an error code reports failure without throwing, as an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

template <typename Write> void runWriter(benchmark::State& state, Write write) {
    bench::SilentWorkspace silent;
    buildMap(silent.workspace);
    // Reduced once, before the loop, so the reduction's cost stays out of the figures.
    const exporting::ExportReduction reduction =
        exporting::reduceMap(silent.workspace.project, silent.workspace.registry, false);
    Scratch scratch;
    exporting::ExportOptions options;
    options.path = scratch.folder.string() + "/";
    for (auto _ : state) {
        // The writers take the reduction by non-const reference, so each round gets a fresh copy.
        // The copying is inside the timed loop and counts towards the result.
        exporting::ExportReduction copy = reduction;
        benchmark::DoNotOptimize(write(silent.workspace, options, copy));
    }
    // One item is one map cell, 1,048,576 a round, so the rate reads as cells per second.
    state.SetItemsProcessed(state.iterations() * int64_t(kSide) * kSide);
}

void BM_RawFiles(benchmark::State& state) {
    runWriter(state, [](model::Workspace& ws, const exporting::ExportOptions& options,
                        exporting::ExportReduction& reduction) {
        return exporting::writeRawFiles(ws, options, reduction);
    });
}
BENCHMARK(BM_RawFiles)->Unit(benchmark::kMillisecond);

void BM_CSourceFiles(benchmark::State& state) {
    runWriter(state, [](model::Workspace& ws, const exporting::ExportOptions& options,
                        exporting::ExportReduction& reduction) {
        return exporting::writeCSourceFiles(ws, options, reduction);
    });
}
BENCHMARK(BM_CSourceFiles)->Unit(benchmark::kMillisecond);

// What `brixa-cli export-raw|export-c MAP.brx OUTDIR` does for a 1024 x 1024 map.
template <typename Export> void runExportCommand(benchmark::State& state, Export exportMap) {
    Scratch scratch;
    const std::string mapPath = (scratch.folder / "big.brx").string();
    {
        bench::SilentWorkspace silent;
        buildMap(silent.workspace);
        std::string message;
        io::WriteFileAtomically(
            mapPath, io::EncodeMapFile(silent.workspace.project, silent.workspace.registry),
            message);
    }
    exporting::ExportOptions options;
    options.path = scratch.folder.string() + "/out/";
    for (auto _ : state) {
        // Constructed and destroyed inside the timed loop, so each round loads into an empty
        // workspace, as a new process would.
        bench::SilentWorkspace silent;
        const bool ok =
            app::LoadMap(silent.workspace, mapPath) && exportMap(silent.workspace, options);
        if (!ok)
            state.SkipWithError("export failed");
    }
}

void BM_ExportRawCommand(benchmark::State& state) {
    runExportCommand(state, [](model::Workspace& ws, const exporting::ExportOptions& options) {
        return exporting::exportToRaw(ws, options);
    });
}
BENCHMARK(BM_ExportRawCommand)->Unit(benchmark::kMillisecond);

void BM_ExportCCommand(benchmark::State& state) {
    runExportCommand(state, [](model::Workspace& ws, const exporting::ExportOptions& options) {
        return exporting::exportToHeaders(ws, options);
    });
}
BENCHMARK(BM_ExportCCommand)->Unit(benchmark::kMillisecond);

// Peak memory of `brixa-cli layer-bmp` on the layer (an 8192 x 8192-pixel
// picture, 64 MB) written to `name`, as a multiple of the file it writes
// ("PeakPerOutputByte") and of the picture ("PeakPerPictureByte").
void layerExportPeakMemory(benchmark::State& state, const char* name) {
    // Comes before the map is built, because memory freed into the heap could be reused without
    // raising the resident size, which would hide part of the peak.
    if (!bench::unpoolLargeBlocks())
        state.SkipWithError("large blocks cannot be kept out of the heap here");
    bench::SilentWorkspace silent;
    buildMap(silent.workspace);
    Scratch scratch;
    const std::string out = (scratch.folder / name).string();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!bench::resetPeakResident()) {
            state.SkipWithError("the peak memory cannot be reset here");
            // SkipWithError only marks the run as failed; a range-based loop has to be left
            // explicitly.
            break;
        }
        // Taken after the reset and subtracted below, so the map already in memory does not count
        // as part of the export's peak.
        const std::size_t before = bench::residentBytes("VmRSS:");
        state.ResumeTiming();
        if (!exporting::ExportActiveLayerToBmpFile(silent.workspace, out))
            state.SkipWithError("layer export failed");
        state.PauseTiming();
        peak = std::max(peak, double(bench::residentBytes("VmHWM:") - before));
        state.ResumeTiming();
    }
    // One byte per pixel: 1024 * 1024 cells of 64 pixels make 67,108,864 bytes. A rise of 16 MB
    // would give 0.25.
    const double picture = double(kSide) * kSide * model::kTilePixels;
    state.counters["PeakPerOutputByte"] = peak / double(std::filesystem::file_size(out));
    state.counters["PeakPerPictureByte"] = peak / picture;
}

void BM_LayerBmpPeakMemory(benchmark::State& state) {
    // The BMP and PNG runs differ only in this file name, so its extension is what selects the
    // format.
    layerExportPeakMemory(state, "layer.bmp");
}
BENCHMARK(BM_LayerBmpPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same to an indexed PNG, encoded a row at a time.
void BM_LayerPngPeakMemory(benchmark::State& state) {
    layerExportPeakMemory(state, "layer.png");
}
BENCHMARK(BM_LayerPngPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
