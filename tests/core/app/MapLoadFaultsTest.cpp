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

// Adds nothing to the shared fixture, so a test's workspace holds no layers until the test builds
// or loads some.
class MapLoadFaults : public MapFileTest {};

TEST_F(MapLoadFaults, FolderOrMissingFileIsNamedWithTheReason) {
    const std::string missing = folder.file("absent.brx");
    const std::string sub = folder.file("maps.brx");
    // The folder has a map's extension, so the refusal must rest on what the path is and not on
    // how it is spelled.
    std::filesystem::create_directory(sub);
    // The third path, /dev/null, can be opened and reads as empty, yet it must be refused as no
    // regular file before its content is judged.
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
        services().messages.clear();
        EXPECT_FALSE(LoadMap(workspace(), c.path));
        ASSERT_EQ(services().messages.size(), 1u) << c.path;
        EXPECT_EQ(services().messages[0].text, c.text);
    }
    // Checked once after all three attempts, so a path added by any one of them would show here.
    EXPECT_TRUE(RecentFiles(workspace().settings).entries().empty());
}

// Each refused file gets a fresh workspace, whose recent list starts empty. The good map at the
// end shows that the list does fill when a load succeeds.
TEST_F(MapLoadFaults, OnlyMapsThatOpenedJoinTheRecentList) {
    testing::PcxFields pcx;
    pcx.data = std::vector<uint8_t>(64, 1);
    // Fixed arithmetic gives the same bytes on each run: 13, 110, 207, then 304, which wraps to
    // 48. They do not begin like a map's first line.
    std::vector<uint8_t> noise(3000);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = uint8_t(i * 97 + 13);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        // Replies queued for the questions LoadMap asks. An empty list means that the file should
        // be refused without one.
        std::vector<platform::MessageAnswer> answers;
    } cases[] = {
        // Files that are no map at all are refused without a question.
        {"page.pcx", testing::buildPcx(pcx), {}},
        {"empty.brx", {}, {}},
        {"noise.brx", noise, {}},
        // A header of the oldest maps, cut short: asked about, then refused.
        {"short.brx", std::vector<uint8_t>(145, 0), {Ok}},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file(c.name);
        testing::writeBytes(path, c.bytes);
        // Made inside the loop so that neither recent entries nor unused answers pass from one
        // case to the next.
        testing::TestWorkspace loader;
        // The questions are answered so that each file is read as far as it goes.
        for (platform::MessageAnswer answer : c.answers)
            loader.services.answerNext(answer);
        EXPECT_FALSE(LoadMap(loader.workspace, path)) << c.name;
        EXPECT_TRUE(RecentFiles(loader.workspace.settings).entries().empty()) << c.name;
    }

    testing::buildSampleMap(workspace());
    const std::string good = folder.file("good.brx");
    project().path = good;
    ASSERT_TRUE(SaveMap(workspace(), false));
    // SaveMap has already put the path on the fixture's recent list. Loading into another
    // workspace shows that LoadMap adds it by itself.
    testing::TestWorkspace other;
    ASSERT_TRUE(LoadMap(other.workspace, good));
    EXPECT_EQ(RecentFiles(other.workspace.settings).entries(), std::vector<std::string>{good});
}

