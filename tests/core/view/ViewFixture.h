#pragma once

#include "fakes/TilePages.h"
#include "model/BrushSet.h"
#include "model/ProjectEditing.h"
#include "view/DisplayState.h"
#include "view/MapView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::testing {

// A map view over a workspace of fakes, with a view of the given size.
struct ViewFixture {
    explicit ViewFixture(int width = 320, int height = 240) {
        t.workspace.brushes = &brushes;
        view.resize(width, height);
    }

    // Registers a tile page of tilesAcross x tilesDown tiles, tile i filled
    // with the value tileValue(i).
    model::Tileset& addTileset(const std::string& name, int tilesAcross, int tilesDown,
                               const std::function<uint8_t(int)>& tileValue) {
        model::IndexedImage image = makeTilePage(tilesAcross, tilesDown, tileValue);
        std::vector<uint8_t> rgba = rgbaFor(image);
        model::Tileset* tileset = model::RegisterTileset(
            t.workspace, makeTileset(name + ".bmp", std::move(image)), std::move(rgba));
        EXPECT_NE(tileset, nullptr);
        // The tile pages are where the tests start, not an edit to take back.
        t.workspace.undo.ClearHistory();
        t.workspace.project.modified = false;
        return *tileset;
    }

    // A layer at the top of the list, every cell of tileset 0 (none).
    model::MapLayer& addLayer(model::LayerKind kind, int width, int height, float parallaxX = 1.0f,
                              float parallaxY = 1.0f) {
        auto layer = std::make_unique<model::MapLayer>();
        layer->kind = kind;
        layer->width = uint16_t(width);
        layer->height = uint16_t(height);
        layer->parallaxX = parallaxX;
        layer->parallaxY = parallaxY;
        if (kind == model::LayerKind::Entity)
            layer->entities = std::make_unique<uint8_t[]>(model::kEntityArraySize);
        else
            layer->cells = std::make_unique<model::TileCell[]>(layer->cellCount());
        model::MapLayer& added = *layer;
        t.workspace.project.PushBack(std::move(layer));
        if (!t.workspace.project.activeLayer)
            t.workspace.project.activeLayer = &added;
        return added;
    }

    // Every cell of the layer names the tileset with tile (x + y) mod tiles.
    static void fill(model::MapLayer& layer, const model::Tileset& tileset) {
        for (int y = 0; y < layer.height; ++y)
            for (int x = 0; x < layer.width; ++x)
                model::CellAt(layer, x, y) = {
                    uint16_t((x + y) % tileset.tileCount), uint8_t(tileset.id), 0, 0, 0, 0};
    }

    TilesetWorkspace t;
    model::BrushSet brushes;
    view::DisplayState display;
    view::MapView view{t.workspace, display, brushes};
};

// The ops of one kind in a list, in order.
template <typename Op> std::vector<Op> opsOf(const view::DrawList& list) {
    std::vector<Op> found;
    for (const view::DrawOp& op : list.ops)
        if (const Op* typed = std::get_if<Op>(&op))
            found.push_back(*typed);
    return found;
}

inline std::size_t quadCount(const view::DrawList& list) {
    std::size_t quads = 0;
    for (const view::QuadBatchOp& batch : opsOf<view::QuadBatchOp>(list))
        quads += batch.corners.size() / 4;
    return quads;
}

// Pointer events as a user's mouse makes them.
inline view::PointerEvent moveTo(int x, int y, bool leftHeld = false, bool middleHeld = false,
                                 view::Modifiers keys = {}) {
    return view::PointerEvent{x, y, view::MouseButton::None, leftHeld, middleHeld, keys};
}

inline view::PointerEvent press(int x, int y, view::MouseButton button, view::Modifiers keys = {}) {
    return view::PointerEvent{
        x, y, button, button == view::MouseButton::Left, button == view::MouseButton::Middle, keys};
}

inline view::PointerEvent release(int x, int y, view::MouseButton button,
                                  view::Modifiers keys = {}) {
    return view::PointerEvent{x, y, button, false, false, keys};
}

inline constexpr view::Modifiers kCtrl{true, false};
inline constexpr view::Modifiers kShift{false, true};

} // namespace brixa::testing
