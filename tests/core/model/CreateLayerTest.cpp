#include "fakes/TestWorkspace.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::model {
namespace {

TEST(CreateLayer, DerivesSizeFromPrimaryLayerAndParallax) {
    testing::TestWorkspace t;
    ASSERT_NE(CreateLayer(t.workspace, "main", 64, 40, 1.0f, 1.0f, LayerKind::Primary, false),
              nullptr);
    MapLayer* back = CreateLayer(t.workspace, "back", 0, 0, 0.5f, 0.5f, LayerKind::Secondary,
                                 false);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 47);
    EXPECT_EQ(back->height, 30);
    EXPECT_EQ(t.workspace.project.firstLayer, back);
}

} // namespace
} // namespace brixa::model
