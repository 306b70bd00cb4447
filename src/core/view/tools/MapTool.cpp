/*
 * Gives tools a default for being chosen, which hides both tool windows and drops the entity
 * selection.
 */
#include "view/tools/MapTool.h"

#include "view/EditingTools.h"

namespace brixa::view {

void MapTool::activate(EditingTools& tools) {
    ToolWindowSink& windows = tools.toolWindows();
    windows.ShowFlagsWindow(false);
    tools.deselectEntity();
    windows.ShowEntitiesWindow(false);
}

} // namespace brixa::view
