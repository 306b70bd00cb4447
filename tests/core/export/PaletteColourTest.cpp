#include "export/PaletteColour.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

TEST(EncodePaletteColour, WithoutDeltasTheChannelsAreCutToFiveBits) {
    for (int red = 0; red < 256; red += 5)
        for (int green = 0; green < 256; green += 7)
            for (int blue = 0; blue < 256; blue += 3)
                ASSERT_EQ(encodePaletteColour(uint8_t(red), uint8_t(green), uint8_t(blue), 0, 0),
                          (blue >> 3) << 10 | (green >> 3) << 5 | (red >> 3))
                    << red << "," << green << "," << blue;
    EXPECT_EQ(encodePaletteColour(255, 255, 255, 0, 0), 0x7FFF);
}

// Each expected value follows the conversion step by step in single precision.
// Two worked through:
//  - black, luminance +10: L = 0 gives H = S = 0 and L% = trunc(float(0 + 0.01) x 100)
//    = trunc(1.0f) = 1; 1 + 10 = 11; l = 0.11, S% = 0 so every channel is
//    trunc(0.11 x 31) = 3: 0x0C63.
//  - pure red, luminance +10: max 1, min 0, L = 0.5, S = 1, h = 5 + bc = 6, so H = 360;
//    L% = 51 + 10 = 61; m2 = 1, m1 = 0.22; red's hue 1.333 wraps to 0.333 (2t < 1: m2,
//    31), green's is 1.0 (m1, 6), blue's 0.667 (just under 2/3: m1 plus a sliver, 6).
TEST(EncodePaletteColour, DeltasPassTheColourThroughHls) {
    struct Case {
        uint8_t red, green, blue;
        int saturation, luminance;
        uint16_t expected;
    } cases[] = {
        {0, 0, 0, 0, 10, 0x0C63}, // positive luminance lightens black
        {0, 0, 0, 0, 50, 0x3DEF},
        {7, 7, 7, 0, 10, 0x0C63}, // still black after the cut to 5 bits
        {8, 8, 8, 0, 1, 0x0421},
        {0, 0, 0, 20, 0, 0x0000},        // saturation alone leaves black black
        {255, 255, 255, 0, -10, 0x6F7B}, // L% 101 clamps to 100 first
        {248, 248, 248, 0, 1, 0x7FFF},
        {100, 100, 100, 50, 0, 0x18D2}, // a grey has hue 0: saturating it reddens it
        {255, 0, 0, 0, 10, 0x18DF},     // red is max, green min
        {255, 0, 0, -100, 0, 0x3DEF},   // no saturation left: a grey
        {255, 0, 0, 10, -20, 0x0013},
        {255, 200, 200, 0, -10, 0x4E7E}, // L above 0.5
        {128, 64, 32, 20, 10, 0x0937},   // red max, green not min
        {200, 100, 150, -50, 0, 0x4A52},
        {0, 255, 0, 0, -30, 0x01A0}, // green max, blue min
        {16, 200, 90, 0, 5, 0x3382}, // green max, blue not min
        {255, 255, 0, -30, 0, 0x175A},
        {0, 0, 255, 30, 0, 0x7C00},      // blue max, red min
        {90, 30, 200, -20, -20, 0x3066}, // blue max, red not min
        {64, 128, 255, 50, -25, 0x5D00},
        {255, 128, 0, 0, 100, 0x7FFF},
        {120, 80, 40, 0, 200, 0x7FFF}, // percentages clamp at 100 and 0
        {120, 80, 40, 0, -200, 0x0000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodePaletteColour(c.red, c.green, c.blue, c.saturation, c.luminance),
                  c.expected)
            << int(c.red) << "," << int(c.green) << "," << int(c.blue) << " deltas " << c.saturation
            << "," << c.luminance;
    }
}

} // namespace
} // namespace brixa::exporting
