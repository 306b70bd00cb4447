/*
 * Runs export-c and export-raw as separate processes and checks the exit code, the printed text
 * and the files left behind. Most commands are put together by exported from the example map and a
 * temporary out folder, and settingsText reads back the settings the program saved in that same
 * temporary folder. Exit code 1 stands for an export that was refused or failed, 2 for wrong
 * arguments. NumAutoGen in the settings shows whether the saved definition was used, because its
 * counter moves on with an export while a definition given as an option leaves it alone.
 */
#include "CliRunner.h"
#include "core/export/WriterFixture.h"
#include "export/ExportDefinitionFile.h"
#include "io/MapFileWriter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace brixa::cli {
namespace {

using namespace exporting::fixture;
using testing::CliResult;
using testing::quoted;
using testing::readBytes;

const std::string kExampleMap = std::string(BRIXA_TEST_DATA) + "/../../examples/sample.brx";
// Written by make-demo with the map arrays named after their layers.
const std::string kExampleDefinition =
    std::string(BRIXA_TEST_DATA) + "/../../examples/demo/named.mdf";

// The sample map of the writer tests as a map file.
std::vector<uint8_t> sampleMapBytes(bool withSecondary = true) {
    testing::TestWorkspace t;
    buildSampleMap(t.workspace, withSecondary);
    t.workspace.project.nextTilesetId = 2;
    t.workspace.project.activeLayer = t.workspace.project.firstLayer;
    t.workspace.project.path = "sample.brx";
    return io::EncodeMapFile(t.workspace.project, t.workspace.registry);
}

class ExportCommandTest : public ::testing::Test {
protected:
    testing::TempFolder folder;

    CliResult run(const std::string& arguments) { return testing::runCli(folder, arguments); }
    std::string outDir() const { return folder.file("out"); }
    std::string out(const std::string& name) const { return outDir() + "/" + name; }
    // The extra text is appended as it is, so it has to begin with a space.
    std::string exported(const std::string& extra = "") {
        return "export-c " + quoted(kExampleMap) + " " + quoted(outDir()) + extra;
    }
    // Every call writes the same def.mdf, so a test that needs two definitions at once cannot get
    // both from here.
    std::string writeDefinition(const exporting::ExportDefinition& definition) {
        std::string message;
        const std::string path = folder.file("def.mdf");
        EXPECT_TRUE(exporting::WriteExportDefinitionFile(path, definition, message)) << message;
        return path;
    }
    // " --definition FILE" with the shipped example definition, which the
    // sample map's golden files were made with.
    std::string layerNamedDefinition() { return " --definition " + quoted(kExampleDefinition); }
    // runCli points XDG_CONFIG_HOME at the config folder, and QSettings puts its native file there
    // under the organisation and application names.
    std::string settingsText() {
        const std::vector<uint8_t> bytes =
            readBytes(folder.file("config/Vestrando Software/Brixa.conf"));
        return std::string(bytes.begin(), bytes.end());
    }
};

// The committed example map is the sample map; BRIXA_UPDATE_GOLDEN=1 rewrites it.
TEST_F(ExportCommandTest, ExampleMapIsTheSampleMap) {
    const std::vector<uint8_t> bytes = sampleMapBytes();
    // Only the exact value 1 rewrites the map. The write comes before the comparison, so an
    // updating run checks the file it has just written.
    if (const char* update = std::getenv("BRIXA_UPDATE_GOLDEN");
        update && !std::strcmp(update, "1"))
        testing::writeBytes(kExampleMap, bytes);
    EXPECT_EQ(readBytes(kExampleMap), bytes);
}

TEST_F(ExportCommandTest, ExportCWritesTheGoldenFilesAndReportsThem) {
    // The map has two tile layers, so it needs a definition that names each array after its layer.
    const CliResult result = run(exported(layerNamedDefinition()));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string f = outDir() + "/";
    EXPECT_EQ(result.out, "Brixa v0.99 - Export Map: Exported the following map data files:"
                          "                     \n\n  " +
                              f + "BG_Palette.cpp\n  " + f + "BG_Tiles.cpp\n  " + f +
                              "BG_Maps.cpp\n  " + f + "BG_Collisions.cpp\n  " + f +
                              "BG_Externs.h\n\n");
    for (const char* name :
         {"BG_Palette.cpp", "BG_Tiles.cpp", "BG_Maps.cpp", "BG_Collisions.cpp", "BG_Externs.h"})
        expectGolden(out(name), std::string("c/") + name);
}

TEST_F(ExportCommandTest, OneTileLayerExportsWithTheSavedDefinitionAndMovesItsCounterOn) {
    const std::string map = folder.file("one.brx");
    // Without the secondary layer there is a single map array and no clash of names, so the
    // command can do without a definition option.
    testing::writeBytes(map, sampleMapBytes(false));
    const std::string command = "export-c " + quoted(map) + " " + quoted(outDir());
    const CliResult result = run(command);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const char* name :
         {"BG_Palette.cpp", "BG_Tiles.cpp", "BG_Maps.cpp", "BG_Collisions.cpp", "BG_Externs.h"})
        expectGolden(out(name), std::string("c-one-layer/") + name);
    EXPECT_NE(settingsText().find("NumAutoGen=1"), std::string::npos);
    // The second run finds the settings left by the first in the same folder, so the counter goes
    // on from 1 to 2.
    ASSERT_EQ(run(command).exitCode, 0);
    EXPECT_NE(settingsText().find("NumAutoGen=2"), std::string::npos);
}

