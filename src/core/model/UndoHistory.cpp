/*
 * Keeps a linear list of user actions and moves the open map back and forth along it. Applying a
 * record exchanges project state with what the record holds, so one routine serves both undo and
 * redo. New records go through add, which joins them to the open step, makes a step of their own
 * or, while paused, only announces them; painted cells first gather in pending groups that
 * commitCellEdits turns into records. applied_ splits steps_ into undoable and redoable parts and
 * clean_ is compared with it, so code that drops steps must keep both in line.
 */
#include "model/UndoHistory.h"

#include "model/TilesetRegistration.h"
#include "model/Workspace.h"

#include <algorithm>
#include <utility>

namespace brixa::model {

namespace {

// A held layer goes back into the list; with nothing held, the layer is in the list, so it leaves
// and the record takes ownership.
void applyPresence(MapProject& project, LayerPresenceRecord& entry) {
    if (entry.owned) {
        if (entry.below)
            project.InsertLayerAfter(std::move(entry.owned), entry.below);
        else
            project.PushFront(std::move(entry.owned));
    } else {
        // Noted before the unlink: this is the neighbour the layer must return above, or null if
        // it was at the bottom.
        entry.below = entry.layer->prev;
        entry.owned = project.UnlinkLayer(entry.layer);
    }
    std::swap(project.activeLayer, entry.otherActive);
}

// With layers A, B, C from the bottom and B moved above C, the record holds A. Undo notes C as B's
// present neighbour, puts B back above A and stores C, which redo then uses in the same way.
void applyMove(MapProject& project, LayerMovedRecord& entry) {
    MapLayer* const below = entry.layer->prev;
    std::unique_ptr<MapLayer> layer = project.UnlinkLayer(entry.layer);
    if (entry.otherBelow)
        project.InsertLayerAfter(std::move(layer), entry.otherBelow);
    else
        project.PushFront(std::move(layer));
    entry.otherBelow = below;
}

void applyGrid(LayerGridRecord& entry) {
    MapLayer& layer = *entry.layer;
    if (entry.cells) { // else only the parallax changed
        // Width and height travel with the cells, since a cell's index depends on the row width.
        std::swap(layer.cells, entry.cells);
        std::swap(layer.width, entry.width);
        std::swap(layer.height, entry.height);
    }
    std::swap(layer.parallaxX, entry.parallaxX);
    std::swap(layer.parallaxY, entry.parallaxY);
}

void applyTileset(Workspace& workspace, TilesetRecord& entry,
                  const UndoHistory::PageFileWriter& writePageFile) {
    MapProject& project = workspace.project;
    std::unique_ptr<Tileset> leaving = workspace.registry.remove(entry.id);
    const bool wasThere = leaving != nullptr;
    // The project merely points at its collision tileset, so the pointer must not outlast the
    // tileset's place in the registry.
    if (leaving && project.collisionTileset == leaving.get())
        project.collisionTileset = nullptr;
    if (entry.other) {
        Tileset& entered = workspace.registry.insert(std::move(entry.other));
        if (entered.isCollisionTileset) {
            project.collisionTileset = &entered;
            workspace.collisionFlipMaps = BuildFlipMaps(entered);
        }
        // A tileset replaced under the same id keeps its brush; one is created or destroyed only
        // when the id goes from empty to filled or back.
        if (!wasThere)
            workspace.brushes->CreateBrush(entry.id);
        if (entry.pageFileFollows && writePageFile)
            writePageFile(entered);
    } else if (wasThere) {
        workspace.brushes->DestroyBrush(entry.id);
    }
    // Stored after the incoming tileset has moved to the registry; assigned earlier, it would
    // destroy that tileset.
    entry.other = std::move(leaving);
    entry.otherChoices.exchangeWith(project);
}

} // namespace

UndoHistory::~UndoHistory() = default;

void UndoHistory::apply(UndoRecord& record) {
    MapProject& project = workspace_->project;
    // A new record type needs a branch here: without one it compiles, but undo and redo skip it
    // silently.
    std::visit(
        [&](auto& entry) {
            using Entry = std::decay_t<decltype(entry)>;
            if constexpr (std::is_same_v<Entry, CellEditsRecord>) {
                entry.group.exchange();
            } else if constexpr (std::is_same_v<Entry, LayerPresenceRecord>) {
                applyPresence(project, entry);
            } else if constexpr (std::is_same_v<Entry, LayerMovedRecord>) {
                applyMove(project, entry);
            } else if constexpr (std::is_same_v<Entry, LayerHeaderRecord>) {
                entry.other.exchangeWith(*entry.layer);
            } else if constexpr (std::is_same_v<Entry, LayerGridRecord>) {
                applyGrid(entry);
            } else if constexpr (std::is_same_v<Entry, LayerFlippedRecord>) {
                if (flipLayer_)
                    flipLayer_(*entry.layer, entry.horizontal);
            } else if constexpr (std::is_same_v<Entry, EntitiesRecord>) {
                std::swap(entry.layer->entities, entry.entities);
            } else if constexpr (std::is_same_v<Entry, TilesetRecord>) {
                applyTileset(*workspace_, entry, writePageFile_);
            }
        },
        record);
}

// --- Recording ---

void UndoHistory::BeginStep(const std::string& name) {
    // Only the outermost call opens a step, so the names of nested calls are ignored.
    if (openDepth_++ == 0)
        open_ = UndoStep{name, {}, 0, false};
}

void UndoHistory::EndStep() {
    // An unmatched call does nothing. With two nested scopes the depth goes from 2 to 1 and
    // returns here, then from 1 to 0 and the step is pushed.
    if (openDepth_ == 0 || --openDepth_ > 0)
        return;
    UndoStep step = std::move(*open_);
    open_.reset();
    if (step.records.empty())
        return;
    pushStep(std::move(step));
    // Told once the step is whole: the listeners then see cells and tilesets
    // as they are after it.
    if (workspace_)
        tellApplied(steps_.back());
}

void UndoHistory::add(UndoRecord record, const std::string& name) {
    // Asked before the record is moved away below.
    const bool cells = IsCellRecord(record);
    if (paused_) {
        // Pausing wins even inside an open step. The temporary step exists so that listeners are
        // told and held tilesets are released in the usual way.
        UndoStep dropped{name, {}, 0, !cells};
        dropped.records.push_back(std::move(record));
        if (workspace_)
            tellApplied(dropped);
        release(dropped);
        return;
    }
    if (open_) {
        // One record that is not a cell edit makes the whole step structural; tellApplied relies
        // on this flag.
        open_->structural |= !cells;
        open_->records.push_back(std::move(record));
        return;
    }
    UndoStep step{name, {}, 0, !cells};
    step.records.push_back(std::move(record));
    pushStep(std::move(step));
    if (!cells && workspace_)
        workspace_->changes.projectChanged();
}

// Applying a step moves what it owns in or out of the project (a deleted
// layer comes back, an undone one goes to the record), so its size changes.
void UndoHistory::measure(UndoStep& step) {
    // The old size comes off first, so a step can be measured repeatedly: with a total of 300, a
    // step growing from 100 to 5000 gives 5200.
    bytes_ -= step.bytes;
    step.bytes = sizeof(UndoStep) + step.name.capacity();
    for (const UndoRecord& record : step.records)
        step.bytes += BytesOf(record);
    bytes_ += step.bytes;
}

void UndoHistory::pushStep(UndoStep step) {
    // Must run while applied_ still marks the old position, as everything beyond it is dropped.
    dropRedoSteps();
    // The step is not in the total yet, so measure must have nothing to subtract.
    step.bytes = 0;
    measure(step);
    steps_.push_back(std::move(step));
    // Set before trimming, because dropFront lowers it by one for each step it removes.
    applied_ = steps_.size();
    trim();
    if (workspace_)
        workspace_->project.MarkModified();
}

void UndoHistory::trim() {
    auto over = [this] {
        const bool tooMany = maxLevels_ > 0 && steps_.size() > std::size_t(maxLevels_);
        return tooMany || bytes_ > memoryBudget_;
    };
    // Stopping at one step keeps the newest, which EndStep reads through steps_.back() right after
    // the push.
    while (steps_.size() > 1 && over())
        dropFront();
}

void UndoHistory::release(UndoStep& step) {
    // Tilesets out of the registry keep their textures while a step may bring
    // them back; once the step goes, so do they.
    if (!workspace_)
        return;
    for (UndoRecord& record : step.records) {
        if (auto* tileset = std::get_if<TilesetRecord>(&record); tileset && tileset->other)
            DiscardTileset(*workspace_, *tileset->other);
    }
}

void UndoHistory::dropFront() {
    release(steps_.front());
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    if (applied_ > 0)
        --applied_;
    // Positions shift down by one with the front step gone, so 2 becomes 1. Position 0 was the
    // state before that step, which undo can no longer reach.
    if (clean_)
        clean_ = *clean_ == 0 ? std::nullopt : std::optional<std::size_t>(*clean_ - 1);
}

// With three steps, applied_ at 1 and clean_ at 2, two steps go and clean_ is reset. Were it kept,
// the next new step would raise applied_ to 2 and pass for the saved state.
void UndoHistory::dropRedoSteps() {
    while (steps_.size() > applied_) {
        release(steps_.back());
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    if (clean_ && *clean_ > applied_)
        clean_.reset(); // the saved state can no longer be reached
}

void UndoHistory::RecordLayerAdded(MapLayer* layer, MapLayer* previousActive,
                                   const std::string& name) {
    // Nothing is owned yet as the layer is in the project; applyPresence fills in its neighbour on
    // the first undo.
    add(LayerPresenceRecord{layer, nullptr, nullptr, previousActive}, name);
}

void UndoHistory::RecordLayerDeleted(std::unique_ptr<MapLayer> layer, MapLayer* activeBefore,
                                     const std::string& name) {
    // Both pointers are taken before ownership moves into the record.
    MapLayer* const pointer = layer.get();
    MapLayer* const below = layer->prev;
    add(LayerPresenceRecord{pointer, std::move(layer), below, activeBefore}, name);
}

void UndoHistory::RecordLayerMoved(MapLayer* layer, MapLayer* oldBelow, const std::string& name) {
    add(LayerMovedRecord{layer, oldBelow}, name);
}

void UndoHistory::RecordLayerHeader(MapLayer* layer, const LayerHeader& before,
                                    const std::string& name) {
    add(LayerHeaderRecord{layer, before}, name);
}

void UndoHistory::RecordLayerGrid(MapLayer* layer, CellGrid oldCells,
                                  uint16_t oldWidth, uint16_t oldHeight, float oldParallaxX,
                                  float oldParallaxY, const std::string& name) {
    add(LayerGridRecord{layer, std::move(oldCells), oldWidth, oldHeight, oldParallaxX,
                        oldParallaxY},
        name);
}

void UndoHistory::RecordLayerFlipped(MapLayer* layer, bool horizontal, const std::string& name) {
    add(LayerFlippedRecord{layer, horizontal}, name);
}

void UndoHistory::RecordEntities(MapLayer* layer, std::unique_ptr<uint8_t[]> before,
                                 const std::string& name) {
    add(EntitiesRecord{layer, std::move(before)}, name);
}

void UndoHistory::RecordTileset(int id, std::unique_ptr<Tileset> before,
                                const TilesetChoices& choicesBefore, const std::string& name,
                                bool pageFileFollows) {
    add(TilesetRecord{id, std::move(before), choicesBefore, pageFileFollows}, name);
}

// --- Cell edits ---

uint64_t UndoHistory::beginCellEdits(MapLayer& layer, const std::string& name) {
    pending_.emplace_back(&layer);
    pendingName_ = name;
    pendingCount_ = 0;
    // Numbers start at 1, which leaves 0 free to mean that no group is open.
    return ++pendingGroup_;
}

void UndoHistory::saveCell(MapLayer& layer, int x, int y, const TileCell& before) {
    auto group = std::find_if(pending_.begin(), pending_.end(),
                              [&](const CellEditGroup& g) { return g.layer() == &layer; });
    // A stroke reaching another layer gets a further group for it. The iterator is fetched again
    // because emplace_back may move the vector's storage.
    if (group == pending_.end()) {
        pending_.emplace_back(&layer);
        group = std::prev(pending_.end());
    }
    if (workspace_)
        workspace_->changes.cellWillChange(layer, x, y);
    // Row by row: x 5, y 2 on a layer 32 wide gives 69. The index holds only while the layer keeps
    // its width.
    const auto index = uint32_t(uint32_t(y) * layer.width + uint32_t(x));
    if (group->save(index, before))
        ++pendingCount_;
}

void UndoHistory::commitCellEdits() {
    // The pending state is emptied before any record is added, so a stroke that saved no cells
    // also leaves nothing behind.
    std::vector<CellEditGroup> groups = std::move(pending_);
    pending_.clear();
    const int count = std::exchange(pendingCount_, 0);
    if (count == 0)
        return;
    BeginStep(pendingName_);
    for (CellEditGroup& group : groups) {
        // The opening layer has an empty group when the stroke saved cells on other layers only.
        if (group.size() == 0)
            continue;
        group.finish();
        add(CellEditsRecord{std::move(group)}, pendingName_);
    }
    EndStep();
}

// --- Undo and redo ---

void UndoHistory::tellApplied(UndoStep& step) {
    if (step.structural) {
        workspace_->changes.projectChanged();
        return;
    }
    // Without the structural flag each record is a cell edit, so std::get cannot throw here.
    for (const UndoRecord& record : step.records) {
        const CellEditGroup& group = std::get<CellEditsRecord>(record).group;
        workspace_->changes.cellsChanged(*group.layer(), group.savedCells());
    }
}

void UndoHistory::Undo() {
    // Mid-stroke, the stroke so far is the step taken back.
    commitCellEdits();
    if (!CanUndo() || !workspace_)
        return;
    UndoStep& step = steps_[applied_ - 1];
    // Backwards, because later records build on earlier ones: if a step adds a layer and then
    // moves it, the move must be undone while the layer is still in the list.
    for (auto record = step.records.rbegin(); record != step.records.rend(); ++record)
        apply(*record);
    // The total may now exceed the budget; trimming waits for the next pushed step.
    if (step.structural)
        measure(step);
    // Moved before isClean compares it and before listeners are told, so they see the new
    // position.
    --applied_;
    workspace_->project.modified = !isClean();
    tellApplied(step);
}

void UndoHistory::Redo() {
    commitCellEdits(); // a stroke under way is a new edit: nothing is left to redo
    if (!CanRedo() || !workspace_)
        return;
    UndoStep& step = steps_[applied_];
    for (UndoRecord& record : step.records)
        apply(record);
    if (step.structural)
        measure(step);
    ++applied_;
    workspace_->project.modified = !isClean();
    tellApplied(step);
}

std::string UndoHistory::undoName() const {
    return CanUndo() ? steps_[applied_ - 1].name : std::string();
}

std::string UndoHistory::redoName() const {
    return CanRedo() ? steps_[applied_].name : std::string();
}

void UndoHistory::ClearHistory() {
    // Tilesets are released while the records still hold them, before the steps are destroyed.
    for (UndoStep& step : steps_)
        release(step);
    steps_.clear();
    applied_ = 0;
    clean_ = 0;
    bytes_ = 0;
    // The step itself stays open, since its EndStep is still to come and would otherwise
    // dereference an empty optional.
    if (open_)
        open_->records.clear();
    pending_.clear();
    pendingCount_ = 0;
}

} // namespace brixa::model
