/*
 * Tests the check that a layer name can serve as a C identifier, and the conversion that replaces
 * blanks in typed text.
 */
#include "layers/LayerNames.h"

#include <gtest/gtest.h>

namespace brixa::layers {
namespace {

TEST(IsValidCName, AcceptsEmptyNamesAndCIdentifiersOnly) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Blanks at the ends are ignored and an empty name passes, but a blank inside the name is
    // refused.
    const Case cases[] = {
        {"", true},           {"   ", true},
        {"BG_Layer", true},   {"_x1", true},
        {"  padded  ", true}, {"a", true},
        {"1st", false},       {"my-layer", false},
        {"my layer", false},  {"caf\xc3\xa9", false},
        {"a.b", false},       {"$x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidCName(c.text), c.valid) << '"' << c.text << '"';
}

TEST(LayerNameFromInput, TurnsEveryBlankIntoAnUnderscore) {
    EXPECT_EQ(LayerNameFromInput("my layer"), "my_layer");
    EXPECT_EQ(LayerNameFromInput(" two  gaps "), "_two__gaps_");
    EXPECT_TRUE(IsValidCName(LayerNameFromInput("my layer")));
}

} // namespace
} // namespace brixa::layers
