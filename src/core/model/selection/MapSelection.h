#pragma once

#include "model/selection/CellSelection.h"
#include "model/selection/SelectionEdits.h"

#include <optional>

namespace brixa::model {

class MapProject;
class UndoHistory;

// The keys held with a press of the selection tool: Shift adds to the
// selection, Ctrl takes away, Alt picks the connected cells with the same
// tile instead of a rectangle.
struct SelectModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// One map's selection with the selection tool's gestures, in cells: a press
// and drag outside the selection spans a rectangle; a press inside it lifts
// the selected cells, which follow the pointer in whole cells until a click
// or place() lands them (one undo step) or cancel() drops them, leaving the
// map as it was.
class MapSelection {
public:
    CellSelection cells;
    // The edits cover every visible tile layer rather than the active one.
    bool allVisibleLayers = false;

    // Fits the selection to the active layer's grid, emptying it when the
    // size changes.
    void fitTo(const MapProject& project);

    // True when the press landed floating cells (an undo step was made).
    bool press(MapProject& project, UndoHistory& history, int x, int y, SelectModifiers keys);
    void drag(int x, int y);
    void release(int x, int y);
    // The rectangle being spanned, while a drag spans one.
    std::optional<CellRect> spanned() const;

    const std::optional<FloatingCells>& floating() const { return floating_; }
    // Pasted or duplicated cells to float from now on (placing any floating first).
    void startFloating(UndoHistory& history, FloatingCells cells);
    FloatingCells* floatingCells() { return floating_ ? &*floating_ : nullptr; }
    // Lands the floating cells and selects where they landed; false with none.
    bool place(UndoHistory& history);
    // Drops the floating cells; the map is left as it was.
    void cancel();

private:
    struct Span {
        int fromX = 0;
        int fromY = 0;
        int toX = 0;
        int toY = 0;
        bool subtract = false;
        CellSelection before; // the selection the span adds to or takes from
    };
    struct Grab {
        int pointerX = 0;
        int pointerY = 0;
        int cellsX = 0;
        int cellsY = 0;
    };
    void applySpan();

    std::optional<Span> span_;
    std::optional<Grab> grab_;
    std::optional<FloatingCells> floating_;
};

} // namespace brixa::model
