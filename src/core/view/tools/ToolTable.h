#pragma once

#include "view/DisplayState.h"
#include "view/tools/MapTool.h"

#include <memory>
#include <vector>

namespace brixa::view {

// The tool behind each tool mode, one instance of each per view, so a tool
// may keep state between events. A new tool is a class of its own in this
// folder and one row of the table in ToolTable.cpp.
class ToolTable {
public:
    ToolTable();
    ToolTable(const ToolTable&) = delete;
    ToolTable& operator=(const ToolTable&) = delete;

    // The first row also stands for a mode the table does not know.
    MapTool& toolFor(ToolMode mode);
    const MapTool& toolFor(ToolMode mode) const;

private:
    struct Row {
        ToolMode mode;
        std::unique_ptr<MapTool> tool;
    };
    std::vector<Row> rows_;
};

} // namespace brixa::view
