#pragma once

#include "model/ProjectChanges.h"
#include "model/Workspace.h"
#include "view/ConsoleBackdrop.h"
#include "view/DisplayState.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace brixa::view {

class MapView;

// A rectangle in pixels of the overview's picture.
struct OverviewRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const OverviewRect&, const OverviewRect&) = default;
};

// The whole map drawn small: the visible primary and secondary layers, bottom
// to top, over the console's backdrop (over the background colour when the
// display does not show the backdrop), each pixel of tiles taken from its tile
// page's palette with colour 0 let through and translucent layers blended as
// the map page blends them. Collision and entity layers are left out (the map
// page draws them as tints and icons, which say nothing at this size), and
// every layer is placed as if it scrolled at full speed.
//
// Each picture pixel shows the map pixel at its centre, `reduction()` map
// pixels apart. The picture follows the map through `workspace.changes`: a
// cell edit recomposes only that cell's picture pixels (the whole picture
// when it changed the backdrop), anything else the whole picture.
class MapOverview final : private model::ProjectChangeListener {
public:
    MapOverview(model::Workspace& workspace, const DisplayState& display);
    ~MapOverview() override;
    MapOverview(const MapOverview&) = delete;
    MapOverview& operator=(const MapOverview&) = delete;

    // Map pixels per picture pixel side, at least 1; recomposes when it changes.
    void setReduction(int mapPixels);
    int reduction() const { return reduction_; }
    // The smallest reduction at which the map fits in width x height
    // picture pixels.
    int reductionToFit(int width, int height) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // Four bytes per pixel, red, green, blue, alpha, top row first; empty
    // without a map.
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    // Told when the picture changed or has cells waiting for redrawPending;
    // the buffer may have moved.
    std::function<void()> onChange;

    // Recomposes everything from the project.
    void rebuild();
    // Draws the cells written so far during an edit that is still under way.
    void redrawPending();

    // The part of the map the map page shows, in picture pixels.
    OverviewRect visibleRect(const MapView& view) const;
    // Scrolls the map page so that the map point under picture pixel (x, y)
    // lies in the middle of the view.
    void scrollViewTo(MapView& view, int x, int y) const;

private:
    struct PendingCell {
        int x;
        int y;
    };
    void cellWillChange(const model::MapLayer& layer, int x, int y) override;
    void cellsChanged(const model::MapLayer& layer,
                      std::span<const model::CellEditGroup::SavedCell> before) override;
    void projectChanged() override { rebuild(); }

    void redrawCell(int x, int y);
    void composePixel(int x, int y);
    // What shows where no layer draws: the backdrop or the background colour.
    Rgba ground();

    model::Workspace& workspace_;
    const DisplayState& display_;
    ConsoleBackdrop backdrop_{workspace_};
    Rgba ground_; // as the whole picture was last composed
    int reduction_ = 8;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
    std::vector<PendingCell> pending_;
};

} // namespace brixa::view
