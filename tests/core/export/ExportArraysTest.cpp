/*
 * Checks how exported C arrays get their names and what happens when two of them get the same one.
 * The first two tests run a whole export of the sample map and look at the files, the message box
 * and the settings. The last one skips the export and feeds the array list straight to the
 * function that words the warning, which makes it cheap to go through many templates. Names come
 * from the user's format templates, so a clash depends on the templates, the layer names and the
 * number of tile groups together.
 */
#include "export/ExportArrays.h"

#include "WriterFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using namespace fixture;
using model::LayerKind;
using platform::MessageIcon;

struct ExportArraysTest : WriterTest {};

TEST_F(ExportArraysTest, TheDefaultMapFormatNamesEachOfSeveralTileLayersArraysAfterTheLayer) {
    buildSampleMap(ws);
    ASSERT_TRUE(exportC());
    const std::string maps = read("BG_Maps.cpp");
    // The match runs across the line break, so it also fixes the CRLF line ends and the first
    // entry, besides the name and the element count.
    EXPECT_NE(maps.find("const u16 bgMap_BG_Layer0[40]ALIGN4 = \r\n{\r\n0x0000,"),
              std::string::npos);
    EXPECT_NE(maps.find("const u16 bgMap_BG_Layer1[8]ALIGN4 = \r\n{\r\n0x0000,"),
              std::string::npos);
    const std::string externs = read("BG_Externs.h");
    EXPECT_NE(externs.find("extern const u16 bgMap_BG_Layer0[40];\r\n"), std::string::npos);
    EXPECT_NE(externs.find("extern const u16 bgMap_BG_Layer1[8];\r\n"), std::string::npos);
    EXPECT_EQ(lastMessage().icon, MessageIcon::Information);
    // Only the end of the message is compared: the note about the names has to follow the path of
    // the externs header and be the last thing said.
    EXPECT_TRUE(lastMessage().text.ends_with(
        out("BG_Externs.h") +
        "\n\nThe map has 2 tile layers, so each one's map array is named after it:\n"
        "  bgMap_BG_Layer0\n  bgMap_BG_Layer1\n"))
        << lastMessage().text;
}

TEST_F(ExportArraysTest, ClashesOfADefinitionTheUserWroteAreRefusedBeforeAnythingIsWritten) {
    buildSampleMap(ws);
    // Two steps on from the first layer, because the entity list lies between BG_Layer0 and
    // BG_Layer1.
    model::MapLayer* back = ws.project.firstLayer->next->next;
    // Brings a second tile group into the export, and the tile format in use names both groups
    // bgTiles.
    back->tileGroup2 = 1;
    // Without %layerName% in the template, both tile layers come out as bgMap.
    setExporting("MapFormat", "const u16 bgMap[%arraySize%] = {%data%};");
    EXPECT_FALSE(exportC());
    EXPECT_EQ(lastMessage().caption, "Brixa v0.99 - Export");
    EXPECT_EQ(lastMessage().icon, MessageIcon::Warning);
    // Both clashes are reported in a single message, tile groups before map layers, each with its
    // own remedy. The closing sentence belongs to the refused export; the warnings compared in the
    // next test end without it.
    EXPECT_EQ(lastMessage().text,
              "Tile groups 1 and 2 would both be exported as the array \"bgTiles\", which does not "
              "compile.\n\nPut \"%tileGroup%\" into the tile format (Customize Export) so that "
              "each tile group's array has a name of its own.\n\n"
              "The map layers \"BG_Layer0\" and \"BG_Layer1\" would both be exported as the array "
              "\"bgMap\", which does not compile.\n\nPut \"%layerName%\" into the map format "
              "(Customize Export) so that each layer's array has a name of its own.\n\nNothing "
              "was exported.");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // The fallback of -1 comes back when the key is absent, so this shows that a refused export
    // leaves the counter unwritten.
    EXPECT_EQ(t.settings.readInt("Exporting", "NumAutoGen", -1), -1);
    // The early return must still undo any wait cursor that was switched on.
    EXPECT_EQ(t.services.waitCursorDepth, 0);
}

