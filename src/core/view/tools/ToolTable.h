#pragma once

#include "view/DisplayState.h"
#include "view/tools/MapTool.h"

namespace brixa::view {

// The tool behind each tool mode. A new tool is a class of its own in this
// folder and one row of the table in ToolTable.cpp.
const MapTool& ToolFor(ToolMode mode);

} // namespace brixa::view
