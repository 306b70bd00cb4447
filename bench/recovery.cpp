// A recovery copy of a 403 MB map (four 3550 x 3550 layers): the window
// thread's share, taking the snapshot ("WindowHeldMs", the longest of the
// runs), and the memory the copy adds while the worker writes it
// ("PeakExtraPerMapByte": the process's peak above what it held before, as a
// multiple of the map file's size). The second run paints cells all over the
// map while the copy is written, as a user who goes on working does: each
// chunk changed is kept once for the writer.

#include "PeakMemory.h"
#include "SilentServices.h"
#include "app/CrashRecovery.h"
#include "model/ProjectEditing.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace brixa;

constexpr int kSide = 3550;
constexpr int kLayers = 4;

// Large blocks go straight to the system and back, so what a run frees
// cannot hide the next run's peak.
const bool kLargeBlocksUnpooled = bench::unpoolLargeBlocks();

bench::SilentWorkspace& largeMap() {
    static bench::SilentWorkspace holder;
    static bool built = false;
    if (!built) {
        built = true;
        model::Workspace& workspace = holder.workspace;
        for (int i = 0; i < kLayers; ++i)
            model::CreateLayer(workspace, "Layer" + std::to_string(i), kSide, kSide, 1.0f, 1.0f,
                               i == 0 ? model::LayerKind::Primary : model::LayerKind::Secondary,
                               false);
        uint32_t seed = 11;
        for (model::MapLayer* layer = workspace.project.firstLayer; layer; layer = layer->next) {
            model::TileCell* cells = layer->cells.get();
            for (std::size_t c = 0; c < layer->cellCount(); ++c) {
                seed = seed * 1664525u + 1013904223u;
                cells[c].tile = uint16_t(seed >> 22);
            }
        }
        workspace.project.MarkModified();
    }
    return holder;
}

void BM_RecoveryCopyOfALargeMap(benchmark::State& state) {
    const bool paintWhileWriting = state.range(0) != 0;
    model::Workspace& workspace = largeMap().workspace;
    if (!kLargeBlocksUnpooled)
        state.SkipWithError("large blocks cannot be kept out of the heap here");
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("brixa-bench-recovery-" + std::to_string(::getpid())))
                                   .string();
    double heldMs = 0;
    double peakExtra = 0;
    double mapBytes = 0;
    {
        app::CrashRecovery recovery(workspace, folder);
        for (auto _ : state) {
            if (!bench::resetPeakResident()) {
                state.SkipWithError("the peak memory cannot be reset here");
                break;
            }
            const std::size_t before = bench::residentBytes("VmRSS:");
            const auto start = std::chrono::steady_clock::now();
            recovery.writeCopy();
            heldMs = std::max(heldMs, std::chrono::duration<double, std::milli>(
                                          std::chrono::steady_clock::now() - start)
                                          .count());
            state.PauseTiming();
            // A stroke now and then across every layer while the copy is written.
            for (uint32_t stroke = 0; paintWhileWriting && !recovery.writer().idle(); ++stroke) {
                for (model::MapLayer* layer = workspace.project.firstLayer; layer;
                     layer = layer->next)
                    layer->cells[(std::size_t(stroke) * 2654435761u) % layer->cellCount()].tile ^= 1;
                ::usleep(2000);
            }
            recovery.writer().waitUntilIdle();
            peakExtra = std::max(peakExtra,
                                 double(bench::residentBytes("VmHWM:")) - double(before));
            mapBytes = double(std::filesystem::file_size(recovery.ownCopy().copyPath));
            state.ResumeTiming();
        }
        if (!recovery.writer().lastFailure().empty())
            state.SkipWithError(recovery.writer().lastFailure().c_str());
        recovery.discardCopy();
    }
    std::filesystem::remove_all(folder);
    state.counters["WindowHeldMs"] = heldMs;
    state.counters["PeakExtraPerMapByte"] = mapBytes > 0 ? peakExtra / mapBytes : 0;
    state.counters["MapMB"] = mapBytes / 1e6;
    state.SetLabel(paintWhileWriting ? "painting while the copy is written" : "left alone");
}
BENCHMARK(BM_RecoveryCopyOfALargeMap)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
