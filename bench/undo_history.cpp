// Undo and redo of the two largest edits of a 1024 x 1024 layer: a flood fill
// of every cell (one cell-edit step of a million cells) and a resize (the
// whole grid swapped). Recording a scattered million-cell group is measured
// too, and the fill step's memory is reported per changed cell.

#include "SilentServices.h"
#include "layers/ResizeLayer.h"
#include "model/CellEditStep.h"
#include "model/ProjectEditing.h"
#include "view/FloodFill.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>
#include <random>
#include <vector>

namespace {

using namespace brixa::model;

constexpr int kSide = 1024;
constexpr double kCells = double(kSide) * kSide;

struct Layer {
    Layer() {
        layer = CreateLayer(silent.workspace, "main", kSide, kSide, 1.0f, 1.0f, LayerKind::Primary,
                            false);
        silent.workspace.undo.ClearHistory();
    }
    UndoHistory& undo() { return silent.workspace.undo; }

    brixa::bench::SilentWorkspace silent;
    MapLayer* layer = nullptr;
};

// Rows in a shuffled order, each walked left to right: scattered like a fill,
// without a random-access penalty on every single cell.
std::vector<uint32_t> scatteredOrder() {
    std::vector<uint32_t> rows(kSide);
    std::iota(rows.begin(), rows.end(), 0u);
    std::shuffle(rows.begin(), rows.end(), std::mt19937(1));
    std::vector<uint32_t> order;
    order.reserve(std::size_t(kSide) * kSide);
    for (uint32_t row : rows)
        for (uint32_t x = 0; x < uint32_t(kSide); ++x)
            order.push_back(row * kSide + x);
    return order;
}

void RecordAndCommitMillionCellEdits(benchmark::State& state) {
    Layer map;
    const std::vector<uint32_t> order = scatteredOrder();
    const TileCell painted{7, 1, 0, 0, 0, 0};
    for (auto _ : state) {
        {
            CellEditStep stroke(map.undo(), *map.layer);
            for (uint32_t index : order)
                stroke.write(int(index % kSide), int(index / kSide), painted);
        }
        state.PauseTiming();
        if (!map.undo().CanUndo())
            state.SkipWithError("group was not stored");
        map.undo().ClearHistory();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(RecordAndCommitMillionCellEdits)->Unit(benchmark::kMillisecond);

// Each iteration undoes the fill and redoes it: two passes over a million cells.
void UndoAndRedoFloodFill(benchmark::State& state) {
    Layer map;
    if (brixa::view::FloodFill(map.silent.workspace, *map.layer, 0, 0, {1, 7, 2, false, false}) !=
        std::size_t(kSide) * kSide)
        state.SkipWithError("the fill did not cover the layer");
    for (auto _ : state) {
        map.undo().Undo();
        map.undo().Redo();
    }
    if (CellAt(*map.layer, kSide - 1, kSide - 1).tile != 7)
        state.SkipWithError("redo did not bring the fill back");
    state.counters["step_bytes_per_cell"] = double(map.undo().bytes()) / kCells;
    state.SetItemsProcessed(state.iterations() * 2 * kSide * kSide);
}
BENCHMARK(UndoAndRedoFloodFill)->Unit(benchmark::kMillisecond);

void UndoAndRedoResize(benchmark::State& state) {
    Layer map;
    if (!brixa::layers::ResizeLayer(map.silent.workspace, *map.layer, kSide, kSide - 100, 7, false,
                                    false))
        state.SkipWithError("the resize was refused");
    for (auto _ : state) {
        map.undo().Undo();
        map.undo().Redo();
    }
    if (map.layer->height != kSide - 100)
        state.SkipWithError("redo did not bring the resize back");
    state.counters["step_bytes_per_cell"] = double(map.undo().bytes()) / kCells;
}
BENCHMARK(UndoAndRedoResize)->Unit(benchmark::kMillisecond);

} // namespace
