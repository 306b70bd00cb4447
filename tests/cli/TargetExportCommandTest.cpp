// brixa-cli export --target as a build calls it: messages on standard error
// only, a make dependency file, unchanged files left alone, the template
// targets byte for byte the export-c and export-raw files, and clear exits
// for bad arguments.

#include "CliRunner.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::cli {
namespace {

using testing::CliResult;
using testing::quoted;
using testing::readBytes;
namespace fs = std::filesystem;

const std::string kDemoFolder = std::string(BRIXA_TEST_DATA) + "/../../examples/demo";

class TargetExportCommandTest : public ::testing::Test {
protected:
    testing::TempFolder folder;

    // The demo map and its pages, copied so that their paths are the test's.
    TargetExportCommandTest() {
        // copy_file throws when a source is missing, and GoogleTest reports that as a failure
        // before the test body runs. The originals are read and not changed.
        for (const char* name : {"demo.brx", "background.bmp", "terrain.bmp", "terrain.cll"})
            fs::copy_file(kDemoFolder + "/" + name, folder.file(name));
    }

    CliResult run(const std::string& arguments) { return testing::runCli(folder, arguments); }
    std::string map() const { return folder.file("demo.brx"); }
    // The fixture does not create the folder "out", so its existence shows that a command wrote
    // something.
    std::string out(const std::string& name) const { return folder.file("out/" + name); }
};

TEST_F(TargetExportCommandTest, WritesTheFilesAndADependencyFileAndPrintsOnlyOnStandardError) {
    const CliResult result =
        run("export --target grit " + quoted(map()) + " " + quoted(folder.file("out")) +
            " --depfile " + quoted(out("demo.d")));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(out("demo.s")), std::string::npos) << result.err;
    const std::vector<uint8_t> bytes = readBytes(out("demo.d"));
    // The expected file is one rule from both outputs to the map and its two pages, then an empty
    // rule for each of those inputs. With the empty rules make does not stop when a page has been
    // renamed or deleted.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              out("demo.s") + " \\\n " + out("demo.h") + ": \\\n " + map() + " \\\n " +
                  folder.file("background.bmp") + " \\\n " + folder.file("terrain.bmp") + "\n\n" +
                  map() + ":\n\n" + folder.file("background.bmp") + ":\n\n" +
                  folder.file("terrain.bmp") + ":\n");
}

TEST_F(TargetExportCommandTest, ASecondRunOfAnUnchangedMapKeepsEveryTimeStamp) {
    const std::string command = "export --target butano " + quoted(map()) + " " +
                                quoted(folder.file("out")) + " --depfile " + quoted(out("d.d"));
    ASSERT_EQ(run(command).exitCode, 0);
    // Three hours back is far beyond the granularity of a file clock, so a file written again
    // would show a different time.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(3);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.file("out")))
        if (entry.is_regular_file()) {
            fs::last_write_time(entry.path(), old);
            files.push_back(entry.path());
        }
    // Guards the loop below against a list that is empty or too short. The dependency file d.d
    // lies in the same folder, so it must keep its time too.
    ASSERT_GE(files.size(), 3u);
    const CliResult again = run(command);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.err.find("already held these bytes"), std::string::npos) << again.err;
    for (const fs::path& file : files)
        EXPECT_EQ(fs::last_write_time(file), old) << file;
}

TEST_F(TargetExportCommandTest, TheTemplateTargetsWriteWhatExportCAndExportRawWrite) {
    for (const char* kind : {"c", "raw"}) {
        SCOPED_TRACE(kind);
        const std::string mine = folder.file(std::string("target-") + kind);
        const std::string theirs = folder.file(std::string("command-") + kind);
        ASSERT_EQ(
            run(std::string("export --target ") + kind + " " + quoted(map()) + " " + quoted(mine))
                .exitCode,
            0);
        // The kind names both the target and the command, export-c or export-raw.
        ASSERT_EQ(run(std::string("export-") + kind + " " + quoted(map()) + " " + quoted(theirs) +
                      " --default-definition")
                      .exitCode,
                  0);
        std::size_t compared = 0;
        // The list comes from the command's folder, so an extra file from the target goes
        // unnoticed; the count below keeps an empty folder from passing.
        for (const auto& entry : fs::directory_iterator(theirs)) {
            EXPECT_EQ(readBytes(mine + "/" + entry.path().filename().string()),
                      readBytes(entry.path().string()))
                << entry.path();
            ++compared;
        }
        EXPECT_GE(compared, 4u);
    }
}

TEST_F(TargetExportCommandTest, BadArgumentsAreToldAndWriteNothing) {
    struct Case {
        const char* arguments; // after "export", before MAP OUTDIR
        int exitCode;
        const char* told;
    };
    // Exit 1 is for a well-formed command whose value is refused, exit 2 for a malformed one;
    // `told` need only be part of the message.
    const Case cases[] = {
        {"--target tonc", 1, "no export target 'tonc'"},
        {"--target grit --format obj", 1, "one of: s c bin"},
        {"--target agb --layout flat", 1, "has no option layout"},
        {"--target grit --name ...", 1, "cannot become a name"},
        {"", 2, "usage: brixa-cli export"},
        {"--target grit --format", 2, "needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string arguments = c.arguments;
        // The missing value shows only when --format is the last word: in the usual order the
        // map's path would be taken as the format. This case therefore becomes "export MAP OUTDIR
        // --target grit --format".
        const bool trailing = arguments.ends_with("--format");
        const CliResult result =
            run("export " +
                (trailing ? quoted(map()) + " " + quoted(folder.file("out")) + " " + arguments
                          : arguments + " " + quoted(map()) + " " + quoted(folder.file("out"))));
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.told), std::string::npos) << result.err;
        // The cases share one folder, so a command that created "out" would make the later cases
        // fail too.
        EXPECT_FALSE(fs::exists(folder.file("out")));
    }
}

} // namespace
} // namespace brixa::cli
