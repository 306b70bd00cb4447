#include "model/UndoHistory.h"

#include <algorithm>

namespace brixa::model {

bool CellEditGroup::save(uint32_t index, const TileCell& before) {
    const std::size_t word = index / 64;
    const uint64_t bit = uint64_t(1) << (index % 64);
    if (word >= savedBits_.size())
        savedBits_.resize(std::max(word + 1, savedBits_.size() * 2), 0);
    if (savedBits_[word] & bit)
        return false;
    savedBits_[word] |= bit;
    saved_.push_back({index, before});
    return true;
}

void CellEditGroup::restore() const {
    std::vector<SavedCell> ordered = saved_;
    std::sort(ordered.begin(), ordered.end(),
              [](const SavedCell& a, const SavedCell& b) { return a.index < b.index; });
    for (const SavedCell& saved : ordered) {
        TileCell& cell = layer_->cells[saved.index];
        cell.tile = saved.before.tile;
        cell.tileset = saved.before.tileset;
        cell.palette = saved.before.palette;
        cell.flags = saved.before.flags;
        cell.attributes = uint8_t((cell.attributes & ~kAttrOwnedBits) |
                                  (saved.before.attributes & kAttrOwnedBits));
    }
}

UndoKind KindOf(const UndoRecord& record) { return UndoKind(record.index()); }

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
    push(LayerDataReplacedRecord{layer, std::move(oldCells), newCells});
}

void UndoHistory::RecordLayerFlipped(MapLayer* layer, bool horizontal) {
    push(LayerFlippedRecord{layer, horizontal});
}

void UndoHistory::BeginCellEdits(MapLayer* layer) {
    if (pendingCellEdits_)
        return;
    pendingCellEdits_.emplace(layer);
    pendingCount_ = 0;
}

void UndoHistory::RecordCellEdit(int x, int y, const TileCell& cell) {
    if (!pendingCellEdits_)
        return;
    const MapLayer* layer = pendingCellEdits_->layer();
    const auto index = uint32_t(std::size_t(y) * layer->width + std::size_t(x));
    if (pendingCellEdits_->save(index, cell))
        ++pendingCount_;
}

void UndoHistory::CommitCellEdits() {
    if (pendingCellEdits_ && pendingCount_ > 0)
        push(CellEditsRecord{std::move(*pendingCellEdits_)});
    pendingCellEdits_.reset();
    pendingCount_ = 0;
}

void UndoHistory::reverse(MapProject& project, UndoRecord& record) {
    std::visit(
        [&](auto& entry) {
            using Entry = std::decay_t<decltype(entry)>;
            if constexpr (std::is_same_v<Entry, LayerAddedRecord>) {
                project.UnlinkLayer(entry.layer); // released
                project.activeLayer = entry.previousActive;
            } else if constexpr (std::is_same_v<Entry, LayerMovedRecord>) {
                std::unique_ptr<MapLayer> layer = project.UnlinkLayer(entry.layer);
                if (entry.towardTop)
                    project.InsertLayerBefore(std::move(layer), entry.oldNext);
                else
                    project.InsertLayerAfter(std::move(layer), entry.oldPrev);
            } else if constexpr (std::is_same_v<Entry, LayerDeletedRecord>) {
                MapLayer* layer = entry.layer.get();
                MapLayer* prev = layer->prev;
                MapLayer* next = layer->next;
                if (prev)
                    project.InsertLayerAfter(std::move(entry.layer), prev);
                else if (next)
                    project.InsertLayerBefore(std::move(entry.layer), next);
                else
                    project.PushFront(std::move(entry.layer));
            } else if constexpr (std::is_same_v<Entry, LayerDataReplacedRecord>) {
                entry.layer->cells = std::move(entry.oldCells); // the newer array is released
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