TEST_F(ExportCommandTest, TheDefaultDefinitionNamesTheMapArraysAfterTheirLayers) {
    const CliResult result = run(exported(" --default-definition"));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The note about the names follows the list of written files, so only the end of the output is
    // compared.
    EXPECT_TRUE(result.out.ends_with("\nThe map has 2 tile layers, so each one's map array is "
                                     "named after it:\n  bgMap_BG_Layer0\n  bgMap_BG_Layer1\n\n"))
        << result.out;
    const std::vector<uint8_t> bytes = readBytes(out("BG_Externs.h"));
    const std::string externs(bytes.begin(), bytes.end());
    EXPECT_NE(externs.find("extern const u16 bgMap_BG_Layer0[40];"), std::string::npos);
    EXPECT_NE(externs.find("extern const u16 bgMap_BG_Layer1[8];"), std::string::npos);
}

TEST_F(ExportCommandTest, MapArraysOfTheSameNameAreRefusedWithExitOne) {
    exporting::ExportDefinition definition;
    // No %layerName% here, so both tile layers of the example map would be declared under the one
    // name bgMap.
    definition.file(exporting::DataKind::Map).externString = "extern const u16 bgMap[];";
    const CliResult result = run(exported(" --definition " + quoted(writeDefinition(definition))));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    // A find result of 0 means that the text begins with this message; whatever follows it is left
    // open.
    EXPECT_EQ(result.err.find("Brixa v0.99 - Export: The map layers \"BG_Layer0\" and "
                              "\"BG_Layer1\" would both be exported as the array \"bgMap\", "
                              "which does not compile."),
              0u)
        << result.err;
    EXPECT_NE(result.err.find("%layerName%"), std::string::npos);
    // The names are checked before anything is written, so not even the out folder is made.
    EXPECT_FALSE(std::filesystem::exists(outDir()));
    EXPECT_EQ(settingsText().find("NumAutoGen"), std::string::npos);
}

TEST_F(ExportCommandTest, ExportRawWritesTheGoldenFiles) {
    const CliResult result =
        run("export-raw " + quoted(kExampleMap) + " " + quoted(outDir()) + " --default-definition");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (const char* name :
         {"BG_Palette.raw", "BG_Tiles.raw", "BG_Maps.raw", "BG_Collisions.raw", "BG_Externs.h"})
        expectGolden(out(name), std::string("raw/") + name);
    // A given definition leaves the saved counter alone.
    EXPECT_EQ(settingsText().find("NumAutoGen"), std::string::npos);
}

