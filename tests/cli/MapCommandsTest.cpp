// brixa-cli dump and convert.

#include "cli/CliRunner.h"
#include "core/io/MapBytes.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace brixa::cli {
namespace {

using testing::Bytes;
using testing::CliResult;
using testing::LayerFields;
using testing::TilesetFields;

// A file that cannot be opened gives an empty string, so a missing golden file shows up as a
// failed comparison.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty: an empty string is found at every position, and the text would
// grow without end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The text without the lines that hold `key`.
std::string withoutLinesOf(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::string line;
    std::string out;
    // getline drops the line end and the loop puts one back, so a last line without one gains it.
    // Both sides of a comparison have to pass through here.
    while (std::getline(in, line))
        if (line.find(key) == std::string::npos)
            out += line + "\n";
    return out;
}

class MapCommandsTest : public ::testing::Test {
protected:
    testing::TempFolder folder;

    CliResult run(const std::string& arguments) { return testing::runCli(folder, arguments); }

    std::string write(const std::string& name, const Bytes& bytes) {
        const std::string path = folder.file(name);
        testing::writeBytes(path, bytes.data);
        return path;
    }

    // Version 7: entities, collision, main (4 x 2), back; a collision tileset
    // and a tileset with a collision set.
    Bytes sampleV7() const {
        Bytes file;
        testing::HeaderFields header;
        header.unoptimised = 1;
        header.nextTilesetId = 3;
        // The last argument counts the layer records and has to match the four putRecord calls
        // below; nextTilesetId is one above the highest id used, 2. The order is fixed: header,
        // records each followed by their contents, tileset count, tilesets.
        testing::putHeader(file, 7, header, 4);
        testing::putRecord(file, {.kind = 3, .name = "Entities", .width = 4, .height = 2}, true);
        Bytes slots;
        // One used entity slot of 48 bytes: 1 + 1 + 2 + 1 + 3 + 4 + 4 = 16, then 32 zeros. With
        // the 31 empty slots the block is 32 x 48 = 1536 bytes, so a change to a field's width
        // must be balanced in the zeros.
        slots.u8(1).u8(0).u16(7).u8(uint8_t(-1)).zeros(3).i32(24).i32(-8).zeros(32);
        slots.zeros(std::size_t(31 * 48));
        file.append(slots.data);
        testing::putRecord(
            file, {.kind = 1, .name = "Collision", .alpha = 1, .width = 4, .height = 2}, true);
        // The cell count is width times height, 4 x 2 = 8 here and 2 x 1 = 2 for Back. The second
        // argument, 1 here and 2 for Main and Back, matches the ids of the two tilesets at the
        // end.
        testing::putCells(file, testing::numberedCells(8, 1));
        testing::putRecord(file, {.kind = 0, .name = "Main", .width = 4, .height = 2}, true);
        testing::putCells(file, testing::numberedCells(8, 2));
        testing::putRecord(file,
                           {.kind = 2,
                            .name = "Back",
                            .visible = 0,
                            .width = 2,
                            .height = 1,
                            .parallaxX = 0.3f,
                            .parallaxY = 0.5f,
                            .tileGroup2 = 1},
                           true);
        testing::putCells(file, testing::numberedCells(2, 2));
        file.i32(2);
        TilesetFields collision{.isCollision = 1,
                                .id = 1,
                                .path = "collisionTiles.bmp",
                                .name = "collisionTiles",
                                .width = 8,
                                .height = 8};
        TilesetFields tiles{.hasCollisionSet = 1, .id = 2};
        testing::putTileset(file, collision.fill(), 2);
        testing::putTileset(file, tiles.fill(), 2);
        return file;
    }

    // Version 1: one primary layer and one tileset in an embedded bitmap.
    Bytes sampleV1() const {
        Bytes file;
        testing::putHeader(file, 1, {}, 1);
        testing::putOldRecord(file, {.name = "Main", .width = 3, .height = 1, .primaryByte = 1});
        testing::putVersion1Cells(file, testing::numberedCells(3, 2));
        file.i32(2);
        TilesetFields collision{.isCollision = 1, .id = 1, .width = 8, .height = 8};
        TilesetFields tiles{.id = 2};
        testing::putTileset(file, collision.fill(), 1);
        testing::putTileset(file, tiles.fill(), 1);
        return file;
    }
};

TEST_F(MapCommandsTest, DumpPrintsTheWholeMap) {
    const std::string path = write("sample.brx", sampleV7());
    const CliResult result = run("dump " + testing::quoted(path));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The map lies in a temporary folder, so its path is swapped for a fixed word before the dump
    // is compared or stored.
    const std::string dump = replaceAll(result.out, path, "MAP");
    const std::string golden = std::string(BRIXA_TEST_DATA) + "/maps/sample-dump.json";
    // Set to any value, even an empty one, the variable makes the run write the golden file first.
    // The temporary stream is closed at the end of that statement, so the comparison below reads
    // the new text and finds no difference: somebody has to read what changed in the golden file.
    if (std::getenv("BRIXA_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << dump;
    }
    EXPECT_EQ(dump, readText(golden));
}

TEST_F(MapCommandsTest, SummaryLeavesOutCellsEntitiesAndCollisionValues) {
    const std::string path = write("sample.brx", sampleV7());
    const CliResult full = run("dump " + testing::quoted(path));
    const CliResult summary = run("dump --summary " + testing::quoted(path));
    ASSERT_EQ(summary.exitCode, 0) << summary.err;
    // The full dump is the control: a key renamed in the output would be missing from both, and a
    // check of the summary alone would still pass.
    for (const char* key : {"\"cells\"", "\"entities\"", "\"collisionSet\""}) {
        EXPECT_NE(full.out.find(key), std::string::npos) << key;
        EXPECT_EQ(summary.out.find(key), std::string::npos) << key;
    }
    EXPECT_NE(summary.out.find("\"pixelsSha256\""), std::string::npos);
    EXPECT_NE(summary.out.find("\"tileGroup2\": true"), std::string::npos);
}

TEST_F(MapCommandsTest, RefusedMapGivesTheLoadersMessage) {
    Bytes cut = sampleV7();
    // Ten bytes off the end leave the layers whole and cut into the last tileset, which the
    // message counts as record 2, starting from 1.
    cut.data.resize(cut.size() - 10);
    const CliResult result = run("dump " + testing::quoted(write("cut.brx", cut)));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Brixa v0.99: The file <" + folder.file("cut.brx") +
                              "> cannot be read: the file ends inside "
                              "the pixels of tileset record 2"),
              std::string::npos)
        << result.err;

