// The tool-chain targets end to end, as `brixa-cli export --target NAME
// MAP.brx OUTDIR` runs them (map file read, reduction, files written), on
// the three-layer map of 1024 x 1024 cells a layer, beside `export-raw` on
// the same map. Each target writes into a folder of its own, so from the
// second iteration on its files are compared and kept: BM_TargetFresh
// removes them first to time the writes.

#include "ReductionBenchMap.h"
#include "SilentServices.h"
#include "app/MapFileCommands.h"
#include "export/RawWriter.h"
#include "export/targets/ExportTarget.h"
#include "io/FileBytes.h"
#include "io/MapFileWriter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace brixa;

// Owns a temporary folder that holds the encoded map and takes the output of the benchmarks; the
// destructor deletes it with everything inside.
struct Scratch {
    std::filesystem::path folder;
    std::string mapPath;
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brixa-bench-XXXXXX");
        // mkdtemp replaces the X's in pattern itself, so the folder's name is known only after the
        // call. On failure both members stay empty.
        if (!::mkdtemp(pattern.data()))
            return;
        folder = pattern;
        mapPath = (folder / "big.brx").string();
        bench::BenchMap& map = bench::benchMap(1024);
        // benchMap hands out one shared object, so these two values stay set for later users of
        // it. They must be in place before the map is encoded below.
        map.project.nextTilesetId = 2;
        map.project.activeLayer = map.project.firstLayer;
        std::string message;
        io::WriteFileAtomically(mapPath, io::EncodeMapFile(map.project, map.registry), message);
    }
    ~Scratch() {
        // With an error code a failed removal is not thrown; an exception leaving a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Made on first use. Each benchmark calls this before its loop, so generating and writing the map
// is not timed.
Scratch& scratch() {
    static Scratch made;
    return made;
}

// The targets with the options a map of this size needs.
struct Run {
    const char* target;
    // Names without the leading dashes, which label() adds.
    std::vector<std::pair<const char*, const char*>> options;
};

// The index here is the benchmark's argument and part of its folder name. Inserting an entry
// renumbers those after it, so results saved by name no longer match.
const Run kRuns[] = {
    {"grit", {{"layout", "flat"}}},
    {"grit", {{"layout", "flat"}, {"format", "c"}}},
    {"grit", {{"layout", "flat"}, {"format", "bin"}}},
    {"gba-toolchain", {{"layout", "flat"}}},
    {"butano", {}},
    {"butano", {{"variant", "tiles"}}},
    {"agb", {}},
    {"palette", {}},
    {"raw", {}},
};

// Runs inside the timed loops, so looking up the target, completing its settings and loading the
// map all count. False when any of these steps or the export fails.
bool runTarget(const Run& run, const std::string& folder) {
    const exporting::ExportTarget* target = exporting::FindExportTarget(run.target);
    exporting::TargetSettings given;
    std::vector<std::string> keys;
    // given holds just the options the run names and keys lists them; CompleteTargetSettings turns
    // both into the full settings.
    for (const auto& [key, value] : run.options) {
        given.set(key, value);
        keys.emplace_back(key);
    }
    exporting::TargetSettings settings;
    std::string problem;
    if (!target || !exporting::CompleteTargetSettings(*target, given, keys, settings, problem))
        return false;
    // A new workspace for each call, so no loaded map carries over between iterations.
    bench::SilentWorkspace silent;
    return app::LoadMap(silent.workspace, scratch().mapPath) &&
           exporting::RunExportTarget(silent.workspace, *target, settings, {folder, ""});
}

// Spells the run like a command line: the second entry reads "grit --layout flat --format c".
void label(benchmark::State& state, const Run& run) {
    std::string text = run.target;
    for (const auto& [key, value] : run.options)
        text += std::string(" --") + key + " " + value;
    state.SetLabel(text);
}

void BM_ExportRaw(benchmark::State& state) {
    const std::string folder = (scratch().folder / "raw-command").string() + "/";
    exporting::ExportOptions options;
    options.path = folder;
    for (auto _ : state) {
        // Made and loaded inside the loop, as runTarget does, so the times compare.
        bench::SilentWorkspace silent;
        if (!app::LoadMap(silent.workspace, scratch().mapPath) ||
            !exporting::exportToRaw(silent.workspace, options))
            state.SkipWithError("export-raw failed");
    }
}
BENCHMARK(BM_ExportRaw)->Unit(benchmark::kMillisecond);

void BM_Target(benchmark::State& state) {
    const Run& run = kRuns[state.range(0)];
    label(state, run);
    const std::string folder =
        (scratch().folder / ("kept-" + std::to_string(state.range(0)))).string() + "/";
    // The library may call this function several times to settle the iteration count. The folder
    // outlasts those calls, so later ones find it already filled.
    for (auto _ : state) {
        if (!runTarget(run, folder))
            state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_Target)->DenseRange(0, std::size(kRuns) - 1)->Unit(benchmark::kMillisecond);

void BM_TargetFresh(benchmark::State& state) {
    const Run& run = kRuns[state.range(0)];
    label(state, run);
    const std::filesystem::path folder =
        scratch().folder / ("fresh-" + std::to_string(state.range(0)));
    for (auto _ : state) {
        // Deleting the old files is kept out of the time. In the first iteration there is no
        // folder yet, which remove_all does not treat as an error.
        state.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        state.ResumeTiming();
        if (!runTarget(run, folder.string() + "/"))
            state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_TargetFresh)->DenseRange(0, std::size(kRuns) - 1)->Unit(benchmark::kMillisecond);

} // namespace
