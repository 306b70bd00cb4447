/*
 * Builds the map page's draw list straight from a project and a page state, without a view, and
 * checks its operations. Without layers the list is a clear, some state setting and a hint text; a
 * single layer is enough to make the hint go.
 */
#include "view/MapPageDrawList.h"

#include "fakes/TestWorkspace.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

TEST(MapPageDrawList, EmptyProjectShowsOnlyTheNewMapHint) {
    model::MapProject project;
    MapPageState state{800, 600, Colour{0.25f, 0.25f, 0.25f, 0.0f}};

    const DrawList list = BuildMapPageDrawList(project, state);

    const std::vector<DrawOp> expected{
        ClearOp{Colour{0.25f, 0.25f, 0.25f, 0.0f}},
        BindTextureOp{kNoTexture},
        SetBlendOp{BlendMode::Replace},
        TextOp{Colour{0.0f, 0.2f, 1.0f, 1.0f}, 20, 30,
               "Use the New Map Wizard (Ctrl+N) to create a workspace."},
    };
    // Compares the whole list, so an extra operation or a changed order fails too.
    EXPECT_EQ(list.ops, expected);
}

TEST(MapPageDrawList, ProjectWithLayersHasNoHint) {
    testing::TestWorkspace t;
    ASSERT_NE(model::CreateLayer(t.workspace, "main", 30, 20, 1.0f, 1.0f, model::LayerKind::Primary,
                                 false),
              nullptr);
    const DrawList list = BuildMapPageDrawList(t.workspace.project, MapPageState{800, 600});
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(list.ops.empty());
    EXPECT_EQ(list.ops.front(), (DrawOp{ClearOp{Colour{0, 0, 0, 0}}}));
    for (const DrawOp& op : list.ops)
        EXPECT_FALSE(std::holds_alternative<TextOp>(op));
}

} // namespace
} // namespace brixa::view
