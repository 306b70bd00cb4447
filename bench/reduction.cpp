// Reduction of large maps: the hashed reduction against the plain linear walk.

#include "ReductionBenchMap.h"
#include "core/export/LinearReduction.h"
#include "export/ExportMap.h"

#include <benchmark/benchmark.h>

namespace {

using namespace brixa;
using brixa::bench::BenchMap;
using brixa::bench::benchMap;

// The counter takes the cells of one reduction; the flag multiplies them by the iteration count
// before dividing by the time. One million cells at 0.1 s a pass therefore show as 100 ns, however
// many passes ran.
void report(benchmark::State& state, const BenchMap& map, const exporting::ExportReduction& r) {
    // The inverted rate of cells: seconds per cell, shown with its SI prefix.
    state.counters["time_per_cell"] =
        benchmark::Counter(double(map.cells), benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
    state.counters["unique_tiles"] = double(r.tileCount(1));
    state.counters["palettes"] = double(r.paletteCount());
}

void BM_HashedReduction(benchmark::State& state) {
    const BenchMap& map = benchMap(int(state.range(0)));
    // Declared outside the loop because report reads the last result. Replacing the previous
    // result falls inside the timed part from the second iteration on.
    exporting::ExportReduction reduction;
    for (auto _ : state) {
        reduction = exporting::reduceMap(map.project, map.registry, false);
        benchmark::DoNotOptimize(reduction.tileErrorCount);
    }
    report(state, map, reduction);
}

void BM_LinearReduction(benchmark::State& state) {
    const BenchMap& map = benchMap(int(state.range(0)));
    exporting::ExportReduction reduction;
    for (auto _ : state) {
        reduction = reference::linearReduce(map.project, map.registry, false);
        benchmark::DoNotOptimize(reduction.tileErrorCount);
    }
    report(state, map, reduction);
}

BENCHMARK(BM_HashedReduction)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
// Iterations(1) fixes the linear walk at a single pass, so its figure is one sample and not an
// average.
BENCHMARK(BM_LinearReduction)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