TEST_F(ExportCommandTest, OptionsReachTheExport) {
    exporting::ExportDefinition definition;
    definition.numAutoGen = 41;
    definition.file(exporting::DataKind::Map).fileName = "m%numAutoGen%_%mapName%.c";
    definition.file(exporting::DataKind::Map).format = "%paletteOffset% %tileOffset%:%data%";
    const CliResult result = run(exported(" --bank-offset 2 --tile-offset 7 --luminance 150 "
                                          "--definition " +
                                          quoted(writeDefinition(definition))));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The file name shows that both placeholders were filled: 41 is the definition's own counter,
    // not yet moved on, and sample is the map's file name without its extension.
    const std::vector<uint8_t> map = readBytes(out("m41_sample.c"));
    const std::string text(map.begin(), map.end());
    // A map entry holds the palette bank in its top 4 bits and the tile number in its low bits, so
    // 0x2007 is bank 0 + 2 with tile 0 + 7, and 0x2008 is the tile after it.
    EXPECT_NE(text.find("2 7:0x2007,0x2008,"), std::string::npos);
    // The golden palette was made without these options, so equal bytes would mean that the
    // luminance had no effect.
    EXPECT_NE(readBytes(out("BG_Palette.cpp")),
              readBytes(std::string(BRIXA_TEST_DATA) + "/export/c/BG_Palette.cpp"));
}

TEST_F(ExportCommandTest, RefusedAndFailedExportsExitWithOne) {
    exporting::ExportDefinition escaping;
    // Taken from the out folder, this name climbs out of it, which the program has to notice
    // before it writes the first file.
    escaping.file(exporting::DataKind::Tile).fileName = "../../.profile";
    const std::string escapingPath = writeDefinition(escaping);
    CliResult result = run(exported(" --definition " + quoted(escapingPath)));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.find("Brixa v0.99 - Export: The export file name \"../../.profile\" would "
                              "write outside the export folder"),
              0u)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(outDir()));

    // Files that are no export definition at all: empty, random and large.
    std::vector<uint8_t> random(10 << 20);
    // The fixed seed gives the same 10 x 2^20 bytes in each run, so the start of the file, which
    // decides the error message, does not vary.
    std::mt19937 rng(5);
    for (uint8_t& byte : random)
        byte = uint8_t(rng());
    // The first entry comes close: it holds the letters def but no version, so a check of those
    // letters alone would accept it.
    const std::pair<std::vector<uint8_t>, const char*> notDefinitions[] = {
        {{4, 0, 0, 0, 'd', 'e', 'f', 0}, "it does not begin with \"def V2.0\" or \"def V1.0\""},
        {{}, "it is empty"},
        {random, "it does not begin with \"def V2.0\" or \"def V1.0\""},
    };
    for (const auto& [bytes, reason] : notDefinitions) {
        const std::string path = folder.file("bad.mdf");
        testing::writeBytes(path, bytes);
        result = run(exported(" --definition " + quoted(path)));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err,
                  "Brixa: The file " + path + " is not an export definition: " + reason + ".\n");
    }

    // There are 16 banks, so an offset of 15 leaves room for a single palette, and the example map
    // needs more.
    result = run(exported(" --bank-offset 15"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.find("Brixa v0.99 - Palette Overflow: There are more than 16 unique "
                              "palettes"),
              0u);

    // From here on the out path is taken by a file, so this step has to stay behind the check
    // above that nothing exists there.
    testing::writeBytes(outDir(), {1}); // a file where the folder should be
    result = run(exported(layerNamedDefinition()));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.find("Brixa v0.99 - Export: The export stopped because a file could not "
                              "be written:"),
              0u)
        << result.err;
    EXPECT_EQ(result.out, "");
}

TEST_F(ExportCommandTest, BadArgumentsAreUsageErrors) {
    const std::string map = quoted(kExampleMap) + " " + quoted(outDir());
    // In order: no paths, no output folder, a bank just past the last one (15), a saturation out
    // of range, a tile offset that is no number, an option without its value, two options that
    // exclude each other, an option that export-raw does not take, and one argument too many.
    for (const std::string& arguments :
         {std::string("export-c"), "export-c " + quoted(kExampleMap),
          "export-c " + map + " --bank-offset 16", "export-c " + map + " --saturation 201",
          "export-c " + map + " --tile-offset x", "export-c " + map + " --luminance",
          "export-c " + map + " --default-definition --definition a.mdf",
          "export-raw " + map + " --bank-offset 1", "export-c " + map + " extra"}) {
        SCOPED_TRACE(arguments);
        const CliResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 2);
        // The text stops at the hyphen so that it fits the usage line of either command.
        EXPECT_NE(result.err.find("usage: brixa-cli export-"), std::string::npos);
    }
    // Wrong arguments are found before the export begins, so none of these runs leaves a folder
    // behind.
    EXPECT_FALSE(std::filesystem::exists(outDir()));
}

} // namespace
} // namespace brixa::cli