// Which arrays clash and what the user is told to do, for the sample map's
// arrays: palette, tile group 1 (and 2), "BG_Layer0", the entity list,
// "BG_Layer1", "Collision".
TEST_F(ExportArraysTest, TheWarningNamesTheClashingArraysAndHowToTellThemApart) {
    struct Case {
        const char* what;
        // Formats not listed in a case keep what a new workspace loads; that is where bgTiles and
        // bgPalette come from in the expected texts.
        std::vector<std::pair<const char*, const char*>> formats; // setting, template
        // True gives the array list a second tile group.
        bool grouping;
        bool sameLayerNames;
        const char* warning; // empty: no clash
    };
    // The name is the identifier in front of the bracket, after placeholders are filled in: "u16
    // m%layerName%[1];" gives mBG_Layer0 and mBG_Layer1. With no identifier there, as in
    // "[%data%]", the array has no name and cannot clash. The remedy depends on the arrays
    // involved: a placeholder for tile groups, new layer names when %layerName% is already used,
    // and different names in the definition when the kinds are mixed. Three arrays under one name
    // make one warning with "all" in place of "both".
    const Case cases[] = {
        {"layer names keep the map arrays apart",
         {{"MapFormat", "u16 m%layerName%[1];"}},
         false,
         false,
         ""},
        {"templates without a bracket name nothing",
         {{"MapFormat", "[%data%]"}, {"PaletteFormat", "%data%"}},
         false,
         false,
         ""},
        {"layers of the same name",
         {{"MapFormat", "u16 m%layerName%[1];"}},
         false,
         true,
         "The map layers \"BG_Layer0\" and \"BG_Layer0\" would both be exported as the array "
         "\"mBG_Layer0\", which does not compile.\n\nGive the layers different names."},
        {"both tile groups under one name",
         {{"MapFormat", "u16 m%layerName%[1];"}},
         true,
         false,
         "Tile groups 1 and 2 would both be exported as the array \"bgTiles\", which does not "
         "compile.\n\nPut \"%tileGroup%\" into the tile format (Customize Export) so that each "
         "tile group's array has a name of its own."},
        {"tile groups told apart",
         {{"MapFormat", "u16 m%layerName%[1];"},
          {"TileFormat", "u16 tiles%tileGroup%[%arraySize%]"}},
         true,
         false,
         ""},
        {"arrays of different kinds",
         {{"MapFormat", "u16 m%layerName%[1];"}, {"CollisionFormat", "u16 bgPalette[9];"}},
         false,
         false,
         "The palette and the collision layer \"Collision\" would both be exported as the array "
         "\"bgPalette\", which does not compile.\n\nGive these arrays different names in the "
         "export definition (Customize Export)."},
        {"a map array named like the entity list",
         {{"MapFormat", "u16 list[1]; // %layerName%"}},
         false,
         false,
         "The map layer \"BG_Layer0\", the entity list and the map layer \"BG_Layer1\" would all "
         "be exported as the array \"list\", which does not compile.\n\nGive these arrays "
         "different names in the export definition (Customize Export)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new workspace for each case keeps one case's templates and layer names out of the
        // next.
        testing::TestWorkspace fresh;
        buildSampleMap(fresh.workspace);
        // The templates have to be in the settings before the definition is loaded from them.
        for (const auto& [key, text] : c.formats)
            fresh.settings.writeString("Exporting", key, text);
        const ExportDefinition definition = LoadExportDefinition(fresh.settings);
        model::MapLayer* back = fresh.workspace.project.firstLayer->next->next;
        // Guards the two steps along the layer list: if the sample map's order changes, the test
        // stops here instead of renaming the wrong layer.
        ASSERT_EQ(back->nameString(), "BG_Layer1");
        if (c.sameLayerNames)
            back->setName("BG_Layer0");
        // Only the grouping flag differs between cases; the other counts stay fixed.
        const ArrayCounts counts{2, {5, 3}, c.grouping};
        const std::string warning =
            DuplicateArrayNameWarning(definition, CSourceArrays(definition, fresh.workspace.project,
                                                                counts, PlaceholderValues{}));
        EXPECT_EQ(warning, c.warning);
    }
}

} // namespace
} // namespace brixa::exporting
