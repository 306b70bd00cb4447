#pragma once

#include "model/Workspace.h"

#include <memory>
#include <string>

namespace brixa::layers {

// The Shift Layer Data dialog without its window. While it is open the layer
// shows a working grid: its cells moved by whole cells, optionally wrapping
// round on each axis, so the map page previews every change. OK keeps the
// working grid (one undo step); Cancel, or closing without OK, restores the
// cells as they were.
class ShiftLayerDialogModel {
public:
    // Opens on the project's active tile layer. Check isOpen(): without a
    // tile layer, or when no working grid could be made (after telling the
    // user), the dialog does not open.
    explicit ShiftLayerDialogModel(model::Workspace& workspace);
    ~ShiftLayerDialogModel();
    ShiftLayerDialogModel(const ShiftLayerDialogModel&) = delete;
    ShiftLayerDialogModel& operator=(const ShiftLayerDialogModel&) = delete;

    static std::string caption(const std::string& programTitle) {
        return programTitle + " - Shift Layer Data";
    }

    bool isOpen() const { return layer_ != nullptr; }
    model::MapLayer* layer() const { return layer_; }

    // Slider positions run from 0 to twice the layer's size minus one; the
    // layer's own size means no shift.
    int horizontalPosition() const { return horizontal_; }
    int verticalPosition() const { return vertical_; }
    int horizontalMaximum() const;
    int verticalMaximum() const;
    // The slider ticks: every eighth of the layer's size.
    int horizontalTickInterval() const;
    int verticalTickInterval() const;
    static constexpr int kPageStep = 8;

    // Shift in cells, positive to the right and down, and as the fields show it.
    int shiftX() const;
    int shiftY() const;
    std::string shiftXText() const { return std::to_string(shiftX()); }
    std::string shiftYText() const { return std::to_string(shiftY()); }

    bool wrapsHorizontally() const { return wrapHorizontally_; }
    bool wrapsVertically() const { return wrapVertically_; }

    // Every change recomputes the working grid and repaints the map.
    void setHorizontalPosition(int position);
    void setVerticalPosition(int position);
    void stepHorizontal(int delta) { setHorizontalPosition(horizontal_ + delta); }
    void stepVertical(int delta) { setVerticalPosition(vertical_ + delta); }
    void setWrapHorizontally(bool wrap);
    void setWrapVertically(bool wrap);
    // Both sliders back to no shift.
    void reset();

    // OK: the layer keeps the shifted cells, recorded for undo.
    void accept();
    // Cancel: the layer gets its cells back.
    void cancel();

private:
    void recompute();

    model::Workspace& workspace_;
    model::MapLayer* layer_ = nullptr;
    model::CellGrid source_; // the cells as the dialog opened
    int horizontal_ = 0;
    int vertical_ = 0;
    bool wrapHorizontally_ = false;
    bool wrapVertically_ = false;
};

} // namespace brixa::layers
