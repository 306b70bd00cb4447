/*
 * Checks how array names are read from C source text: one function lists them all, the other gives
 * the first.
 */
#include "base/CArrayNames.h"

#include <gtest/gtest.h>

namespace brixa::base {
namespace {

using Names = std::vector<std::string>;

TEST(ScanArrayNames, ListsTheWordBeforeEachBracketOnce) {
    struct Case {
        const char* text;
        Names names;
    };
    // Repeats are dropped with case counted: Tiles and tiles both stay, while the second first is
    // left out. Blanks and line breaks may stand before the bracket.
    const Case cases[] = {
        {"const u16 bgMap[1024] = {0};", {"bgMap"}},
        {"int x [ 4 ];", {"x"}},
        {"char list[]", {"list"}},
        {"first[2]; u8 Tiles[3]; u8 tiles[3]; u8 first [9];", {"first", "Tiles"}},
        {"no arrays here", {}},
        {"[4] leading bracket", {}},
        {"\tpal\r\n[16]", {"pal"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanArrayNames(c.text), c.names) << c.text;
}

TEST(DeclaredArrayName, IsTheWordBeforeTheFirstBracket) {
    struct Case {
        const char* text;
        const char* name;
    };
    // Later arrays are ignored, and text without a name before a bracket gives an empty string.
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
