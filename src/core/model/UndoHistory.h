#pragma once

#include "model/CellEditGroup.h"
#include "model/MapProject.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <variant>

namespace brixa::model {

enum class UndoKind : int32_t {
    LayerAdded = 0,
    LayerMoved = 1,
    LayerDeleted = 2,
    LayerDataReplaced = 3,
    LayerFlipped = 4,
    CellEdits = 5,
};

// Records own what left the project because of their edit; layers still in the
// list are only pointed at.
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
    uint16_t width; // the layer's size when the arrays were swapped
    uint16_t height;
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
    // Flips a layer in place; the layer operations plug theirs in, and undoing
    // a flip flips the same way again.
    using LayerFlipper = std::function<void(MapProject&, MapLayer&, bool horizontal)>;

    // levels <= 0 means no limit; a lower limit takes effect at the next push.
    void SetUndoLimit(int levels) { maxLevels_ = levels; }
    int undoLimit() const { return maxLevels_; }
    void setLayerFlipper(LayerFlipper flipper) { flipLayer_ = std::move(flipper); }

    // Call after linking the new layer.
    void RecordLayerAdded(MapLayer* layer, MapLayer* previousActive);
    // Call before the list changes.
    void RecordLayerMoved(MapLayer* layer, MapLayer* oldPrev, MapLayer* oldNext, bool towardTop);
    // Takes the unlinked layer, which still holds its old links.
    void RecordLayerDeleted(std::unique_ptr<MapLayer> layer);
    // Call once newCells is the layer's array.
    void RecordLayerDataReplaced(MapLayer* layer, std::unique_ptr<TileCell[]> oldCells,
                                 TileCell* newCells);
    // Call after the flip.
    void RecordLayerFlipped(MapLayer* layer, bool horizontal);

    // One painting action: Begin, RecordCellEdit before each cell changes, Commit.
    void BeginCellEdits(MapLayer* layer);
    void RecordCellEdit(int x, int y, const TileCell& cell);
    void CommitCellEdits();
    int pendingCount() const { return pendingCount_; }
    bool hasPendingCellEdits() const { return pendingCellEdits_.has_value(); }

    void Undo(MapProject& project);
    bool CanUndo() const { return !records_.empty(); }
    // Releases every record with what it owns, and a pending group.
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
