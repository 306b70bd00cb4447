#pragma once

#include "view/DrawList.h"
#include "view/ViewEvents.h"

namespace brixa::model {
struct MapLayer;
}

namespace brixa::view {

class MapView;

// The editing tools of the map page as the view sees them. The view does the
// routing (which page, panning, the middle-button rectangle, keys, cursors)
// and calls these for what belongs to the tool in use; the tool reads and
// changes the view's state (`MapView::input`, the display state, the
// brushes) and the workspace through the view it is given. `EditingTools`
// hands each mouse call on to the tool of the mode in use (view/tools).
//
// Calls made while the map page is shown:
// - toolPress: left button down, after the view stored `lockAnchorX/Y` and
//   set `leftButtonDown`. The view repaints afterwards.
// - toolMove: every mouse move that is not panning, after the status pane,
//   the pattern-mode check and before `lastMouseX/Y` are updated. The view
//   repaints afterwards.
// - toolRelease: left button up, after the view cleared `leftButtonDown`.
// - toolMiddleRelease: middle button up; the view sets the cursor after it
//   and repaints. Finishing a rectangle drag (`rectSelecting`) is the tool's.
//
// Overlays, called while `DrawMapPage` builds its list, in its order:
// - MarkPreviewCells(layer, hidden): the preview pass over the active layer,
//   setting or clearing the cells' previewHidden bit under the brush preview
//   at the view's mouse position; runs once before the layer's tiles are
//   walked (hidden = true) and once after (hidden = false).
// - DrawEntities(list, layer, ox, oy): an entity layer that is drawn; the
//   normal blend mode is already set.
// - DrawFlagIcons(list, layer, ox, oy): a collision layer while `showFlags`
//   is on, drawn or not; the normal blend mode is set.
// - DrawBrushPreview(list, colour): the brush under the mouse in the given
//   colour; called for the active layer when it can be painted and again,
//   in the warning colour, near the end of the page when it cannot.
// The rubber-stamp outline, the rectangle drags and the cursor box are drawn
// by the view itself.
class MapTools {
public:
    virtual ~MapTools() = default;

    virtual void toolPress(MapView& view, const PointerEvent& event) = 0;
    virtual void toolMove(MapView& view, const PointerEvent& event) = 0;
    virtual void toolRelease(MapView& view, const PointerEvent& event) = 0;
    virtual void toolMiddleRelease(MapView& view, const PointerEvent& event) = 0;

    virtual void MarkPreviewCells(MapView& view, model::MapLayer& layer, bool hidden) = 0;
    virtual void DrawEntities(MapView& view, DrawList& list, const model::MapLayer& layer, int ox,
                              int oy) = 0;
    virtual void DrawFlagIcons(MapView& view, DrawList& list, const model::MapLayer& layer, int ox,
                               int oy) = 0;
    virtual void DrawBrushPreview(MapView& view, DrawList& list, const Colour& colour) = 0;
};

// The view without editing tools: navigation, picking and drawing only.
class NoMapTools final : public MapTools {
public:
    void toolPress(MapView&, const PointerEvent&) override {}
    void toolMove(MapView&, const PointerEvent&) override {}
    void toolRelease(MapView&, const PointerEvent&) override {}
    void toolMiddleRelease(MapView&, const PointerEvent&) override {}
    void MarkPreviewCells(MapView&, model::MapLayer&, bool) override {}
    void DrawEntities(MapView&, DrawList&, const model::MapLayer&, int, int) override {}
    void DrawFlagIcons(MapView&, DrawList&, const model::MapLayer&, int, int) override {}
    void DrawBrushPreview(MapView&, DrawList&, const Colour&) override {}
};

} // namespace brixa::view
