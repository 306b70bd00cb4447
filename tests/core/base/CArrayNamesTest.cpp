/*
 * Checks that the name comes from just before the first bracket, so later declarations are
 * ignored, and that a missing name or bracket gives an empty string.
 */
#include "base/CArrayNames.h"

#include <gtest/gtest.h>

namespace brixa::base {
namespace {

TEST(DeclaredArrayName, IsTheWordBeforeTheFirstBracket) {
    struct Case {
        const char* text;
        const char* name;
    };
    const Case cases[] = {
        {"const u16 bgMap[40]ALIGN4 = \r\n{\r\n", "bgMap"},
        {"u16 a[2]; u16 b[3];", "a"},
        {"[", ""},
        {"no bracket", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeclaredArrayName(c.text), c.name) << c.text;
}

} // namespace
} // namespace brixa::base
