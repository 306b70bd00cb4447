// Saving and loading a large map (five 1024 x 1024 layers, two 256 x 256
// tilesets, about 41 MB), next to reading and writing a file of the same size
// the same safe way, which is what the map file costs at least. The load also
// reports its peak memory as a multiple of the file's size.

#include "PeakMemory.h"
#include "SilentServices.h"
#include "app/MapFileCommands.h"
#include "io/FileBytes.h"
#include "io/ImageFile.h"
#include "io/MapFileReader.h"
#include "io/MapFileWriter.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace brixa;

std::string benchPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("brixa-bench-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

void addTileset(model::Workspace& workspace, int id) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->id = id;
    tileset->path = "tiles" + std::to_string(id) + ".bmp";
    tileset->image.width = 256;
    tileset->image.height = 256;
    tileset->image.pixels.resize(256 * 256);
    for (std::size_t i = 0; i < tileset->image.pixels.size(); ++i)
        tileset->image.pixels[i] = uint8_t(i * 17 + std::size_t(id));
    model::ComputeTileMetrics(*tileset);
    tileset->hasCollisionSet = true;
    tileset->collisionSet.assign(std::size_t(tileset->tileCount), 3);
    std::vector<uint8_t> rgba;
    std::string message;
    io::ExpandToRgba(tileset->image, tileset->path, rgba, message);
    model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
}

// A map of the two tilesets and `layers` layers of 1024 x 1024 random cells,
// saved under `name`.
bench::SilentWorkspace* buildMap(int layers, const char* name) {
    auto* holder = new bench::SilentWorkspace;
    model::Workspace& workspace = holder->workspace;
    addTileset(workspace, 1);
    addTileset(workspace, 2);
    model::CreateLayer(workspace, "Main", 1024, 1024, 1.0f, 1.0f, model::LayerKind::Primary, false);
    for (int i = 0; i < layers - 1; ++i)
        model::CreateLayer(workspace, "Layer" + std::to_string(i), 1024, 1024, 1.0f, 1.0f,
                           model::LayerKind::Secondary, false);
    uint32_t seed = 7;
    for (model::MapLayer* layer = workspace.project.firstLayer; layer; layer = layer->next) {
        for (std::size_t c = 0; c < layer->cellCount(); ++c) {
            seed = seed * 1664525u + 1013904223u;
            layer->cells[c] = {uint16_t(seed >> 22), uint8_t(1 + (seed & 1)), uint8_t(seed >> 28),
                               uint16_t(seed),       uint8_t(seed >> 8),      0};
        }
    }
    workspace.project.path = benchPath(name);
    app::SaveMap(workspace, false);
    return holder;
}

// A built map's file, removed when the program ends.
struct RemovedAtExit {
    std::string path;
    ~RemovedAtExit() { std::remove(path.c_str()); }
};

// Built once and shared by every benchmark.
bench::SilentWorkspace& largeMap() {
    static bench::SilentWorkspace* built = buildMap(5, "large.brx");
    static const RemovedAtExit file{built->workspace.project.path};
    return *built;
}

// One layer only: nearly the whole file is that layer's cells.
bench::SilentWorkspace& oneLayerMap() {
    static bench::SilentWorkspace* built = buildMap(1, "one-layer.brx");
    static const RemovedAtExit file{built->workspace.project.path};
    return *built;
}

void BM_SaveMap(benchmark::State& state) {
    model::Workspace& workspace = largeMap().workspace;
    for (auto _ : state) {
        workspace.project.modified = true;
        if (!app::SaveMap(workspace, false))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(workspace.project.path)));
}
BENCHMARK(BM_SaveMap)->Unit(benchmark::kMillisecond);

