// The overview of a 1024 x 1024 map of two layers: a cell edit through the
// edit history against composing the whole picture, at a 256 x 256 picture
// (32 map pixels per picture pixel) and a 1024 x 1024 one (8: one per cell).

#include "SilentServices.h"
#include "model/CellEditStep.h"
#include "model/TilesetRegistration.h"
#include "view/DisplayState.h"
#include "view/MapOverview.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace brixa;

// Measures what it costs to keep a reduced picture of a map up to date, by single cell edits and
// by full rebuilds. Both benchmarks build the same two-layer map, attach an overview to its
// workspace and set the reduction from the benchmark argument before timing starts. The edit loop
// calls nothing on the overview and changes cells through the undo history, while the other loop
// only calls rebuild().
constexpr int kSide = 1024;

struct OverviewMap {
    OverviewMap() {
        auto tileset = std::make_unique<model::Tileset>();
        tileset->path = "page.bmp";
        tileset->image.width = 128;
        tileset->image.height = 128;
        // Every seventh pixel gets index 0 and the others the low byte of their position: 7 gives
        // 0, 8 gives 8, 300 gives 44.
        for (int i = 0; i < 128 * 128; ++i)
            tileset->image.pixels.push_back(uint8_t(i % 7 ? i % 256 : 0));
        model::ComputeTileMetrics(*tileset);
        // Ownership moves into the call, so the tileset is reached through the returned pointer
        // from here on. The cells below take their tileset id from it.
        const model::Tileset* page = model::RegisterTileset(
            silent.workspace, std::move(tileset), std::vector<uint8_t>(128 * 128 * 4, 255));
        for (const model::LayerKind kind :
             {model::LayerKind::Primary, model::LayerKind::Secondary}) {
            auto layer = std::make_unique<model::MapLayer>();
            layer->kind = kind;
            layer->width = kSide;
            layer->height = kSide;
            // The cell count comes from the layer itself, so width and height have to be set
            // first.
            layer->cells = std::make_unique<model::TileCell[]>(layer->cellCount());
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    model::CellAt(*layer, x,
                                  y) = {uint16_t((x * 7 + y) % 256), uint8_t(page->id), 0, 0, 0, 0};
            silent.workspace.project.PushBack(std::move(layer));
        }
        silent.workspace.project.activeLayer = silent.workspace.project.firstLayer;
    }

    bench::SilentWorkspace silent;
    view::DisplayState display;
};

void BM_OverviewCellEdit(benchmark::State& state) {
    OverviewMap map;
    // Declared after the map, so it is destroyed before the workspace and display state it was
    // given.
    view::MapOverview overview(map.silent.workspace, map.display);
    overview.setReduction(int(state.range(0)));
    model::UndoHistory& undo = map.silent.workspace.undo;
    model::MapLayer& layer = *map.silent.workspace.project.firstLayer;
    int step = 0;
    for (auto _ : state) {
        // Both multipliers are odd, so 1024 steps in a row reach 1024 different columns and rows.
        // Step 28 edits x = 1036 % 1024 = 12, y = 2548 % 1024 = 500.
        const int x = (step * 37) % kSide;
        const int y = (step * 91) % kSide;
        // The step is a temporary that ends with this statement, so each round is a separate
        // one-cell edit.
        model::CellEditStep(undo, layer).change(x, y, [&](model::TileCell& cell) {
            cell.tile = uint16_t(step % 256);
        });
        ++step;
    }
    state.counters["picture_pixels"] = double(overview.width()) * double(overview.height());
}

void BM_OverviewWholePicture(benchmark::State& state) {
    OverviewMap map;
    view::MapOverview overview(map.silent.workspace, map.display);
    overview.setReduction(int(state.range(0)));
    for (auto _ : state)
        overview.rebuild();
    state.counters["picture_pixels"] = double(overview.width()) * double(overview.height());
}

// The edit is reported in microseconds and the rebuild in milliseconds, so convert before
// comparing them.
BENCHMARK(BM_OverviewCellEdit)->Arg(32)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverviewWholePicture)->Arg(32)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
