// Building the map page's draw list: a 1920 x 1080 view at zoom 1 over three
// layers of side 64, 256 and 1024 cells. Only the visible cells are walked,
// so from the side where a layer covers the view (240 x 135 cells) on, the
// cost no longer grows with the map.

#include "SilentServices.h"
#include "model/BrushSet.h"
#include "model/TilesetRegistration.h"
#include "view/DisplayState.h"
#include "view/MapView.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace brixa;

model::Tileset* registerPage(model::Workspace& workspace, const char* path) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->path = path;
    tileset->image.width = 128;
    tileset->image.height = 128;
    tileset->image.pixels.assign(128 * 128, 1);
    model::ComputeTileMetrics(*tileset);
    return model::RegisterTileset(workspace, std::move(tileset),
                                  std::vector<uint8_t>(128 * 128 * 4, 255));
}

// Three layers drawn from two tile pages, each 128 x 128-cell block from one
// of them, so the walk rebinds a few times per row as real maps make it.
struct ThreeLayerMap {
    explicit ThreeLayerMap(int side) {
        silent.workspace.brushes = &brushes;
        const model::Tileset* a = registerPage(silent.workspace, "a.bmp");
        const model::Tileset* b = registerPage(silent.workspace, "b.bmp");
        const float parallax[] = {1.0f, 0.5f, 0.25f};
        for (float p : parallax) {
            auto layer = std::make_unique<model::MapLayer>();
            layer->kind = p == 1.0f ? model::LayerKind::Primary : model::LayerKind::Secondary;
            layer->width = uint16_t(side);
            layer->height = uint16_t(side);
            layer->parallaxX = layer->parallaxY = p;
            layer->cells = std::make_unique<model::TileCell[]>(layer->cellCount());
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    model::CellAt(*layer, x, y) = {uint16_t((x * 7 + y) % 256),
                                                   uint8_t((x / 128 + y / 128) % 2 ? b->id : a->id),
                                                   0,
                                                   0,
                                                   0,
                                                   0};
            silent.workspace.project.PushBack(std::move(layer));
        }
        silent.workspace.project.activeLayer = silent.workspace.project.firstLayer;
        display.mapZoom = 1.0f;
        display.centreFrameMask = false; // the map fills the view from its corner
        // Large maps are seen away from their corner, over block borders.
        display.scrollX = side >= 1024 ? 3000 : 0;
        display.scrollY = side >= 1024 ? 2000 : 0;
        view.resize(1920, 1080);
    }

    bench::SilentWorkspace silent;
    model::BrushSet brushes;
    view::DisplayState display;
    view::MapView view{silent.workspace, display, brushes};
};

void BuildMapPageDrawList(benchmark::State& state) {
    ThreeLayerMap map(int(state.range(0)));
    std::size_t quads = 0;
    for (auto _ : state) {
        view::DrawList list = map.view.DrawMapPage();
        benchmark::DoNotOptimize(list.ops.data());
        quads = 0;
        for (const view::DrawOp& op : list.ops)
            if (const auto* batch = std::get_if<view::QuadBatchOp>(&op))
                quads += batch->corners.size() / 4;
        // As the canvas does once it has painted the list.
        map.view.Recycle(std::move(list));
    }
    state.counters["quads"] = double(quads);
    state.counters["ns_per_quad"] =
        benchmark::Counter(double(quads) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BuildMapPageDrawList)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace
