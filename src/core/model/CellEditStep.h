#pragma once

#include "model/MapLayer.h"
#include "model/TileCell.h"

#include <cstdint>
#include <string>
#include <utility>

namespace brixa::model {

class UndoHistory;

// One undoable step of cell edits, and the only way to change a cell of a
// layer in place: each write saves the cell's old value in the step, tells
// the change listeners the cell is about to change and writes the new value.
// The step opens when it is made and closes when it goes (or at commit()),
// when it becomes one entry of Edit > Undo and the listeners are told which
// cells changed. A step made while another is open joins that one.
//
// A stroke that lasts several mouse events holds its step; when an undo or a
// redo closes the step under it, the next write opens a new one, so no write
// is ever left out of the history.
class CellEditStep {
public:
    // `layer` is the one write(x, y, cell) writes to; `name` is the step's
    // name in the Edit menu.
    CellEditStep(UndoHistory& history, MapLayer& layer, std::string name = "Paint");
    ~CellEditStep() { commit(); }
    CellEditStep(CellEditStep&& other) noexcept;
    CellEditStep& operator=(CellEditStep&&) = delete;
    CellEditStep(const CellEditStep&) = delete;
    CellEditStep& operator=(const CellEditStep&) = delete;

    // Writes `cell` at (x, y) of the layer. False, changing nothing, outside
    // the layer's grid.
    bool write(MapLayer& layer, int x, int y, const TileCell& cell);
    bool write(int x, int y, const TileCell& cell) { return write(*layer_, x, y, cell); }
    // Writes the cell at (x, y) as `change` leaves a copy of it.
    template <typename Change> bool change(MapLayer& layer, int x, int y, Change&& change) {
        if (!inside(layer, x, y))
            return false;
        TileCell cell = std::as_const(layer.cells)[std::size_t(y) * layer.width + std::size_t(x)];
        change(cell);
        return write(layer, x, y, cell);
    }
    template <typename Change> bool change(int x, int y, Change&& change) {
        return this->change(*layer_, x, y, std::forward<Change>(change));
    }

    // Cells saved in the step so far.
    int count() const;
    MapLayer& layer() const { return *layer_; }
    // Closes the step now; a later write opens a new one.
    void commit();

private:
    static bool inside(const MapLayer& layer, int x, int y) {
        return layer.cells && x >= 0 && y >= 0 && x < layer.width && y < layer.height;
    }

    UndoHistory* history_;
    MapLayer* layer_;
    std::string name_;
    uint64_t opened_ = 0; // the history's group this step opened, 0 when it joined one
};

} // namespace brixa::model
