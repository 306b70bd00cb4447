#pragma once

#include "model/UndoRecords.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brixa::model {

class Workspace;

inline constexpr std::size_t kDefaultUndoMemoryBudget = std::size_t(256) << 20;

// Names of steps, as Edit > Undo and Edit > Redo show them.
inline constexpr const char* kStepLayerVisibility = "Layer Visibility";
inline constexpr const char* kStepLayerTranslucency = "Layer Translucency";
inline constexpr const char* kStepLayerLock = "Layer Lock";
inline constexpr const char* kStepTileGrouping = "Tile Grouping";
inline constexpr const char* kStepRenameLayer = "Rename Layer";

// One entry of Edit > Undo: the records of one user action, applied last to
// first to undo it and first to last to redo it.
struct UndoStep {
    std::string name; // "Paint", "Resize Layer", ... as the menu shows it
    std::vector<UndoRecord> records;
    std::size_t bytes = 0;
    bool structural = false; // holds more than cell edits
};

// The history of edits: the steps that can be undone, then those that can be
// redone. A new step drops what could be redone. The oldest steps go when
// there are more than the level limit or they hold more than the memory
// budget; the newest step always stays, however large. The clean index is the
// place that matches the file last saved or opened.
class UndoHistory {
public:
    // Flips a layer in place; the layer operations plug theirs in.
    using LayerFlipper = std::function<void(MapLayer&, bool horizontal)>;
    // Writes a tile page to its file; the page editors plug theirs in.
    using PageFileWriter = std::function<void(const Tileset&)>;

    UndoHistory() = default;
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;
    ~UndoHistory();

    // The workspace whose project, tilesets and listeners the steps act on.
    void attach(Workspace& workspace) { workspace_ = &workspace; }
    void setLayerFlipper(LayerFlipper flipper) { flipLayer_ = std::move(flipper); }
    void setPageFileWriter(PageFileWriter writer) { writePageFile_ = std::move(writer); }

    // levels <= 0 means no limit. Both limits take effect at the next step.
    void SetUndoLimit(int levels) { maxLevels_ = levels; }
    int undoLimit() const { return maxLevels_; }
    void setMemoryBudget(std::size_t bytes) { memoryBudget_ = bytes; }
    std::size_t memoryBudget() const { return memoryBudget_; }
    // The budget as the settings keep it; at least 1 MiB.
    void SetMemoryBudgetMiB(int mebibytes) {
        memoryBudget_ = std::size_t(mebibytes < 1 ? 1 : mebibytes) << 20;
    }

    // While paused, changes are told to the listeners but not recorded: for
    // what is not the user's edit (the collision tileset every map gets).
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // Several records made by one action become one step. Steps nest; the
    // outermost name is the step's. An empty step leaves nothing behind.
    void BeginStep(const std::string& name);
    void EndStep();

    // Each Record call comes after its change is made, with what the change
    // replaced. Outside BeginStep/EndStep each is a step of its own.
    void RecordLayerAdded(MapLayer* layer, MapLayer* previousActive,
                          const std::string& name = "Add Layer");
    // The unlinked layer keeps its old links; activeBefore was active before.
    void RecordLayerDeleted(std::unique_ptr<MapLayer> layer, MapLayer* activeBefore,
                            const std::string& name = "Delete Layer");
    void RecordLayerMoved(MapLayer* layer, MapLayer* oldBelow,
                          const std::string& name = "Move Layer");
    void RecordLayerHeader(MapLayer* layer, const LayerHeader& before, const std::string& name);
    // oldCells null: the grid stayed, only the parallax changed.
    void RecordLayerGrid(MapLayer* layer, CellGrid oldCells, uint16_t oldWidth,
                         uint16_t oldHeight, float oldParallaxX, float oldParallaxY,
                         const std::string& name);
    void RecordLayerFlipped(MapLayer* layer, bool horizontal,
                            const std::string& name = "Flip Layer");
    void RecordEntities(MapLayer* layer, std::unique_ptr<uint8_t[]> before,
                        const std::string& name);
    // The tileset now under `id` replaced `before` (null when it is new); a
    // removal calls this with the removed tileset's id and what it was.
    // `pageFileFollows`: undo and redo write the page that comes back to its
    // file (see TilesetRecord).
    void RecordTileset(int id, std::unique_ptr<Tileset> before, const TilesetChoices& choicesBefore,
                       const std::string& name, bool pageFileFollows = false);

