/*
 * Sends in-place cell writes through the undo history: a write makes sure a group is open, saves
 * the old cell there, then stores the new one.
 */
#include "model/CellEditStep.h"

#include "model/UndoHistory.h"

namespace brixa::model {

CellEditStep::CellEditStep(UndoHistory& history, MapLayer& layer, std::string name)
    : history_(&history), layer_(&layer), name_(std::move(name)) {
    if (!history_->hasPendingCellEdits())
        opened_ = history_->beginCellEdits(*layer_, name_);
}

// The moved-from step is left with 0, so its destructor's commit() closes nothing.
CellEditStep::CellEditStep(CellEditStep&& other) noexcept
    : history_(other.history_), layer_(other.layer_), name_(std::move(other.name_)),
      opened_(std::exchange(other.opened_, 0)) {}

bool CellEditStep::write(MapLayer& layer, int x, int y, const TileCell& cell) {
    if (!inside(layer, x, y))
        return false;
    if (!history_->hasPendingCellEdits())
        opened_ = history_->beginCellEdits(layer, name_);
    const std::size_t index = std::size_t(y) * layer.width + std::size_t(x);
    history_->saveCell(layer, x, y, std::as_const(layer.cells)[index]);
    layer.cells[index] = cell;
    return true;
}

int CellEditStep::count() const {
    return history_->pendingCount();
}

void CellEditStep::commit() {
    // A step that joined another's group has 0 here, and one whose group was closed and replaced
    // holds a stale id; neither may close the open group.
    if (opened_ != 0 && opened_ == history_->openCellEdits())
        history_->commitCellEdits();
    opened_ = 0;
}

} // namespace brixa::model
