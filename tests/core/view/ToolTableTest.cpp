#include "view/tools/ToolTable.h"

#include <gtest/gtest.h>

#include <set>

namespace brixa::view {
namespace {

// Each mode reaches a tool of its own, so a row copied without its tool
// changed shows here, and the modes that share the brush's stroke tell their
// undo steps apart.
TEST(ToolTable, EachModeHasItsOwnTool) {
    const ToolMode modes[] = {ToolMode::Paint,     ToolMode::DetailPaint, ToolMode::RubberStamp,
                              ToolMode::FloodFill, ToolMode::FlagPaint,   ToolMode::EntityPlacement};
    const ToolTable table;
    std::set<const MapTool*> tools;
    for (ToolMode mode : modes)
        EXPECT_TRUE(tools.insert(&table.toolFor(mode)).second) << int(mode);
    EXPECT_STREQ(table.toolFor(ToolMode::Paint).strokeName(), "Paint");
    EXPECT_STREQ(table.toolFor(ToolMode::DetailPaint).strokeName(), "Detail Paint");
    EXPECT_STREQ(table.toolFor(ToolMode::RubberStamp).strokeName(), "Stamp");
}

} // namespace
} // namespace brixa::view