void BM_LoadMap(benchmark::State& state) {
    const std::string path = largeMap().workspace.project.path;
    bench::SilentWorkspace loader;
    for (auto _ : state) {
        if (!app::LoadMap(loader.workspace, path))
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);

// What `brixa-cli convert` does: the map read and saved safely under another name.
void BM_LoadAndSaveMap(benchmark::State& state) {
    const std::string path = largeMap().workspace.project.path;
    const std::string copy = benchPath("converted.brx");
    for (auto _ : state) {
        bench::SilentWorkspace converter;
        if (!app::LoadMap(converter.workspace, path))
            state.SkipWithError("load failed");
        converter.workspace.project.path = copy;
        if (!app::SaveMap(converter.workspace, false))
            state.SkipWithError("save failed");
    }
    std::remove(copy.c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadAndSaveMap)->Unit(benchmark::kMillisecond);

// Large blocks go straight to the system and back, from the first benchmark
// on, so memory freed by one benchmark cannot hide the next one's peak.
const bool kLargeBlocksUnpooled = bench::unpoolLargeBlocks();

// Peak memory of one load into an empty workspace, as a multiple of the file's
// size ("PeakPerFileByte").
void loadPeakMemory(benchmark::State& state, bench::SilentWorkspace& map) {
    const std::string path = map.workspace.project.path;
    const double fileBytes = double(std::filesystem::file_size(path));
    if (!kLargeBlocksUnpooled)
        state.SkipWithError("large blocks cannot be kept out of the heap here");
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto loader = std::make_unique<bench::SilentWorkspace>();
        if (!bench::resetPeakResident()) {
            state.SkipWithError("the peak memory cannot be reset here");
            break;
        }
        const std::size_t before = bench::residentBytes("VmRSS:");
        state.ResumeTiming();
        if (!app::LoadMap(loader->workspace, path))
            state.SkipWithError("load failed");
        state.PauseTiming();
        peak = std::max(peak, double(bench::residentBytes("VmHWM:") - before));
        loader.reset();
        state.ResumeTiming();
    }
    state.counters["PeakPerFileByte"] = peak / fileBytes;
}

void BM_LoadMapPeakMemory(benchmark::State& state) {
    loadPeakMemory(state, largeMap());
}
BENCHMARK(BM_LoadMapPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(5);

// What `brixa-cli convert` holds at its peak: a load into an empty workspace
// and a safe save under another name. "PeakPerFileByte" is the whole peak as a
// multiple of the file's size; "SaveExtraMB" is what the save needs beyond
// the loaded map.
void BM_ConvertPeakMemory(benchmark::State& state) {
    const std::string path = largeMap().workspace.project.path;
    const std::string copy = benchPath("converted-peak.brx");
    const double fileBytes = double(std::filesystem::file_size(path));
    if (!kLargeBlocksUnpooled)
        state.SkipWithError("large blocks cannot be kept out of the heap here");
    double peak = 0;
    double saveExtra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto converter = std::make_unique<bench::SilentWorkspace>();
        if (!bench::resetPeakResident()) {
            state.SkipWithError("the peak memory cannot be reset here");
            break;
        }
        const std::size_t before = bench::residentBytes("VmRSS:");
        state.ResumeTiming();
        if (!app::LoadMap(converter->workspace, path))
            state.SkipWithError("load failed");
        state.PauseTiming();
        const std::size_t loadPeak = bench::residentBytes("VmHWM:");
        const std::size_t loaded = bench::residentBytes("VmRSS:");
        bench::resetPeakResident();
        state.ResumeTiming();
        converter->workspace.project.path = copy;
        if (!app::SaveMap(converter->workspace, false))
            state.SkipWithError("save failed");
        state.PauseTiming();
        const std::size_t savePeak = bench::residentBytes("VmHWM:");
        peak = std::max(peak, double(std::max(loadPeak, savePeak) - before));
        saveExtra = std::max(saveExtra, double(savePeak) - double(loaded));
        converter.reset();
        state.ResumeTiming();
    }
    std::remove(copy.c_str());
    state.counters["PeakPerFileByte"] = peak / fileBytes;
    state.counters["SaveExtraMB"] = saveExtra / (1024.0 * 1024.0);
}
BENCHMARK(BM_ConvertPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadOneLayerMapPeakMemory(benchmark::State& state) {
    loadPeakMemory(state, oneLayerMap());
}
BENCHMARK(BM_LoadOneLayerMapPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: the same bytes read whole and written safely (temporary file,
// flush to disk, rename), without any encoding.
void BM_CopyFileSafely(benchmark::State& state) {
    const std::string path = largeMap().workspace.project.path;
    const std::string copy = benchPath("copy.brx");
    std::vector<uint8_t> bytes;
    std::string message;
    for (auto _ : state) {
        if (!io::ReadWholeFile(path, bytes) || !io::WriteFileAtomically(copy, bytes, message))
            state.SkipWithError("copy failed");
    }
    std::remove(copy.c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_CopyFileSafely)->Unit(benchmark::kMillisecond);

// The in-memory halves, without the disk.
void BM_EncodeMap(benchmark::State& state) {
    model::Workspace& workspace = largeMap().workspace;
    std::size_t size = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = io::EncodeMapFile(workspace.project, workspace.registry);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
BENCHMARK(BM_EncodeMap)->Unit(benchmark::kMillisecond);

struct NoPrompts final : io::MapReadPrompts {
    bool readAsOldFormat() override { return false; }
    bool readImplausibleLayerCount(int32_t) override { return false; }
};

void BM_DecodeMap(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    io::ReadWholeFile(largeMap().workspace.project.path, bytes);
    NoPrompts prompts;
    for (auto _ : state) {
        io::MapFileContents contents;
        std::string message;
        if (io::DecodeMapFile(bytes.data(), bytes.size(), prompts, contents, message) !=
            io::MapReadStatus::Loaded)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(contents.layers.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeMap)->Unit(benchmark::kMillisecond);

} // namespace
