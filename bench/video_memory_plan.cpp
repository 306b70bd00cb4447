// The video-memory plan worked out again after each cell edit, on a
// 1024 x 1024 map of three layers: a regular 16-colour one, a regular
// 256-colour one and an affine one. The plan reads the budget's counts and
// the layers' records, never the cells, so its cost does not grow with them.

#include "ReductionBenchMap.h"
#include "export/HardwareBudget.h"
#include "export/MapPlanRequest.h"
#include "export/VideoMemoryPlan.h"

#include <benchmark/benchmark.h>

namespace {

using namespace brixa;
using model::CellEditGroup;

// Gives the layers of the bench map their kinds while the benchmark runs.
struct KindsOfLayers {
    explicit KindsOfLayers(model::MapProject& project) : project_(project) {
        model::MapLayer* layer = project.firstLayer;
        layer->next->background = model::BackgroundKind::Regular8;
        layer->next->next->background = model::BackgroundKind::Affine;
    }
    ~KindsOfLayers() {
        for (model::MapLayer* layer = project_.firstLayer; layer; layer = layer->next)
            layer->background = model::BackgroundKind::Regular4;
    }
    model::MapProject& project_;
};

// One cell edit as the budget hears of it, then the plan from the counts.
void BM_PlanAfterCellEdit(benchmark::State& state) {
    bench::BenchMap& map = bench::benchMap(1024);
    const KindsOfLayers kinds(map.project);
    exporting::HardwareBudget budget(map.project, map.registry);
    model::MapLayer& layer = *map.project.firstLayer->next;
    std::mt19937 rng(7);
    std::uniform_int_distribution<uint32_t> anyCell(0, uint32_t(layer.cellCount() - 1));
    std::uniform_int_distribution<int> anyTile(0, 1023);
    std::size_t refusals = 0;
    for (auto _ : state) {
        const uint32_t index = anyCell(rng);
        const CellEditGroup::SavedCell before{index, layer.cells[index]};
        layer.cells[index] = bench::cell(2, anyTile(rng), anyTile(rng) % 8);
        budget.cellsChanged(layer, std::span(&before, 1));
        const exporting::VideoMemoryPlan plan =
            exporting::PlanVideoMemory(exporting::PlanRequestFor(budget, map.project));
        refusals = plan.refusals.size();
        benchmark::DoNotOptimize(plan.layers.data());
    }
    state.counters["layers"] = 3;
    state.counters["refusals"] = double(refusals);
}

// The plan alone, from counts already kept.
void BM_PlanFromCounts(benchmark::State& state) {
    bench::BenchMap& map = bench::benchMap(1024);
    const KindsOfLayers kinds(map.project);
    exporting::HardwareBudget budget(map.project, map.registry);
    for (auto _ : state) {
        const exporting::VideoMemoryPlan plan =
            exporting::PlanVideoMemory(exporting::PlanRequestFor(budget, map.project));
        benchmark::DoNotOptimize(plan.layers.data());
    }
}

BENCHMARK(BM_PlanAfterCellEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanFromCounts)->Unit(benchmark::kMicrosecond);

} // namespace
