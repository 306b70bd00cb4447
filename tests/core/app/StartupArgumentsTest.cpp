/*
 * Checks, from a table of argument lists, how the command line becomes the one map path to open.
 */
#include "app/StartupArguments.h"

#include <gtest/gtest.h>

namespace brixa::app {
namespace {

TEST(StartupArguments, MapPathIsEveryArgumentAsOnePathWithoutQuotes) {
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    // Arguments are joined with one space and every quote is dropped: `"/maps/my` and `level.brx"`
    // give `/maps/my level.brx`. No arguments give an empty path.
    const Case cases[] = {
        {{}, ""},
        {{"/maps/level1.brx"}, "/maps/level1.brx"},
        {{"\"/maps/my level.brx\""}, "/maps/my level.brx"},
        {{"\"/maps/my", "level.brx\""}, "/maps/my level.brx"},
        {{"/maps/a.brx", "/maps/b.brx"}, "/maps/a.brx /maps/b.brx"},
        {{"\"\""}, ""},
        {{"/ma\"ps/x.brx"}, "/maps/x.brx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapPathFromArguments(c.arguments), c.expected);
}

} // namespace
} // namespace brixa::app
