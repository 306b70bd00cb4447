#pragma once

#include "model/ProjectChanges.h"
#include "model/Workspace.h"
#include "view/DisplayState.h"

namespace brixa::view {

// The colour the console shows where no layer draws a pixel: colour 0 of the
// first palette of the map's image, which is the bank of the first cell (tile
// layers in list order, hidden ones too, cells row by row) whose tile page is
// open. Black when no cell names an open page, as the image's palettes are
// then all 0. Kept between paints and worked out again after any change to
// the map.
class ConsoleBackdrop final : private model::ProjectChangeListener {
public:
    explicit ConsoleBackdrop(model::Workspace& workspace);
    ~ConsoleBackdrop() override;
    ConsoleBackdrop(const ConsoleBackdrop&) = delete;
    ConsoleBackdrop& operator=(const ConsoleBackdrop&) = delete;

    Rgba colour();

private:
    void cellWillChange(const model::MapLayer&, int, int) override { stale_ = true; }
    void cellsChanged(const model::MapLayer&,
                      std::span<const model::CellEditGroup::SavedCell>) override {
        stale_ = true;
    }
    void projectChanged() override { stale_ = true; }

    model::Workspace& workspace_;
    Rgba colour_;
    bool stale_ = true;
};

// The map pixels (of a layer with parallax 1) the console can show, from the
// map's corner: the area it scrolls over (the collision layer's, or else the
// widest and the tallest tile layer's), at least one screen.
struct ConsoleExtent {
    int width = 0;
    int height = 0;
};
ConsoleExtent ConsoleExtentOf(const model::MapProject& project, int screenWidth, int screenHeight);

} // namespace brixa::view
