/*
 * Pins down how an export definition is kept in the settings: the defaults that stand in for
 * missing entries, the key of each field, and the ranges of its numbers. Loading and saving go
 * through an in-memory settings store whose string and integer maps the tests inspect directly, so
 * key names are checked as well as the round trip.
 */
#include "export/ExportDefinition.h"

#include "fakes/MemorySettings.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

TEST(ExportDefinition, EmptySettingsGiveTheDefaults) {
    testing::MemorySettings settings;
    const ExportDefinition d = LoadExportDefinition(settings);
    struct Expected {
        DataKind kind;
        const char* fileName;
        const char* format;
        const char* externString;
    };
    for (const Expected& e : {
             Expected{DataKind::Palette, "BG_Palette.cpp",
                      "const u16 bgPalette[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};",
                      "extern const u16 bgPalette[%arraySize%];"},
             Expected{DataKind::Tile, "BG_Tiles.cpp",
                      "const u16 bgTiles[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};",
                      "extern const u16 bgTiles[%arraySize%];"},
             Expected{DataKind::Map, "BG_Maps.cpp",
                      "const u16 bgMap[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};",
                      "extern const u16 bgMap[%arraySize%];"},
             Expected{DataKind::Collision, "BG_Collisions.cpp",
                      "const u16 bgCollision[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};",
                      "extern const u16 bgCollision[%arraySize%];"},
         }) {
        const DataFileTemplate& data = d.file(e.kind);
        EXPECT_EQ(data.fileName, e.fileName);
        EXPECT_EQ(data.includes, "#include \"BG_Externs.h\"");
        EXPECT_EQ(data.format, e.format);
        EXPECT_EQ(data.externState, 1);
        EXPECT_EQ(data.externString, e.externString);
        // The reset buttons take their text from these functions, so they must agree with what an
        // empty store loads.
        EXPECT_EQ(DefaultFormatTemplate(e.kind), data.format);
        EXPECT_EQ(DefaultExternTemplate(e.kind), data.externString);
    }
    EXPECT_TRUE(d.autoPadPalettes);
    EXPECT_EQ(d.file1Name, "BG_Externs.h");
    EXPECT_EQ(d.file2Name, "BG_Externs2.h");
    EXPECT_EQ(d.file1Includes, kDefaultExternIncludes);
    EXPECT_EQ(d.file2Includes, "");
    EXPECT_EQ(d.numAutoGen, 0);
}

// Each text names its own kind and field, so two fields sharing a key would overwrite one another
// and fail the comparison after loading.
TEST(ExportDefinition, EveryFieldHasItsOwnKey) {
    ExportDefinition d;
    const char* kinds[] = {"Palette", "Tile", "Map", "Collision"};
    for (int i = 0; i < kDataKindCount; ++i) {
        DataFileTemplate& data = d.files[std::size_t(i)];
        data.fileName = std::string(kinds[i]) + ".name";
        data.includes = std::string(kinds[i]) + " includes\r\n";
        data.format = std::string(kinds[i]) + " %data%";
        // States run 0, 1, 2, 0 in the order of the kinds; Map is at index 2, which is why its
        // stored state is expected to be 2 below.
        data.externState = i % 3;
        data.externString = std::string(kinds[i]) + " extern";
    }
    d.autoPadPalettes = false;
    d.file1Name = "one.h";
    d.file1Includes = "#pragma once";
    d.file2Name = "two.h";
    d.file2Includes = "// two";
    d.numAutoGen = 42;
    testing::MemorySettings settings;
    SaveExportDefinition(settings, d);
    EXPECT_EQ(LoadExportDefinition(settings), d);
    // Keys are the registry names other tools may rely on.
    EXPECT_EQ(settings.strings.at({"Exporting", "CollisionExternString"}), "Collision extern");
    EXPECT_EQ(settings.strings.at({"Exporting", "TileIncludes"}), "Tile includes\r\n");
    EXPECT_EQ(settings.ints.at({"Exporting", "MapExternState"}), 2);
    EXPECT_EQ(settings.ints.at({"Exporting", "AutoPadPalettes"}), 0);
    EXPECT_EQ(settings.ints.at({"Exporting", "NumAutoGen"}), 42);
    EXPECT_EQ(settings.strings.at({"Exporting", "File2Includes"}), "// two");
    // Four kinds with five fields each make 20, and the pad flag, two extern file names, two
    // include texts and the counter add 6. A new field needs its own key and a new total here.
    EXPECT_EQ(settings.strings.size() + settings.ints.size(), 26u);
}

// A value out of range becomes 0 and is not clamped to the nearest limit: 10000 gives 0, not 9999,
// and state 3 gives 0, not 2. The valid ranges are 0 to 9999 and 0 to 2.
TEST(ExportDefinition, CounterAndExternStatesAreKeptInRange) {
    EXPECT_EQ(NormalisedNumAutoGen(-1), 0);
    EXPECT_EQ(NormalisedNumAutoGen(0), 0);
    EXPECT_EQ(NormalisedNumAutoGen(9999), 9999);
    EXPECT_EQ(NormalisedNumAutoGen(10000), 0);
    EXPECT_EQ(NormalisedExternState(2), 2);
    EXPECT_EQ(NormalisedExternState(3), 0);
    EXPECT_EQ(NormalisedExternState(-1), 0);
}

} // namespace
} // namespace brixa::exporting
