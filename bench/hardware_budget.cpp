// The hardware budget on a 1024 x 1024 map of three layers: one cell edit,
// a fill of a whole layer and a full recount (to set beside bench_reduction's
// BM_HashedReduction/1024).

#include "ReductionBenchMap.h"
#include "export/HardwareBudget.h"

#include <benchmark/benchmark.h>

namespace {

using namespace brixa;
using model::CellEditGroup;

// Each round overwrites one random cell of the layer after the first, then tells the budget which
// cell changed and what it held. The seed is fixed, so the random sequence starts the same way in
// each run. The edits stay in the map afterwards.
void BM_BudgetCellEdit(benchmark::State& state) {
    bench::BenchMap& map = bench::benchMap(1024);
    exporting::HardwareBudget budget(map.project, map.registry);
    model::MapLayer& layer = *map.project.firstLayer->next;
    std::mt19937 rng(99);
    // Both ends of this distribution can be drawn, hence the minus 1: the largest index is the
    // layer's last cell.
    std::uniform_int_distribution<uint32_t> anyCell(0, uint32_t(layer.cellCount() - 1));
    std::uniform_int_distribution<int> anyTile(0, 1023);
    for (auto _ : state) {
        const uint32_t index = anyCell(rng);
        // The old cell has to be copied before the write below, because afterwards the layer holds
        // only the new one and cellsChanged is handed the old.
        const CellEditGroup::SavedCell before{index, layer.cells[index]};
        layer.cells[index] = bench::cell(2, anyTile(rng), anyTile(rng) % 8);
        budget.cellsChanged(layer, std::span(&before, 1));
    }
    state.counters["unique_tiles"] = double(budget.tileCount(1));
}

// Each round fills the middle layer with one cell, then puts it back; the
// cell writes themselves are not timed.
void BM_BudgetLayerFill(benchmark::State& state) {
    bench::BenchMap& map = bench::benchMap(1024);
    exporting::HardwareBudget budget(map.project, map.registry);
    model::MapLayer& layer = *map.project.firstLayer->next;
    const model::TileCell fill = bench::cell(2, 5, 3);
    // Each list holds what the cells were before one kind of round: original goes with a fill,
    // filled with a putting back.
    std::vector<CellEditGroup::SavedCell> original;
    std::vector<CellEditGroup::SavedCell> filled;
    for (uint32_t i = 0; i < layer.cellCount(); ++i) {
        original.push_back({i, layer.cells[i]});
        filled.push_back({i, fill});
    }
    bool isFilled = false;
    for (auto _ : state) {
        state.PauseTiming();
        for (uint32_t i = 0; i < layer.cellCount(); ++i)
            layer.cells[i] = isFilled ? original[i].before : fill;
        state.ResumeTiming();
        // The list passed is the state just overwritten. In round 1 the layer goes from its own
        // cells to the fill, so original is passed; in round 2 it goes back, so filled is passed.
        budget.cellsChanged(layer, isFilled ? filled : original);
        isFilled = !isFilled;
    }
    // An odd number of rounds ends on a fill, for example fill, restore, fill. The map is held by
    // reference and outlives this function, so its cells are put back here; the budget is local
    // and need not be told.
    if (isFilled) {
        for (uint32_t i = 0; i < layer.cellCount(); ++i)
            layer.cells[i] = original[i].before;
    }
    state.counters["cells"] = double(layer.cellCount());
}

void BM_BudgetRecount(benchmark::State& state) {
    bench::BenchMap& map = bench::benchMap(1024);
    exporting::HardwareBudget budget(map.project, map.registry);
    for (auto _ : state)
        budget.recount();
    state.counters["unique_tiles"] = double(budget.tileCount(1));
    state.counters["palettes"] = double(budget.paletteCount());
}

BENCHMARK(BM_BudgetCellEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BudgetLayerFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BudgetRecount)->Unit(benchmark::kMillisecond);

} // namespace
