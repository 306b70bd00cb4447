#pragma once

#include "model/CellEditStep.h"
#include "view/BrushFootprint.h"
#include "view/DetailShapes.h"
#include "view/EntitiesWindowModel.h"
#include "view/EntityPlacement.h"
#include "view/FlagDefinitions.h"
#include "view/FlagPainting.h"
#include "view/FlagsWindowModel.h"
#include "view/MapTools.h"
#include "view/MapView.h"
#include "view/ToolWindows.h"

#include <optional>

namespace brixa::view {

// The editing tools of the map page: painting with the brush, detail
// painting, the rubber stamp, flood fill, flag painting and entity
// placement, with the overlays they draw and the state they keep between
// events. The view routes the mouse to it and it hands each event to the
// tool of the mode in use (view/tools, `MapView::tool`); the frame's
// tool and brush commands call it. Every stroke, fill and rectangle is one
// undo group.
class EditingTools final : public MapTools {
public:
    explicit EditingTools(MapView& view);
    EditingTools(const EditingTools&) = delete;
    EditingTools& operator=(const EditingTools&) = delete;

    // --- MapTools ---
    void toolPress(MapView& view, const PointerEvent& event) override;
    void toolMove(MapView& view, const PointerEvent& event) override;
    void toolRelease(MapView& view, const PointerEvent& event) override;
    void toolMiddleRelease(MapView& view, const PointerEvent& event) override;
    void MarkPreviewCells(MapView& view, model::MapLayer& layer, bool hidden) override;
    void DrawEntities(MapView& view, DrawList& list, const model::MapLayer& layer, int ox,
                      int oy) override;
    void DrawFlagIcons(MapView& view, DrawList& list, const model::MapLayer& layer, int ox,
                       int oy) override;
    void DrawBrushPreview(MapView& view, DrawList& list, const Colour& colour) override;

    // --- Tools ---
    // Switches the tool, shows its window and hides the others; returns the mode.
    ToolMode SetToolMode(ToolMode mode);
    // The paint routine: the paint pass stamps the brush at the view point
    // into the active layer (and the collision layer when it paints itself);
    // the preview pass only marks the cells it would paint as hidden or not.
    void PaintBrush(int x, int y, bool previewPass, bool hidden);

    // --- Brush commands ---
    void ClearBrushCommand();
    void TrimBrushCommand();
    void FlipHorizontal();
    void FlipVertical();
    void ToggleBrushAlpha();
    void NextBrush();
    void PreviousBrush();
    void SetDetailShape(DetailShape shape);
    void GrowUniform();
    void ShrinkUniform();
    void GrowWidth();
    void ShrinkWidth();
    void GrowHeight();
    void ShrinkHeight();
    void SetPaintLock(PaintLock lock);
    void ToggleAutoPaintCollision();

    // --- Entities window buttons ---
    void SpawnEntity(int type);
    void DeleteEntity();
    void CloneEntity();

    // The brush as it would land with the mouse at (x, y), after paint
    // locking; empty without a brush or an active layer.
    std::vector<FootprintCell> FootprintAt(int x, int y) const;

    // --- For the tools (view/tools) ---
    // The next stroke starts afresh instead of joining the last cell painted.
    void beginStroke() { lastStrokeCell_.reset(); }
    // Paints the brush at the view point, joining it to the stroke's last cell.
    void strokeTo(int x, int y);
    // Makes the first layer of the kind visible and active; false when there is none.
    bool activateFirstLayer(model::LayerKind kind);
    void deselectEntity();
    EntityPointer pointerAt(int x, int y) const;
    ToolWindowSink& toolWindows() const { return *windows; }
    // The brush can paint the active layer: it is shown, unlocked and of the
    // brush's kind (collision tiles on the collision layer only).
    bool brushFitsActiveLayer(const model::Brush& brush) const;
    // The step of the running stroke on `layer`, opened as `name` by its first write.
    model::CellEditStep& stroke(model::MapLayer& layer, const char* name);

    MapView& view;
    DetailPaintSettings detail;
    FlagPaintSettings flagPaint;
    FlagDefinitionTable flagDefinitions = BuiltInFlagDefinitions();
    FlagsWindowModel flagsWindow{flagPaint};
    EntitiesWindowModel entitiesWindow;
    EntitySelection entities;
    // The editor's tool windows; null goes back to none.
    void SetToolWindows(ToolWindowSink* sink) { windows = sink ? sink : &noWindows_; }

private:
    model::MapLayer* autoCollisionTarget() const;
    BrushPlacement placement() const;
    void paintAtCell(int column, int row, bool previewPass, bool hidden);
    void commitStroke();

    NoToolWindows noWindows_;
    ToolWindowSink* windows = &noWindows_;
    // The cell the running stroke painted last, so fast moves join up.
    std::optional<model::CellCoord> lastStrokeCell_;
    // The cells the stroke, the flag painting or the stamp wrote so far.
    std::optional<model::CellEditStep> stroke_;
};

} // namespace brixa::view
