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
// events. The view routes the mouse to it; the frame's tool and brush
// commands call it. Every stroke, fill and rectangle is one undo group.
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
    // Fills from the cell; false when nothing was filled.
    bool FloodFill(int column, int row);
    void PaintFlags(int x, int y);
    void UpdateTileProperties(int x, int y);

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
    bool brushFitsActiveLayer(const model::Brush& brush) const;
    model::MapLayer* autoCollisionTarget() const;
    void lockPoint(int& x, int& y) const;
    BrushPlacement placement() const;
    void paintAtCell(int column, int row, bool previewPass, bool hidden);
    void paintStrokeTo(int x, int y);
    void rubberStampPress(const PointerEvent& event, bool moving);
    void copyCellToStamp(int column, int row);
    void finishStampRectangle(const PointerEvent& event);
    void deselectEntity();
    EntityPointer pointerAt(int x, int y) const;
    // The step of the running stroke on `layer`, opened as `name` by its first write.
    model::CellEditStep& stroke(model::MapLayer& layer, const char* name);
    void commitStroke();

    NoToolWindows noWindows_;
    ToolWindowSink* windows = &noWindows_;
    // The cell the running stroke painted last, so fast moves join up.
    std::optional<model::CellCoord> lastStrokeCell_;
    // The cells the stroke, the flag painting or the stamp wrote so far.
    std::optional<model::CellEditStep> stroke_;
};

} // namespace brixa::view
