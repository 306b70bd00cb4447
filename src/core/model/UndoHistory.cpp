#include "model/UndoHistory.h"

namespace brixa::model {

UndoKind KindOf(const UndoRecord& record) {
    return UndoKind(record.index());
}

void UndoHistory::push(UndoRecord record) {
    records_.push_front(std::move(record));
    if (maxLevels_ > 0 && records_.size() > std::size_t(maxLevels_))
        records_.resize(std::size_t(maxLevels_)); // dropped records release what they own
}

void UndoHistory::RecordLayerAdded(MapLayer* layer, MapLayer* previousActive) {
    push(LayerAddedRecord{layer, previousActive});
}

void UndoHistory::RecordLayerMoved(MapLayer* layer, MapLayer* oldPrev, MapLayer* oldNext,
                                   bool towardTop) {
    push(LayerMovedRecord{layer, oldPrev, oldNext, towardTop});
}

void UndoHistory::RecordLayerDeleted(std::unique_ptr<MapLayer> layer) {
    push(LayerDeletedRecord{std::move(layer)});
}

void UndoHistory::RecordLayerDataReplaced(MapLayer* layer, std::unique_ptr<TileCell[]> oldCells,
                                          TileCell* newCells) {
    push(
        LayerDataReplacedRecord{layer, std::move(oldCells), newCells, layer->width, layer->height});
}

void UndoHistory::RecordLayerFlipped(MapLayer* layer, bool horizontal) {
    push(LayerFlippedRecord{layer, horizontal});
}

void UndoHistory::BeginCellEdits(MapLayer* layer) {
    if (pendingCellEdits_ || !layer)
        return;
    pendingCellEdits_.emplace(layer);
    pendingCount_ = 0;
}

void UndoHistory::RecordCellEdit(int x, int y, const TileCell& cell) {
    if (!pendingCellEdits_)
        return;
    const MapLayer* layer = pendingCellEdits_->layer();
    // Restoring a cell outside the grid would write past the array.
    if (x < 0 || y < 0 || x >= layer->width || y >= layer->height)
        return;
    const auto index = uint32_t(uint32_t(y) * layer->width + uint32_t(x));
    if (pendingCellEdits_->save(index, cell))
        ++pendingCount_;
}

void UndoHistory::CommitCellEdits() {
    if (pendingCellEdits_ && pendingCount_ > 0) {
        pendingCellEdits_->finish();
        push(CellEditsRecord{std::move(*pendingCellEdits_)});
    }
    pendingCellEdits_.reset();
    pendingCount_ = 0;
}

namespace {

void undoLayerAdded(MapProject& project, LayerAddedRecord& entry) {
    project.UnlinkLayer(entry.layer); // released here
    project.activeLayer = entry.previousActive;
}

void undoLayerMoved(MapProject& project, LayerMovedRecord& entry) {
    std::unique_ptr<MapLayer> layer = project.UnlinkLayer(entry.layer);
    if (entry.towardTop && entry.oldNext)
        project.InsertLayerBefore(std::move(layer), entry.oldNext);
    else if (!entry.towardTop && entry.oldPrev)
        project.InsertLayerAfter(std::move(layer), entry.oldPrev);
    else if (entry.towardTop)
        project.PushBack(std::move(layer));
    else
        project.PushFront(std::move(layer));
}

void undoLayerDeleted(MapProject& project, LayerDeletedRecord& entry) {
    MapLayer* prev = entry.layer->prev;
    MapLayer* next = entry.layer->next;
    if (prev)
        project.InsertLayerAfter(std::move(entry.layer), prev);
    else if (next)
        project.InsertLayerBefore(std::move(entry.layer), next);
    else
        project.PushFront(std::move(entry.layer));
}

void undoLayerDataReplaced(LayerDataReplacedRecord& entry) {
    // A resize since the swap (which records nothing) replaced the array again;
    // the old grid no longer fits the layer, so it is dropped instead.
    MapLayer& layer = *entry.layer;
    if (layer.cells.get() != entry.newCells || layer.width != entry.width ||
        layer.height != entry.height)
        return;
    layer.cells = std::move(entry.oldCells); // the newer array is released
}

} // namespace

void UndoHistory::reverse(MapProject& project, UndoRecord& record) {
    std::visit(
        [&](auto& entry) {
            using Entry = std::decay_t<decltype(entry)>;
            if constexpr (std::is_same_v<Entry, LayerAddedRecord>) {
                undoLayerAdded(project, entry);
            } else if constexpr (std::is_same_v<Entry, LayerMovedRecord>) {
                undoLayerMoved(project, entry);
            } else if constexpr (std::is_same_v<Entry, LayerDeletedRecord>) {
                undoLayerDeleted(project, entry);
            } else if constexpr (std::is_same_v<Entry, LayerDataReplacedRecord>) {
                undoLayerDataReplaced(entry);
            } else if constexpr (std::is_same_v<Entry, LayerFlippedRecord>) {
                if (flipLayer_)
                    flipLayer_(project, *entry.layer, entry.horizontal);
            } else if constexpr (std::is_same_v<Entry, CellEditsRecord>) {
                entry.group.restore();
            }
        },
        record);
}

void UndoHistory::Undo(MapProject& project) {
    if (records_.empty())
        return;
    UndoRecord record = std::move(records_.front());
    records_.pop_front();
    reverse(project, record);
}

void UndoHistory::ClearHistory() {
    records_.clear();
    pendingCellEdits_.reset();
    pendingCount_ = 0;
}

} // namespace brixa::model
