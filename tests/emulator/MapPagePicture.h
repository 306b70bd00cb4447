#pragma once

#include "Emulator.h"
#include "export/PaletteColour.h"
#include "model/BrushSet.h"
#include "model/Workspace.h"
#include "view/MapView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::testing {

// The map page's picture of a view the size of the console's screen: the
// map's tile layers alone as the page composes them at zoom 1, as 15-bit
// colours, top row first.
class MapPagePicture {
public:
    static constexpr int kWidth = Emulator::kWidth;
    static constexpr int kHeight = Emulator::kHeight;

    explicit MapPagePicture(model::Workspace& workspace) : workspace_(workspace) {
        workspace_.brushes = &brushes_;
        display_.mapZoom = 1.0f;
        display_.centreFrameMask = false;
        display_.showLayerBounds = false;
        display_.showFlags = false;
        page_.resize(kWidth, kHeight);
        page_.KeepPictures(true);
    }

    // Hides what is drawn over the tiles; once the map is loaded.
    void showTileLayersAlone() {
        for (model::MapLayer* layer = workspace_.project.firstLayer; layer; layer = layer->next)
            if (!layer->isGraphicsLayer())
                layer->visible = 0;
        workspace_.project.showMapGrid = false;
    }

    std::vector<uint16_t> at(int x, int y) {
        display_.scrollX = x;
        display_.scrollY = y;
        const view::DrawList list = page_.DrawMapPage();
        std::vector<uint16_t> colours;
        for (const view::DrawOp& op : list.ops) {
            EXPECT_FALSE(std::holds_alternative<view::PictureOp>(op) ||
                         std::holds_alternative<view::QuadBatchOp>(op) ||
                         std::holds_alternative<view::FillRectOp>(op))
                << "the layers and the backdrop are composed whole";
            const auto* pixels = std::get_if<view::ViewPixelsOp>(&op);
            if (!pixels)
                continue;
            EXPECT_EQ(pixels->width, kWidth);
            EXPECT_EQ(pixels->height, kHeight);
            for (int row = kHeight - 1; row >= 0; --row)
                for (int column = 0; column < kWidth; ++column) {
                    const uint8_t* p = pixels->rgba + (std::size_t(row) * kWidth + column) * 4;
                    colours.push_back(exporting::encodePaletteColour(p[0], p[1], p[2], 0, 0));
                }
        }
        return colours;
    }

    // Empty when the screen shows the page's picture at (x, y), else how many
    // pixels differ and where first.
    std::string differences(const std::vector<uint16_t>& screen, int x, int y) {
        const std::vector<uint16_t> shown = at(x, y);
        if (shown.size() != screen.size())
            return "the map page made no picture of the view";
        int count = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] != screen[i] && count++ == 0)
                first = i;
        if (count == 0)
            return {};
        return std::to_string(count) + " pixels differ at (" + std::to_string(x) + ", " +
               std::to_string(y) + "), first at (" + std::to_string(first % kWidth) + ", " +
               std::to_string(first / kWidth) + ")";
    }

private:
    model::Workspace& workspace_;
    model::BrushSet brushes_;
    view::DisplayState display_;
    view::MapView page_{workspace_, display_, brushes_};
};

} // namespace brixa::testing
