// What a 1024 x 1024 map of three layers costs on the cartridge (the budget
// dock's figures): gathering its arrays, which the window's thread does, and
// storing its palettes, tiles and three streamed layers with "smallest",
// which the dock's worker does.

#include "ReductionBenchMap.h"
#include "export/CartridgeCost.h"

#include <benchmark/benchmark.h>

namespace {

using namespace brixa;

void BM_GatherCartridgeAssets(benchmark::State& state) {
    bench::BenchMap& map = bench::benchMap(1024);
    for (auto _ : state) {
        const std::vector<exporting::CartridgeAsset> assets =
            exporting::GatherCartridgeAssets(map.project, map.registry, {});
        benchmark::DoNotOptimize(assets.data());
    }
    state.counters["cells"] = double(map.cells);
}

void BM_CostOnCartridge(benchmark::State& state) {
    bench::BenchMap& map = bench::benchMap(1024);
    const std::vector<exporting::CartridgeAsset> assets =
        exporting::GatherCartridgeAssets(map.project, map.registry, {});
    const auto choice = compress::Choice(state.range(0));
    std::size_t total = 0;
    for (auto _ : state)
        total = exporting::CostOnCartridge(assets, choice).totalBytes;
    state.SetLabel(compress::InfoOf(choice).name);
    state.counters["stored_bytes"] = double(total);
}

BENCHMARK(BM_GatherCartridgeAssets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostOnCartridge)
    ->Arg(int(compress::Choice::Smallest))
    ->Arg(int(compress::Choice::Lz77))
    ->Unit(benchmark::kMillisecond);

} // namespace
