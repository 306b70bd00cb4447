#include "model/Parallax.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace brixa::model {
namespace {

TEST(ParallaxFixedTest, SixteenDotSixteenTruncated) {
    const std::vector<std::pair<float, int32_t>> cases = {
        {0.5f, 32768},       {1.0f, 65536},      {0.0f, 0},       {-0.25f, -16384},
        {0.00001f, 0},       {-0.00001f, 0},     {2.75f, 180224}, {1e12f, INT32_MAX},
        {-1e12f, INT32_MIN}, {std::nanf(""), 0},
    };
    for (const auto& [factor, fixed] : cases)
        EXPECT_EQ(ParallaxFixed(factor), fixed) << factor;
}

// The console's sums: a fraction of a pixel is dropped, toward minus
// infinity, and a factor that is not a sum of powers of two moves by its
// truncated fixed-point value, not by the float's.
TEST(ParallaxOffsetTest, RoundsTheFixedPointProductDown) {
    struct Case {
        int32_t scroll;
        float factor;
        int32_t offset;
    };
    const Case cases[] = {
        {37, 0.5f, 18},
        {21, 0.5f, 10},
        {37, 0.25f, 9},
        {21, 0.25f, 5},
        {40, 0.5f, 20},
        {37, 1.0f, 37},
        {0, 0.3f, 0},
        {-37, 0.5f, -19},
        {-1, 0.25f, -1},
        {37, 0.0f, 0},
        {100, 1.5f, 150},
        {99, 1.5f, 148},
        // 0.3f x 65536 is 19660.8, held as 19660: 10 x 19660 / 65536 = 2.9999...
        {10, 0.3f, 2},
        {3333, 0.3f, 999},
        {1 << 20, 2.0f, 1 << 21},
        {INT32_MAX, 2.0f, INT32_MAX},
        {INT32_MIN, 2.0f, INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParallaxOffset(c.scroll, c.factor), c.offset) << c.scroll << " x " << c.factor;
}

} // namespace
} // namespace brixa::model
