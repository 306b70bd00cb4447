// Creating a full-size layer and clearing a project of five of them.

#include "SilentServices.h"
#include "model/ProjectEditing.h"

#include <benchmark/benchmark.h>

namespace {

using brixa::model::ClearProject;
using brixa::model::CreateLayer;
using brixa::model::LayerKind;

constexpr int kSide = 1024;

// Only CreateLayer is timed. The layer is cleared while the clock is paused, so every iteration
// starts from an empty project.
void CreateLayer1024(benchmark::State& state) {
    brixa::bench::SilentWorkspace silent;
    auto& workspace = silent.workspace;
    for (auto _ : state) {
        brixa::model::MapLayer* layer =
            CreateLayer(workspace, "main", kSide, kSide, 1.0f, 1.0f, LayerKind::Primary, false);
        benchmark::DoNotOptimize(layer);
        state.PauseTiming();
        // SkipWithError does not leave the loop body: the clear and ResumeTiming below still run,
        // and the loop ends at its next test.
        if (!layer)
            state.SkipWithError("CreateLayer refused");
        ClearProject(workspace, false);
        state.ResumeTiming();
    }
    // Counts cells, 1024 * 1024 = 1,048,576 per iteration, so the reported rate is cells per
    // second.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(CreateLayer1024)->Unit(benchmark::kMillisecond);

void ClearProjectFiveLayers1024(benchmark::State& state) {
    brixa::bench::SilentWorkspace silent;
    auto& workspace = silent.workspace;
    workspace.undo.SetUndoLimit(-1);
    for (auto _ : state) {
        // The clear uses up the layers, so all five are built again before each timed pass, with
        // the clock stopped.
        state.PauseTiming();
        const LayerKind kinds[] = {LayerKind::Entity, LayerKind::Collision, LayerKind::Primary,
                                   LayerKind::Secondary, LayerKind::Secondary};
        for (LayerKind kind : kinds)
            CreateLayer(workspace, "layer", kSide, kSide, 1.0f, 1.0f, kind, false);
        if (workspace.project.layerCount() != 5)
            state.SkipWithError("layers were not created");
        state.ResumeTiming();
        ClearProject(workspace, false);
    }
}
BENCHMARK(ClearProjectFiveLayers1024)->Unit(benchmark::kMillisecond);

} // namespace
