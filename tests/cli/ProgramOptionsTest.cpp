// The options every user meets first: help, version, and what a mistyped
// command gets.

#include "CliRunner.h"

#include <gtest/gtest.h>

namespace brixa::cli {
namespace {

TEST(ProgramOptions, VersionPrintsTheProgramTitle) {
    testing::TempFolder folder;
    const testing::CliResult result = testing::runCli(folder, "--version");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "Brixa v0.99\n");
    EXPECT_EQ(result.err, "");
}

TEST(ProgramOptions, HelpListsTheCommandsOnStandardOutput) {
    testing::TempFolder folder;
    const testing::CliResult result = testing::runCli(folder, "--help");
    EXPECT_EQ(result.exitCode, 0);
    // rfind with position 0 looks only at the start of the text, so a result of 0 means that the
    // output begins with the usage line.
    EXPECT_EQ(result.out.rfind("usage: brixa-cli", 0), 0u) << result.out;
    for (const char* command : {"convert", "dump", "export-c", "--version"})
        EXPECT_NE(result.out.find(command), std::string::npos) << command;
    EXPECT_EQ(result.err, "");
}

TEST(ProgramOptions, UnknownOrMissingCommandGivesUsageAndExitCodeTwo) {
    struct Case {
        const char* arguments;
        const char* complaint; // empty: the usage alone
    };
    // --yes is a known option, so alone it leaves no command, just like empty arguments. An
    // unknown option in the first place is taken for the command's name and quoted in the
    // complaint.
    const Case cases[] = {
        {"frobnicate", "brixa-cli: unknown command 'frobnicate'\n"},
        {"--bogus map.brx", "brixa-cli: unknown command '--bogus'\n"},
        {"", ""},
        {"--yes", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        testing::TempFolder folder;
        const testing::CliResult result = testing::runCli(folder, c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        // An empty complaint matches at 0 whatever follows, so for the last two cases the search
        // for the usage line is the check that decides.
        EXPECT_EQ(result.err.rfind(c.complaint, 0), 0u) << result.err;
        EXPECT_NE(result.err.find("usage: brixa-cli"), std::string::npos);
    }
}

} // namespace
} // namespace brixa::cli
