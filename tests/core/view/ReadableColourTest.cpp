/*
 * Checks that ReadableTextColour gives a text colour with a contrast of at least 4.5 on each
 * tested background, and that the answer leans to blue where it can. ContrastRatio is pinned at
 * both ends of its scale first, because the later contrast checks measure with it. The tests share
 * no state, so their order does not matter.
 */
#include "view/ReadableColour.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

TEST(ReadableColour, ContrastRatioSpansOneToTwentyOne) {
    const Colour black{0, 0, 0, 1};
    const Colour white{1, 1, 1, 1};
    EXPECT_NEAR(ContrastRatio(black, white), 21.0, 1e-9);
    // Swapping the arguments must not change the ratio: the lighter colour goes on top either way,
    // (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(ContrastRatio(white, black), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(white, white), 1.0, 1e-9);
    // The old hint: the blue (0, 51, 255) on black.
    EXPECT_NEAR(ContrastRatio(Colour{0.0f, 0.2f, 1.0f, 1}, black), 2.92, 0.01);
}

TEST(ReadableColour, TextIsReadableOnEveryBackground) {
    struct Case {
        const char* name;
        Colour background;
    };
    const Case cases[] = {
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"mid grey", {0.5f, 0.5f, 0.5f, 1}},
        {"dark grey", {0.25f, 0.25f, 0.25f, 1}},
        {"the hint's own blue", {0.0f, 0.2f, 1.0f, 1}},
        {"pure red", {1, 0, 0, 1}},
        {"pure green", {0, 1, 0, 1}},
        {"dark navy", {0.0f, 0.0f, 0.3f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const Colour text = ReadableTextColour(c.background);
        EXPECT_GE(ContrastRatio(text, c.background), 4.5) << c.name;
        EXPECT_EQ(text.alpha, 1.0f) << c.name;
    }
    // Every grey level and a sweep of hues, not only the named ones.
    for (int i = 0; i <= 255; i += 5) {
        // Steps of 5 land exactly on 255, so v takes 52 values and includes both 0 and 1.
        const float v = float(i) / 255.0f;
        for (const Colour background : {Colour{v, v, v, 1}, Colour{v, 1 - v, 0.5f, 1},
                                        Colour{1 - v, 0.2f, v, 1}})
            EXPECT_GE(ContrastRatio(ReadableTextColour(background), background), 4.5) << i;
    }
}

TEST(ReadableColour, TheHintStaysBlueWhereABlueIsReadable) {
    const Colour onBlack = ReadableTextColour(Colour{0, 0, 0, 1});
    EXPECT_GT(onBlack.blue, onBlack.red);
    EXPECT_GT(onBlack.blue, onBlack.green);
    const Colour onWhite = ReadableTextColour(Colour{1, 1, 1, 1});
    // Exact equality: this blue has about 21 / 2.92 = 7.2 on white, so it needs no adjustment.
    EXPECT_EQ(onWhite, (Colour{0.0f, 0.2f, 1.0f, 1.0f}));
}

} // namespace
} // namespace brixa::view
