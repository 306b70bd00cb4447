// A fill of a million cells as one undo group: recording, committing, undoing.
// Cells are touched in a scattered order, as a flood fill does, so committing
// has to put them in index order.

#include "SilentServices.h"
#include "model/ProjectEditing.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>
#include <random>
#include <vector>

namespace {

using namespace brixa::model;

constexpr int kSide = 1000; // 1,000,000 cells

struct Filled {
    Filled() {
        layer = CreateLayer(silent.workspace, "main", kSide, kSide, 1.0f, 1.0f, LayerKind::Primary,
                            false);
        order.resize(std::size_t(kSide) * kSide);
        std::iota(order.begin(), order.end(), 0u);
        // Rows in a shuffled order, each row walked left to right: scattered
        // like a fill, without a random-access penalty on every single cell.
        std::vector<uint32_t> rows(kSide);
        std::iota(rows.begin(), rows.end(), 0u);
        std::shuffle(rows.begin(), rows.end(), std::mt19937(1));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int x = 0; x < kSide; ++x)
                order[r * kSide + std::size_t(x)] = rows[r] * kSide + uint32_t(x);
    }

    void recordAll(UndoHistory& undo) {
        const TileCell painted{7, 1, 0, 0, 0, 0};
        undo.BeginCellEdits(layer);
        for (uint32_t index : order) {
            const int x = int(index % kSide), y = int(index / kSide);
            undo.RecordCellEdit(x, y, CellAt(*layer, x, y));
            CellAt(*layer, x, y) = painted;
        }
    }

    brixa::bench::SilentWorkspace silent;
    MapLayer* layer = nullptr;
    std::vector<uint32_t> order;
};

void RecordAndCommitMillionCellEdits(benchmark::State& state) {
    Filled filled;
    UndoHistory& undo = filled.silent.workspace.undo;
    for (auto _ : state) {
        filled.recordAll(undo);
        undo.CommitCellEdits();
        state.PauseTiming();
        if (undo.pendingCount() != 0 || !undo.CanUndo())
            state.SkipWithError("group was not stored");
        undo.ClearHistory();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(RecordAndCommitMillionCellEdits)->Unit(benchmark::kMillisecond);

void UndoMillionCellEdits(benchmark::State& state) {
    Filled filled;
    UndoHistory& undo = filled.silent.workspace.undo;
    for (auto _ : state) {
        state.PauseTiming();
        filled.recordAll(undo);
        undo.CommitCellEdits();
        state.ResumeTiming();
        undo.Undo();
        state.PauseTiming();
        if (CellAt(*filled.layer, kSide - 1, kSide - 1).tile != 0)
            state.SkipWithError("undo did not restore the cells");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(UndoMillionCellEdits)->Unit(benchmark::kMillisecond);

} // namespace
