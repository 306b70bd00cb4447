// The window thread's share of a recovery copy of a 1024 x 1024 map with
// three layers: the snapshot it takes before the worker thread writes the
// copy (the write itself is left out of the timing, but waited for).

#include "SilentServices.h"
#include "app/CrashRecovery.h"
#include "model/ProjectEditing.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace brixa;

void BM_RecoveryCopyBlocksTheWindow(benchmark::State& state) {
    bench::SilentWorkspace holder;
    model::Workspace& workspace = holder.workspace;
    for (int i = 0; i < 3; ++i)
        model::CreateLayer(workspace, "Layer" + std::to_string(i), 1024, 1024, 1.0f, 1.0f,
                           i == 0 ? model::LayerKind::Primary : model::LayerKind::Secondary,
                           false);
    uint32_t seed = 11;
    for (model::MapLayer* layer = workspace.project.firstLayer; layer; layer = layer->next) {
        for (std::size_t c = 0; c < layer->cellCount(); ++c) {
            seed = seed * 1664525u + 1013904223u;
            layer->cells[c].tile = uint16_t(seed >> 22);
        }
    }
    workspace.project.MarkModified();
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("brixa-bench-recovery-" + std::to_string(::getpid())))
                                   .string();
    {
        app::CrashRecovery recovery(workspace, folder);
        for (auto _ : state) {
            recovery.writeCopy();
            state.PauseTiming();
            recovery.writer().waitUntilIdle();
            state.ResumeTiming();
        }
        if (!recovery.writer().lastFailure().empty())
            state.SkipWithError(recovery.writer().lastFailure().c_str());
        recovery.discardCopy();
    }
    std::filesystem::remove_all(folder);
    state.SetLabel("24 MB of cells");
}
BENCHMARK(BM_RecoveryCopyBlocksTheWindow)->Unit(benchmark::kMillisecond);

} // namespace
