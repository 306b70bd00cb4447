// What the GBA preview does after each edit: the map packed into a ROM image
// in memory (reduction, blocks, the base ROM in front) and the console reset
// with it. Maps of a primary layer and a collision layer of the same size, as
// the New Map Wizard makes them, drawn from 256 tiles in 8 palette banks; the
// largest side is the largest square map the image takes (header, palettes,
// 256 tiles and two 16-bit values per cell within 512 KB; one more column and
// row would not fit).

#include "core/export/ReductionFixture.h"
#include "io/FileBytes.h"
#include "emulator/EmulatorCore.h"
#include "rom/RomPacking.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace brixa;
using namespace brixa::exporting::fixture;

constexpr int kLargestSide = 358;

struct BenchMap {
    model::MapProject project;
    model::TilesetRegistry registry;
    std::vector<uint8_t> baseRom;

    explicit BenchMap(int side) {
        std::mt19937 rng(99);
        auto pick = [&rng](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(rng);
        };
        model::Tileset& tiles = addTileset(registry, 2, 16, 16);
        for (int tile = 0; tile < tiles.tileCount; ++tile) {
            Pixels pixels{};
            for (uint8_t& p : pixels)
                p = uint8_t(pick(0, 15));
            setTile(tiles, tile, pixels);
        }
        for (int bank = 0; bank < 16; ++bank)
            fillBank(tiles, bank, bank % 8);
        project.tilesetLoaded = true;
        model::MapLayer& ground = addLayer(project, model::LayerKind::Primary, side, side);
        for (std::size_t i = 0; i < ground.cellCount(); ++i)
            ground.cells[i] =
                cell(2, pick(0, tiles.tileCount - 1), pick(0, 7), uint8_t(pick(0, 3)));
        addLayer(project, model::LayerKind::Collision, side, side);
        if (!io::ReadWholeFile(BRIXA_BASE_ROM_PATH, baseRom))
            baseRom.assign(4096, 0);
    }

    std::vector<uint8_t> image() const {
        return rom::BuildRomImageInMemory(project, registry, baseRom, {0, 0}).image;
    }
};

void BM_AssembleInMemory(benchmark::State& state) {
    const BenchMap map(int(state.range(0)));
    if (map.image().empty()) {
        state.SkipWithError("the image does not take the map");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(map.image());
    state.counters["image_kB"] = double(map.image().size()) / 1024.0;
}

void BM_AssembleAndReset(benchmark::State& state) {
    const BenchMap map(int(state.range(0)));
    emulator::EmulatorCore core;
    if (!core.load(map.image())) {
        state.SkipWithError("the emulator did not take the image");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(core.load(map.image()));
        core.runFrame(0);
    }
}

BENCHMARK(BM_AssembleInMemory)->Arg(64)->Arg(256)->Arg(kLargestSide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleAndReset)->Arg(64)->Arg(256)->Arg(kLargestSide)->Unit(benchmark::kMillisecond);

} // namespace