    const CliResult missing = run("dump " + testing::quoted(folder.file("absent.brx")));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "Brixa v0.99: File could not be opened for loading.\n\n<" +
                               folder.file("absent.brx") + ">: No such file or directory.\n");
}

TEST_F(MapCommandsTest, QuestionsAreAnsweredNoUnlessYesIsGiven) {
    const std::string v1 = write("v1.brx", sampleV1());
    const CliResult refused = run("dump " + testing::quoted(v1));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("possibly an old brixa format"), std::string::npos);
    EXPECT_NE(refused.err.find("(answered Cancel)"), std::string::npos);

    const CliResult accepted = run("--yes dump --summary " + testing::quoted(v1));
    EXPECT_EQ(accepted.exitCode, 0) << accepted.err;
    EXPECT_NE(accepted.err.find("(answered OK)"), std::string::npos);
    EXPECT_NE(accepted.out.find("\"kindName\": \"Primary\""), std::string::npos);

    Bytes many;
    // The header's 33, the 33 records and the tileset count of 0 agree, so the file is complete
    // and still raises a question. The accepted runs of this test give --yes once before the
    // command and once behind it, and both places must work.
    testing::putHeader(many, 7, {}, 33);
    for (int i = 0; i < 33; ++i) {
        testing::putRecord(many, {.kind = 2, .width = 1, .height = 1}, true);
        testing::putCells(many, testing::numberedCells(1, 2));
    }
    many.i32(0);
    const std::string manyPath = write("many.brx", many);
    EXPECT_EQ(run("dump " + testing::quoted(manyPath)).exitCode, 1);
    const CliResult yes = run("dump --summary --yes " + testing::quoted(manyPath));
    EXPECT_EQ(yes.exitCode, 0) << yes.err;
    EXPECT_NE(yes.err.find("most likely not valid"), std::string::npos);
}

TEST_F(MapCommandsTest, ConvertSavesVersion7AtTheNewPlace) {
    const std::string in = write("old.brx", sampleV1());
    const std::string out = folder.file("new.brx");
    // Without --yes the question about the version 1 file is answered Cancel, so this run has to
    // fail where the next one succeeds.
    EXPECT_EQ(run("convert " + testing::quoted(in) + " " + testing::quoted(out)).exitCode, 1);
    const CliResult converted =
        run("--yes convert " + testing::quoted(in) + " " + testing::quoted(out));
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    EXPECT_EQ(converted.out, "");

    const std::vector<uint8_t> bytes = testing::readBytes(out);
    // The stored path begins at byte 21 = 9 + 1 + 11, and 256 bytes are reserved for it. The size
    // check must come first, because the lines below read at these offsets and take the path up to
    // its first zero byte.
    ASSERT_GT(bytes.size(), 9u + 1 + 11 + 256);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 9), "Brixa_v7\n");
    // The stored path is the new place, zero-filled.
    const std::string stored(reinterpret_cast<const char*>(bytes.data()) + 21);
    EXPECT_EQ(stored, out);

    // The same map, now readable without a question.
    const CliResult before = run("--yes dump " + testing::quoted(in));
    const CliResult after = run("dump " + testing::quoted(out));
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.err, "");
    // The map's own path differs between the two files, so lines with an absolute path are
    // dropped. A relative or empty path is still compared.
    EXPECT_EQ(withoutLinesOf(after.out, "\"path\": \"/"),
              withoutLinesOf(before.out, "\"path\": \"/"));
    EXPECT_NE(after.out.find("\"path\": \"" + out + "\""), std::string::npos);

    // Batch work leaves the editor's recent-file list alone.
    const std::vector<uint8_t> settings =
        testing::readBytes(folder.file("config") + "/Vestrando Software/Brixa.conf");
    EXPECT_EQ(std::string(settings.begin(), settings.end()).find("Recent File List"),
              std::string::npos);
}

TEST_F(MapCommandsTest, WrongArgumentsAreUsageErrors) {
    // Exit 2 is for a malformed command line, exit 1 for a well-formed one that fails, as with the
    // absent file below.
    EXPECT_EQ(run("dump").exitCode, 2);
    EXPECT_EQ(run("dump a.brx b.brx").exitCode, 2);
    EXPECT_EQ(run("dump --full a.brx").exitCode, 2);
    EXPECT_EQ(run("convert a.brx").exitCode, 2);
    const CliResult missing =
        run("convert " + testing::quoted(folder.file("absent.brx")) + " out.brx");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "Brixa v0.99: File could not be opened for loading.\n\n<" +
                               folder.file("absent.brx") + ">: No such file or directory.\n");
}

} // namespace
} // namespace brixa::cli