// Each file must produce a single message with just an Ok button and a reason that fits its
// content. The reason is found from the bytes, which is why the cases range from images and plain
// text to an empty file.
TEST_F(MapLoadFaults, FilesThatAreNoMapAreNamedWithoutTheOldFormatQuestion) {
    testing::PcxFields pcx;
    pcx.data = std::vector<uint8_t>(64, 1);
    std::vector<uint8_t> noise(3000);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = uint8_t(i * 97 + 13);
    // The eight-byte PNG signature, followed by the length 13 of the first chunk. That is enough
    // to recognise the format, although no image follows.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    // The padding brings the file to 409 bytes, so it is refused for its version and not for being
    // too short.
    const std::string later = "Brixa_v9\n" + std::string(400, '\0');
    std::string text;
    // The line is repeated to give 228 bytes, which keeps this case apart from tiny.brx, refused
    // for its length.
    for (int line = 0; line < 4; ++line)
        text += "These are the notes for level one, not the level itself.\n";
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string reason;
    } cases[] = {
        {"page.pcx", testing::buildPcx(pcx), "it is a PCX image"},
        {"page.png", png, "it is a PNG image"},
        {"empty.brx", {}, "the file is empty"},
        {"tiny.brx", {1, 2, 3}, "it is 3 bytes long, shorter than the header of any map"},
        {"noise.brx", noise,
         "it starts neither with a map's first line (\"Brixa_v7\") nor with the header of the "
         "oldest maps"},
        {"notes.brx", {text.begin(), text.end()},
         "it starts neither with a map's first line (\"Brixa_v7\") nor with the header of the "
         "oldest maps"},
        {"later.brx", {later.begin(), later.end()},
         "its first line names no map version this program reads (versions 2 to 8 begin with "
         "\"Brixa_v2\" to \"Brixa_v8\" and a line feed)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        testing::writeBytes(path, c.bytes);
        services().messages.clear();
        EXPECT_FALSE(LoadMap(workspace(), path));
        ASSERT_EQ(services().messages.size(), 1u);
        EXPECT_EQ(services().messages[0].buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(services().messages[0].text,
                  "The file <" + path + "> is not a map: " + c.reason + ".");
    }
}

// The header promises one layer and the file ends right after it. The first message is the old
// format question, answered with Ok, and the second reports the damage, so exactly two are
// expected.
TEST_F(MapLoadFaults, DamageFoundAfterTheQuestionNamesTheFile) {
    Bytes file;
    testing::putHeader(file, 1, {}, 1);
    const std::string path = folder.file("old.brx");
    testing::writeBytes(path, file.data);
    services().answerNext(Ok);
    EXPECT_FALSE(LoadMap(workspace(), path));
    ASSERT_EQ(services().messages.size(), 2u);
    EXPECT_EQ(services().messages[1].text,
              "The file <" + path +
                  "> cannot be read: the file says it holds 1 layers, but only 0 bytes are left "
                  "for them. The file may be damaged or cut short.\n\nNo part of it was "
                  "loaded.");
}

TEST_F(MapLoadFaults, NameThatIsNotUtf8IsCarriedByteForByte) {
    testing::buildSampleMap(workspace());
    // The bytes FF and FE never occur in valid UTF-8, so any conversion of the path would alter or
    // reject it. The dot after them matters: a hex digit there would be read as part of the
    // escape.
    const std::string path = folder.file("map\xFF\xFE.brx");
    project().path = path;
    // Un-optimised mode adds a suffix to the window title, which the exact comparison at the end
    // would not match.
    project().unoptimised = false;
    ASSERT_TRUE(SaveMap(workspace(), false));

    // The second workspace starts without this path, so the path, list entry and title checked
    // below all come from LoadMap.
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
    // The claimed count is far above what the file holds, since a single tileset follows.
    header.nextTilesetId = 200;
    testing::putHeader(file, 7, header, 1);
    testing::putLayer(file, 7, {.name = "Main", .width = 2, .height = 1},
                      testing::numberedCells(2, 2));
    // The 1 matches the one tileset written after it, and the reader takes the parts in this
    // order.
    file.i32(1);
    testing::TilesetFields tileset{.id = 2};
    testing::putTileset(file, tileset.fill(), 2);
    const std::string path = folder.file("counter.brx");
    testing::writeBytes(path, file.data);

    // The load succeeds although a message appears: the bad counter costs the collision tileset
    // but not the map.
    ASSERT_TRUE(LoadMap(workspace(), path));
    ASSERT_EQ(services().messages.size(), 1u);
    const std::string& text = services().messages[0].text;
    EXPECT_EQ(services().messages[0].caption, "Brixa v0.99 - Tile Load Error");
    // The text must name both the counter as the cause and the tileset that is missing as the
    // effect. Searching for parts leaves the rest of the wording free.
    EXPECT_NE(text.find("header says 200 tileset identifiers"), std::string::npos) << text;
    EXPECT_NE(text.find("collision tileset (collisionTiles.bmp"), std::string::npos) << text;
    // The rest of the map is there.
    ASSERT_EQ(project().layerCount(), 1);
    EXPECT_EQ(project().firstLayer->cells[1].tile, 4);
    EXPECT_NE(workspace().registry.find(2), nullptr);
}

} // namespace
} // namespace brixa::app
