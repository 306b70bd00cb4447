#pragma once

#include "model/MapProject.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace brixa::model {

enum class UndoKind : int32_t {
    LayerAdded = 0,
    LayerMoved = 1,
    LayerDeleted = 2,
    LayerDataReplaced = 3,
    LayerFlipped = 4,
    CellEdits = 5,
};

// Cells saved by one painting action, in the order they were first touched;
// each index appears once, with the value it had before the action.
class CellEditGroup {
public:
    explicit CellEditGroup(MapLayer* layer) : layer_(layer) {}

    MapLayer* layer() const { return layer_; }
    // Saves the cell's value unless the index is already saved. True when saved.
    bool save(uint32_t index, const TileCell& before);
    std::size_t size() const { return saved_.size(); }
    // Writes the saved values back in ascending index order.
    void restore() const;

private:
    struct SavedCell {
        uint32_t index;
        TileCell before;
    };
    MapLayer* layer_;
    std::vector<SavedCell> saved_;
    // Marks which indices are saved; grown on demand up to the touched range.
    std::vector<uint64_t> savedBits_;
};

struct LayerAddedRecord {
    MapLayer* layer;
    MapLayer* previousActive;
};
struct LayerMovedRecord {
    MapLayer* layer;
    MapLayer* oldPrev;
    MapLayer* oldNext;
    bool towardTop;
};
struct LayerDeletedRecord {
    std::unique_ptr<MapLayer> layer; // keeps its own prev and next links
};
struct LayerDataReplacedRecord {
    MapLayer* layer;
    std::unique_ptr<TileCell[]> oldCells;
    TileCell* newCells;
};
struct LayerFlippedRecord {
    MapLayer* layer;
    bool horizontal;
};
struct CellEditsRecord {
    CellEditGroup group;
};

using UndoRecord = std::variant<LayerAddedRecord, LayerMovedRecord, LayerDeletedRecord,
                                LayerDataReplacedRecord, LayerFlippedRecord, CellEditsRecord>;

UndoKind KindOf(const UndoRecord& record);

// The bounded stack of edits that Edit > Undo takes back, newest first.
class UndoHistory {
public:
    // Flips a layer in place; layer operations plug theirs in.
    using LayerFlipper = std::function<void(MapProject&, MapLayer&, bool horizontal)>;

    // levels <= 0 means no limit; a lower limit takes effect at the next push.
    void SetUndoLimit(int levels) { maxLevels_ = levels; }
    int undoLimit() const { return maxLevels_; }
    void setLayerFlipper(LayerFlipper flipper) { flipLayer_ = std::move(flipper); }

    void RecordLayerAdded(MapLayer* layer, MapLayer* previousActive);
    void RecordLayerMoved(MapLayer* layer, MapLayer* oldPrev, MapLayer* oldNext, bool towardTop);
    void RecordLayerDeleted(std::unique_ptr<MapLayer> layer);
    void RecordLayerDataReplaced(MapLayer* layer, std::unique_ptr<TileCell[]> oldCells,
                                 TileCell* newCells);
    void RecordLayerFlipped(MapLayer* layer, bool horizontal);

    void BeginCellEdits(MapLayer* layer);
    void RecordCellEdit(int x, int y, const TileCell& cell);
    void CommitCellEdits();
    int pendingCount() const { return pendingCount_; }
    bool hasPendingCellEdits() const { return pendingCellEdits_.has_value(); }

    void Undo(MapProject& project);
    bool CanUndo() const { return !records_.empty(); }
    void ClearHistory();

    std::size_t size() const { return records_.size(); }
    const UndoRecord& newest() const { return records_.front(); }

private:
    void push(UndoRecord record);
    void reverse(MapProject& project, UndoRecord& record);

    int maxLevels_ = 1;
    std::list<UndoRecord> records_;
    std::optional<CellEditGroup> pendingCellEdits_;
    int pendingCount_ = 0;
    LayerFlipper flipLayer_;
};

} // namespace brixa::model
