/*
 * Checks which cell offsets a detail brush covers and how its size steps behave at their limits.
 * The shape test draws the answers of Passes as a small picture for each shape, while the step
 * test follows the extents and the ellipse factors, which are separate values and do not move
 * together in every step.
 */
#include "view/DetailShapes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::view {
namespace {

// The cells of offsets -3..3 that pass, as rows of '#' and '.'.
std::vector<std::string> patch(const DetailPaintSettings& settings) {
    // Seven rows of seven offsets, with offset 0, 0 in the middle at row 3, column 3.
    std::vector<std::string> rows;
    for (int dy = -3; dy <= 3; ++dy) {
        std::string row;
        for (int dx = -3; dx <= 3; ++dx)
            row += settings.Passes(dx, dy) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(DetailShapes, EachShapeCutsItsPatch) {
    DetailPaintSettings settings;
    // The extents are exclusive: width 2 passes dx -1 to 1 and height 3 passes dy -2 to 2, so the
    // rectangle is 3 by 5 cells.
    settings.detailWidth = 2;
    settings.detailHeight = 3;
    struct Case {
        DetailShape shape;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {DetailShape::ShapeRectangle,
         {".......", "..###..", "..###..", "..###..", "..###..", "..###..", "......."}},
        // dy^2 / 2 + dx^2 / 2 < 1: the centre and its four neighbours.
        {DetailShape::ShapeEllipse,
         {".......", ".......", "...#...", "..###..", "...#...", ".......", "......."}},
        // |dx + dy| <= 2 and dx^2 + dy^2 < 8.
        {DetailShape::ShapeSlash,
         {".......", "...##..", "..####.", ".#####.", ".####..", "..##...", "......."}},
        {DetailShape::ShapeBackslash,
         {".......", "..##...", ".####..", ".#####.", "..####.", "...##..", "......."}},
    };
    for (const Case& c : cases) {
        settings.detailShape = c.shape;
        EXPECT_EQ(patch(settings), c.expected) << int(c.shape);
    }
}

TEST(DetailShapes, GrowAndShrinkStopAtTheirLimits) {
    DetailPaintSettings settings;
    // 11 is the largest width. A refused step must leave the ellipse factor alone too.
    settings.detailWidth = 11;
    EXPECT_FALSE(settings.GrowWidth());
    EXPECT_EQ(settings.detailWidth, 11);
    EXPECT_EQ(settings.ellipseWidthFactor, 2.0f);

    // A single step also changes the factor of its own axis: growing takes it from 2 to 4,
    // shrinking from 2 to 1.
    EXPECT_TRUE(settings.GrowHeight());
    EXPECT_EQ(settings.detailHeight, 4);
    EXPECT_EQ(settings.ellipseHeightFactor, 4.0f);
    EXPECT_TRUE(settings.ShrinkWidth());
    EXPECT_EQ(settings.ellipseWidthFactor, 1.0f);

    // Uniform steps move the extents only; shrinking goes down to 0.
    DetailPaintSettings small;
    // Single steps stop at 1, while the uniform step still goes from 1 to 0.
    small.detailWidth = 1;
    small.detailHeight = 1;
    EXPECT_FALSE(small.ShrinkWidth());
    EXPECT_FALSE(small.ShrinkHeight());
    EXPECT_TRUE(small.ShrinkUniform());
    EXPECT_FALSE(small.ShrinkUniform());
    EXPECT_EQ(small.detailWidth, 0);
    EXPECT_EQ(small.detailHeight, 0);
    EXPECT_TRUE(small.GrowUniform());
    EXPECT_EQ(small.detailWidth, 1);
    EXPECT_EQ(small.ellipseWidthFactor, 2.0f);
    EXPECT_EQ(small.ellipseHeightFactor, 2.0f);
}

} // namespace
} // namespace brixa::view
