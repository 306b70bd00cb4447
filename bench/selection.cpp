// Selections of a whole 1024 x 1024 layer: selecting every cell, moving the
// selection by one cell (lifted, placed, one undo step), undoing that move,
// and copying the layer's cells into a clip and into clipboard bytes.

#include "SilentServices.h"
#include "io/ClipboardCells.h"
#include "model/ProjectEditing.h"
#include "model/selection/CellClip.h"
#include "model/selection/SelectionEdits.h"

#include <benchmark/benchmark.h>

namespace {

using namespace brixa::model;

// The layer and the selection share this side, which makes 1024 * 1024 = 1,048,576 cells.
constexpr int kSide = 1024;

// Each benchmark builds its own Map before its loop, so the setup stays out of the times. The
// layer pointer comes from the workspace in silent and must not be used after that is gone.
struct Map {
    Map() {
        layer = CreateLayer(silent.workspace, "main", kSide, kSide, 1.0f, 1.0f, LayerKind::Primary,
                            false);
        // Tile numbers repeat every 61 cells, which does not divide a row of 1024, so row 1 starts
        // at tile 48 rather than 0. Cell 100 gets tile 39 and, in the third field, 4.
        for (std::size_t i = 0; i < layer->cellCount(); ++i)
            layer->cells[i] = TileCell{uint16_t(i % 61), 1, uint8_t(i % 16), 0, 0, 0};
        selection.reset(kSide, kSide);
        // Nothing the setup may have recorded stays behind, so the undo size read after a move
        // counts that move alone.
        silent.workspace.undo.ClearHistory();
    }

    brixa::bench::SilentWorkspace silent;
    MapLayer* layer = nullptr;
    CellSelection selection;
};

void SelectAllOfMillionCells(benchmark::State& state) {
    Map map;
    for (auto _ : state) {
        // Emptied first, so every pass fills the selection anew; the clearing is part of the time.
        map.selection.clear();
        map.selection.selectAll();
        benchmark::DoNotOptimize(map.selection.row(kSide - 1));
    }
}
BENCHMARK(SelectAllOfMillionCells)->Unit(benchmark::kMillisecond);

void MoveMillionCellsByOne(benchmark::State& state) {
    Map map;
    map.selection.selectAll();
    UndoHistory& undo = map.silent.workspace.undo;
    double steps = 0; // undo steps each move made: 1
    for (auto _ : state) {
        FloatingCells lifted = FloatingCells::Lift({map.layer}, map.selection);
        lifted.moveTo(1, 0);
        lifted.place(undo);
        state.PauseTiming();
        // The size has to be read before the undo and the clearing. Undoing puts the cells back
        // for the next pass, and clearing keeps the steps from adding up.
        steps += double(undo.size());
        undo.Undo();
        undo.ClearHistory();
        state.ResumeTiming();
    }
    // kAvgIterations divides the sum by the number of iterations: 10 moves of one step each report
    // 1.
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(MoveMillionCellsByOne)->Unit(benchmark::kMillisecond);

void UndoMoveOfMillionCells(benchmark::State& state) {
    Map map;
    map.selection.selectAll();
    UndoHistory& undo = map.silent.workspace.undo;
    for (auto _ : state) {
        state.PauseTiming();
        // Lifting and placing happen with the clock stopped, as does clearing the history
        // afterwards, so only the Undo call is timed.
        FloatingCells lifted = FloatingCells::Lift({map.layer}, map.selection);
        lifted.moveTo(1, 0);
        lifted.place(undo);
        state.ResumeTiming();
        undo.Undo();
        state.PauseTiming();
        undo.ClearHistory();
        state.ResumeTiming();
    }
}
BENCHMARK(UndoMoveOfMillionCells)->Unit(benchmark::kMillisecond);

void CopyMillionCells(benchmark::State& state) {
    Map map;
    map.selection.selectAll();
    for (auto _ : state) {
        // The clip is freed at the end of each pass, inside the timed part.
        CellClip clip = CopyCells({map.layer}, map.selection);
        benchmark::DoNotOptimize(clip.layers.front().cells.data());
    }
}
BENCHMARK(CopyMillionCells)->Unit(benchmark::kMillisecond);

// What Copy puts on the clipboard: the clip and its bytes with the pages' hashes.
void CopyMillionCellsToClipboardBytes(benchmark::State& state) {
    Map map;
    map.selection.selectAll();
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = brixa::io::EncodeClipboardCells(
            CopyCells({map.layer}, map.selection), map.silent.workspace.registry);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(CopyMillionCellsToClipboardBytes)->Unit(benchmark::kMillisecond);

} // namespace
