#include "view/tools/ToolTable.h"

#include "view/tools/DetailPaintTool.h"
#include "view/tools/EntityPlacementTool.h"
#include "view/tools/FlagPaintTool.h"
#include "view/tools/FloodFillTool.h"
#include "view/tools/PaintTool.h"
#include "view/tools/RubberStampTool.h"

namespace brixa::view {

namespace {

struct ToolRow {
    ToolMode mode;
    const MapTool& tool;
};

const PaintTool paintTool;
const DetailPaintTool detailPaintTool;
const RubberStampTool rubberStampTool;
const FloodFillTool floodFillTool;
const FlagPaintTool flagPaintTool;
const EntityPlacementTool entityPlacementTool;

// The first row also stands for a mode the table does not know.
const ToolRow kToolTable[] = {
    {ToolMode::Paint, paintTool},
    {ToolMode::DetailPaint, detailPaintTool},
    {ToolMode::RubberStamp, rubberStampTool},
    {ToolMode::FloodFill, floodFillTool},
    {ToolMode::FlagPaint, flagPaintTool},
    {ToolMode::EntityPlacement, entityPlacementTool},
};

} // namespace

const MapTool& ToolFor(ToolMode mode) {
    for (const ToolRow& row : kToolTable)
        if (row.mode == mode)
            return row.tool;
    return kToolTable[0].tool;
}

} // namespace brixa::view
