/*
 * Builds one tool per mode in the constructor and finds them by a linear search. The table owns
 * the tools and its rows do not change afterwards, so a returned reference stays valid as long as
 * the table lives.
 */
#include "view/tools/ToolTable.h"

#include "view/tools/DetailPaintTool.h"
#include "view/tools/EntityPlacementTool.h"
#include "view/tools/FlagPaintTool.h"
#include "view/tools/FloodFillTool.h"
#include "view/tools/PaintTool.h"
#include "view/tools/RubberStampTool.h"

#include <utility>

namespace brixa::view {

ToolTable::ToolTable() {
    const auto row = [this](ToolMode mode, std::unique_ptr<MapTool> tool) {
        rows_.push_back(Row{mode, std::move(tool)});
    };
    row(ToolMode::Paint, std::make_unique<PaintTool>());
    row(ToolMode::DetailPaint, std::make_unique<DetailPaintTool>());
    row(ToolMode::RubberStamp, std::make_unique<RubberStampTool>());
    row(ToolMode::FloodFill, std::make_unique<FloodFillTool>());
    row(ToolMode::FlagPaint, std::make_unique<FlagPaintTool>());
    row(ToolMode::EntityPlacement, std::make_unique<EntityPlacementTool>());
}

const MapTool& ToolTable::toolFor(ToolMode mode) const {
    for (const Row& row : rows_)
        if (row.mode == mode)
            return *row.tool;
    // The constructor adds Paint first, so an unknown mode gets the paint tool and front() has a
    // row to return.
    return *rows_.front().tool;
}

MapTool& ToolTable::toolFor(ToolMode mode) {
    // Without as_const this overload would call itself forever. Casting const away is allowed
    // because the tools were not created const.
    return const_cast<MapTool&>(std::as_const(*this).toolFor(mode));
}

} // namespace brixa::view
