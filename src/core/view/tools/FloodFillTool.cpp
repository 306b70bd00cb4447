#include "view/tools/FloodFillTool.h"

#include "view/EditingTools.h"

namespace brixa::view {

void FloodFillTool::press(EditingTools& tools, const PointerEvent& event) {
    model::CellCoord cell;
    if (tools.view.CellUnder(event.x, event.y, cell))
        tools.FloodFill(cell.x, cell.y);
}

} // namespace brixa::view