    // Cells saved by the cell-edit step under way (see CellEditStep).
    int pendingCount() const { return pendingCount_; }
    bool hasPendingCellEdits() const { return !pending_.empty(); }

    bool CanUndo() const { return applied_ > 0; }
    bool CanRedo() const { return applied_ < steps_.size(); }
    void Undo();
    void Redo();
    // What Undo and Redo would take back or do again; empty when nothing.
    std::string undoName() const;
    std::string redoName() const;

    // The map as it is now is the one saved or opened.
    void MarkClean() { clean_ = applied_; }
    // No state in the history is the saved one (a map made but never saved).
    void ForgetClean() { clean_.reset(); }
    bool isClean() const { return clean_ && *clean_ == applied_; }

    // Releases every step with what it owns, and a pending group; the empty
    // history is clean.
    void ClearHistory();

    // Steps that can be undone, and those that can be redone.
    std::size_t size() const { return applied_; }
    std::size_t redoCount() const { return steps_.size() - applied_; }
    std::size_t bytes() const { return bytes_; }
    // The step Undo would take back; only while CanUndo().
    const UndoStep& newest() const { return steps_[applied_ - 1]; }

private:
    // The cell-edit step's side: one painting action opens a group, saves
    // each cell before it changes and commits. The group may take cells of
    // other layers too (the collision cells a stroke paints); it becomes one
    // step. Each opened group gets a number of its own.
    friend class CellEditStep;
    uint64_t beginCellEdits(MapLayer& layer, const std::string& name);
    void saveCell(MapLayer& layer, int x, int y, const TileCell& before);
    void commitCellEdits();
    // The number of the group that is open; 0 when none is.
    uint64_t openCellEdits() const { return pending_.empty() ? 0 : pendingGroup_; }

    void add(UndoRecord record, const std::string& name);
    void measure(UndoStep& step);
    void pushStep(UndoStep step);
    void trim();
    void dropFront();
    void dropRedoSteps();
    void release(UndoStep& step);
    void apply(UndoRecord& record);
    void tellApplied(UndoStep& step);

    Workspace* workspace_ = nullptr;
    LayerFlipper flipLayer_;
    PageFileWriter writePageFile_;
    int maxLevels_ = 0;
    std::size_t memoryBudget_ = kDefaultUndoMemoryBudget;

    std::deque<UndoStep> steps_;
    std::size_t applied_ = 0;
    std::optional<std::size_t> clean_ = 0;
    std::size_t bytes_ = 0;

    std::optional<UndoStep> open_;
    int openDepth_ = 0;
    bool paused_ = false;

    std::vector<CellEditGroup> pending_;
    std::string pendingName_;
    int pendingCount_ = 0;
    uint64_t pendingGroup_ = 0;
};

// Records nothing during its lifetime.
class UndoPause {
public:
    explicit UndoPause(UndoHistory& history) : history_(history), was_(history.paused()) {
        history_.setPaused(true);
    }
    ~UndoPause() { history_.setPaused(was_); }
    UndoPause(const UndoPause&) = delete;
    UndoPause& operator=(const UndoPause&) = delete;

private:
    UndoHistory& history_;
    bool was_;
};

// Makes every record of its lifetime one step.
class UndoStepScope {
public:
    UndoStepScope(UndoHistory& history, const std::string& name) : history_(history) {
        history_.BeginStep(name);
    }
    ~UndoStepScope() { history_.EndStep(); }
    UndoStepScope(const UndoStepScope&) = delete;
    UndoStepScope& operator=(const UndoStepScope&) = delete;

private:
    UndoHistory& history_;
};

} // namespace brixa::model
