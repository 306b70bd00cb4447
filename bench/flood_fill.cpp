// Flood fill of a whole 1024 x 1024 layer with undo recording: one region of
// a million cells, and a region of blank tiles from two tile pages, where
// every neighbour also needs the blank-tile test.

#include "SilentServices.h"
#include "model/ProjectEditing.h"
#include "model/Tileset.h"
#include "view/FloodFill.h"

#include <benchmark/benchmark.h>

namespace {

using namespace brixa::model;
using brixa::view::FillTile;

constexpr int kSide = 1024;

void addTileset(Workspace& workspace, int id, int tiles) {
    auto tileset = std::make_unique<Tileset>();
    tileset->id = id;
    tileset->image.width = tiles * kTileSize;
    tileset->image.height = kTileSize;
    tileset->image.pixels.assign(std::size_t(tiles) * kTilePixels, 0);
    // Tile 0 stays blank, the others get ink.
    for (std::size_t i = 0; i < tileset->image.pixels.size(); ++i)
        if (int(i % std::size_t(tileset->image.width)) >= kTileSize)
            tileset->image.pixels[i] = 3;
    ComputeTileMetrics(*tileset);
    workspace.registry.insert(std::move(tileset));
}

struct Map {
    Map() {
        addTileset(silent.workspace, 1, 4);
        addTileset(silent.workspace, 2, 4);
        layer = CreateLayer(silent.workspace, "main", kSide, kSide, 1.0f, 1.0f, LayerKind::Primary,
                            false);
    }

    // Every cell tile 1 of tileset 1, or, mixed, the blank tile 0 of tileset
    // 1 or 2 in a checkerboard.
    void reset(bool mixedBlanks) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                TileCell& cell = CellAt(*layer, x, y);
                cell.tileset = mixedBlanks ? uint8_t(1 + (x + y) % 2) : 1;
                cell.tile = mixedBlanks ? 0 : 1;
            }
    }

    brixa::bench::SilentWorkspace silent;
    MapLayer* layer = nullptr;
};

void fillWholeLayer(benchmark::State& state, bool mixedBlanks) {
    Map map;
    Workspace& workspace = map.silent.workspace;
    for (auto _ : state) {
        state.PauseTiming();
        map.reset(mixedBlanks);
        workspace.undo.ClearHistory();
        state.ResumeTiming();
        const std::size_t filled = brixa::view::FloodFill(workspace, *map.layer, 512, 512,
                                                          FillTile{1, 2, 0, false, false});
        state.PauseTiming();
        if (filled != std::size_t(kSide) * kSide || !workspace.undo.CanUndo())
            state.SkipWithError("the layer was not filled as one group");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void FloodFillMillionEqualCells(benchmark::State& state) {
    fillWholeLayer(state, false);
}
BENCHMARK(FloodFillMillionEqualCells)->Unit(benchmark::kMillisecond);

void FloodFillMillionBlankCellsOfTwoTilesets(benchmark::State& state) {
    fillWholeLayer(state, true);
}
BENCHMARK(FloodFillMillionBlankCellsOfTwoTilesets)->Unit(benchmark::kMillisecond);

} // namespace
