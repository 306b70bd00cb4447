/*
 * Starts a flood fill at the cell under the press, and changes nothing when there is no cell, no
 * brush or a brush that does not fit the active layer.
 */
#include "view/tools/FloodFillTool.h"

#include "view/EditingTools.h"
#include "view/FloodFill.h"

namespace brixa::view {

// The region takes the brush's first tile, with the brush flips of the moment.
void FloodFillTool::press(EditingTools& tools, const PointerEvent& event) {
    MapView& view = tools.view;
    model::CellCoord cell;
    if (!view.CellUnder(event.x, event.y, cell))
        return;
    const model::Brush* brush = view.CurrentBrush();
    if (!brush || !tools.brushFitsActiveLayer(*brush))
        return;
    // Reading index 0 needs a brush with at least one cell. The flips come from the view's input
    // state, not from that cell.
    const FillTile replacement{uint8_t(brush->cellTileset[0]), uint16_t(brush->cellTile[0]),
                               uint8_t(brush->cellPalette[0]), view.input.brushFlipH,
                               view.input.brushFlipV};
    FloodFill(view.workspace, *view.workspace.project.activeLayer, cell.x, cell.y, replacement);
    view.requestRepaint();
}

} // namespace brixa::view
