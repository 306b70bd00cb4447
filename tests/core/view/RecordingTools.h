/*
 * Replaces real map tools in a test: the overrides turn each call into a short text in one list
 * and touch neither the view nor the draw list. A test can then compare the order of calls as
 * plain strings. Nothing here clears the lists, so a reused object still holds the calls of
 * earlier draws.
 */
#pragma once

#include "model/MapLayer.h"
#include "view/MapTools.h"

#include <string>
#include <vector>

namespace brixa::testing {

// Tools that note each overlay call the map page makes, in order.
class RecordingTools final : public view::MapTools {
public:
    void toolPress(view::MapView&, const view::PointerEvent&) override { calls.push_back("press"); }
    void toolMove(view::MapView&, const view::PointerEvent&) override { calls.push_back("move"); }
    void toolRelease(view::MapView&, const view::PointerEvent&) override {
        calls.push_back("release");
    }
    void toolMiddleRelease(view::MapView&, const view::PointerEvent&) override {
        calls.push_back("middleRelease");
    }
    void MarkPreviewCells(view::MapView&, model::MapLayer& layer, bool hidden) override {
        calls.push_back(std::string(hidden ? "hide " : "show ") + layer.nameString());
    }
    void DrawEntities(view::MapView&, view::DrawList&, const model::MapLayer& layer, int ox,
                      int oy) override {
        // The offset has a comma and no space: layer "ground" at (-8, 16) gives "entities ground
        // -8,16".
        calls.push_back("entities " + layer.nameString() + " " + std::to_string(ox) + "," +
                        std::to_string(oy));
    }
    void DrawFlagIcons(view::MapView&, view::DrawList&, const model::MapLayer& layer, int ox,
                       int oy) override {
        calls.push_back("flags " + layer.nameString() + " " + std::to_string(ox) + "," +
                        std::to_string(oy));
    }
    void DrawBrushPreview(view::MapView&, view::DrawList&, const view::Colour& colour) override {
        calls.push_back("preview");
        // Kept in step with calls: colour n belongs to the nth "preview" entry.
        previewColours.push_back(colour);
    }

    std::vector<std::string> calls;
    std::vector<view::Colour> previewColours;
};

} // namespace brixa::testing
