// Open Map given what is not a readable map: folders, files of other kinds,
// names that are not UTF-8 and headers that lie.

#include "app/MapFileCommands.h"
#include "app/RecentFiles.h"
#include "core/io/ImageBuilders.h"
#include "core/io/MapBytes.h"
#include "core/io/MapFileFixtures.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using testing::Bytes;
using testing::MapFileTest;
constexpr platform::MessageAnswer Ok = platform::MessageAnswer::Ok;
constexpr platform::MessageAnswer Yes = platform::MessageAnswer::Yes;

// Adds nothing to the shared fixture. It groups these tests under a suite name of their own, while
// the temporary folder, workspace(), project() and services() are inherited.
class MapLoadFaults : public MapFileTest {};

TEST_F(MapLoadFaults, FolderOrMissingFileIsNamedWithTheReason) {
    const std::string missing = folder.file("absent.brx");
    const std::string sub = folder.file("maps.brx");
    // The folder carries a map's extension, so a refusal has to come from what the path is and not
    // from how it is named.
    std::filesystem::create_directory(sub);
    const struct {
        std::string path;
        std::string text;
    } cases[] = {
        {sub, "File could not be opened for loading.\n\n<" + sub + "> is a folder, not a map file."},
        {missing, "File could not be opened for loading.\n\n<" + missing +
                      ">: No such file or directory."},
        {"/dev/null", "File could not be opened for loading.\n\n</dev/null> is not a regular file."},
    };
    for (const auto& c : cases) {
        // One fake services object serves the whole loop. Without the clear, the second case would
        // find two messages and the count below would fail.
        services().messages.clear();
        EXPECT_FALSE(LoadMap(workspace(), c.path));
        // This has to be an ASSERT, because the next line indexes the first message and must not
        // run on an empty list.
        ASSERT_EQ(services().messages.size(), 1u) << c.path;
        EXPECT_EQ(services().messages[0].text, c.text);
    }
    EXPECT_TRUE(RecentFiles(workspace().settings).entries().empty());
}

TEST_F(MapLoadFaults, OnlyMapsThatOpenedJoinTheRecentList) {
    testing::PcxFields pcx;
    pcx.data = std::vector<uint8_t>(64, 1);
    std::vector<uint8_t> noise(3000);
    // Repeatable noise without a random source. The cast keeps the low byte, so the run starts 13,
    // 110, 207, 48 (3 x 97 + 13 = 304, less 256). 97 is odd, so 256 bytes pass before the pattern
    // repeats.
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = uint8_t(i * 97 + 13);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<platform::MessageAnswer> answers;
    } cases[] = {
        {"page.pcx", testing::buildPcx(pcx), {Ok, Yes}},
        {"empty.brx", {}, {Ok}},
        {"noise.brx", noise, {Ok, Yes}},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file(c.name);
        testing::writeBytes(path, c.bytes);
        // A new workspace for each case keeps messages, queued answers and the recent list from
        // leaking into the next one.
        testing::TestWorkspace loader;
        // The questions are answered so that each file is read as far as it goes.
        for (platform::MessageAnswer answer : c.answers)
            loader.services.answerNext(answer);
        EXPECT_FALSE(LoadMap(loader.workspace, path)) << c.name;
        EXPECT_TRUE(RecentFiles(loader.workspace.settings).entries().empty()) << c.name;
    }

    // The positive half of the test: without a map that does get listed, the empty lists above
    // would also pass if nothing were ever recorded.
    testing::buildSampleMap(workspace());
    const std::string good = folder.file("good.brx");
    // SaveMap receives no path argument. The target is the project's own path, so it must be set
    // first.
    project().path = good;
    ASSERT_TRUE(SaveMap(workspace(), false));
    // Loading into a second workspace means the entry checked below comes from LoadMap and not
    // from the save above.
    testing::TestWorkspace other;
    ASSERT_TRUE(LoadMap(other.workspace, good));
    EXPECT_EQ(RecentFiles(other.workspace.settings).entries(), std::vector<std::string>{good});
}

TEST_F(MapLoadFaults, NameThatIsNotUtf8IsCarriedByteForByte) {
    testing::buildSampleMap(workspace());
    // The bytes 0xFF and 0xFE cannot occur anywhere in valid UTF-8, so any conversion on the way
    // would change or reject the name. The checks below compare the raw string in the project
    // path, the recent list and the window title.
    const std::string path = folder.file("map\xFF\xFE.brx");
    project().path = path;
    project().unoptimised = false;
    ASSERT_TRUE(SaveMap(workspace(), false));

    testing::TestWorkspace other;
    ASSERT_TRUE(LoadMap(other.workspace, path));
    EXPECT_EQ(other.workspace.project.path, path);
    EXPECT_EQ(RecentFiles(other.workspace.settings).entries(), std::vector<std::string>{path});
    EXPECT_EQ(other.services.windowTitles.back(), "Brixa v0.99 - " + path);
}

TEST_F(MapLoadFaults, HeaderCounterBeyondTheLimitIsNamedAsTheCause) {
    // A primary layer and its tileset, but no collision tileset, and a header
    // that claims 200 identifiers were handed out.
    Bytes file;
    testing::HeaderFields header;
    header.nextTilesetId = 200;
    testing::putHeader(file, 7, header, 1);
    testing::putLayer(file, 7, {.name = "Main", .width = 2, .height = 1},
                      testing::numberedCells(2, 2));
    file.i32(1);
    // Identifier 2 is the one looked up in the registry at the end of the test. It lies far below
    // the 200 that the header claims.
    testing::TilesetFields tileset{.id = 2};
    testing::putTileset(file, tileset.fill(), 2);
    const std::string path = folder.file("counter.brx");
    testing::writeBytes(path, file.data);

    // The load succeeds although it reports a problem: a bad counter costs a message, not the map.
    ASSERT_TRUE(LoadMap(workspace(), path));
    ASSERT_EQ(services().messages.size(), 1u);
    const std::string& text = services().messages[0].text;
    EXPECT_EQ(services().messages[0].caption, "Brixa v0.99 - Tile Load Error");
    // One message must name both the counter and the collision tileset. The text is searched in
    // parts so that the wording around them can change, and it is printed when a part is not
    // found.
    EXPECT_NE(text.find("header says 200 tileset identifiers"), std::string::npos) << text;
    EXPECT_NE(text.find("collision tileset (collisionTiles.bmp"), std::string::npos) << text;
    // The rest of the map is there.
    ASSERT_EQ(project().layerCount(), 1);
    EXPECT_EQ(project().firstLayer->cells[1].tile, 4);
    EXPECT_NE(workspace().registry.find(2), nullptr);
}

} // namespace
} // namespace brixa::app
