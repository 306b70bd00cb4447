/*
 * Runs whole exports into a temporary folder and compares the files, the message shown to the user
 * and the stored counter with what is expected. Tests change the export settings or options first,
 * then call exportC or exportRaw, then read the results back. Several rely on the writing order:
 * palette, tiles, maps, then collisions and externs. Names are checked before the first file is
 * written, so a refused name leaves the folder as it was, while a failed write can leave earlier
 * files behind.
 */
#include "WriterFixture.h"
#include "io/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using namespace fixture;
using model::LayerKind;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;

// The workspace, options and clock come from the base fixture. A test that needs several
// independent maps makes its own TestWorkspace in a loop and exports that one instead.
struct CSourceWriterTest : WriterTest {
    // A tileset and one primary layer of width x height cells of tile 1.
    model::MapLayer& oneLayer(int width, int height) {
        addSampleTileset(ws);
        model::MapLayer& layer = addLayer(ws.project, LayerKind::Primary, width, height);
        layer.setName("Main");
        for (std::size_t i = 0; i < layer.cellCount(); ++i)
            layer.cells[i] = cell(2, 1);
        return layer;
    }
    // Only the data of every array, one template "%data%" per kind.
    void dataOnlyFormats() {
        // The brackets show where the data starts and ends, so a stray separator at either end is
        // noticed.
        for (const char* kind : {"Palette", "Tile", "Map", "Collision"})
            setExporting(std::string(kind) + "Format", "[%data%]");
    }
    // A data file after its header and default include.
    std::string body(const std::string& name) {
        // A wrong header is reported but does not end the test. The std::min is needed because
        // substr throws when the start lies past the end, as it would for a file shorter than the
        // header.
        const std::string text = read(name);
        const std::string& header = kDataFileTop;
        EXPECT_EQ(text.substr(0, header.size()), header);
        return text.substr(std::min(header.size(), text.size()));
    }
};

TEST_F(CSourceWriterTest, SampleMapWithLayerNamedMapArraysMatchesTheGoldenFiles) {
    buildSampleMap(ws);
    nameMapArraysAfterLayers();
    ASSERT_TRUE(exportC());
    for (const char* name :
         {"BG_Palette.cpp", "BG_Tiles.cpp", "BG_Maps.cpp", "BG_Collisions.cpp", "BG_Externs.h"})
        expectGolden(out(name), std::string("c/") + name);
    // With these settings the externs go to the first header, so the second one must not be
    // created.
    EXPECT_FALSE(std::filesystem::exists(out("BG_Externs2.h")));
    const std::string f = options.path;
    EXPECT_EQ(
        lastMessage(),
        (RecordedMessage{"Brixa v0.99 - Export Map",
                         "Exported the following map data files:                     \n\n"
                         "  " +
                             f + "BG_Palette.cpp\n  " + f + "BG_Tiles.cpp\n  " + f +
                             "BG_Maps.cpp\n  " + f + "BG_Collisions.cpp\n  " + f + "BG_Externs.h\n",
                         MessageIcon::Information, MessageButtons::Ok}));
    EXPECT_TRUE(t.services.beeps.empty());
    // Back at zero, so whatever wait cursor the export showed has been taken away again.
    EXPECT_EQ(t.services.waitCursorDepth, 0);
    // Nothing but the result files is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              5);
}

// Here the array names come from the built-in definition, which the test above replaces with names
// taken from the layers.
TEST_F(CSourceWriterTest, OneTileLayerWithTheDefaultDefinitionMatchesTheGoldenFiles) {
    buildSampleMap(ws, false);
    ASSERT_TRUE(exportC());
    for (const char* name :
         {"BG_Palette.cpp", "BG_Tiles.cpp", "BG_Maps.cpp", "BG_Collisions.cpp", "BG_Externs.h"})
        expectGolden(out(name), std::string("c-one-layer/") + name);
}

TEST_F(CSourceWriterTest, OutputIsTheSameOnEveryRunExceptDateAndTime) {
    buildSampleMap(ws);
    nameMapArraysAfterLayers();
    // Puts the clock into the file, the one thing that may differ between the two runs.
    setExporting("MapIncludes", "// %date% %time%");
    ASSERT_TRUE(exportC());
    const std::string first = read("BG_Maps.cpp");
    // A second folder keeps the two exports apart. It must stay alive until its file has been
    // read, since the folder is temporary.
    testing::TempFolder second;
    options.path = second.path().string();
    setup.clock = [] { return LocalDateTime{2025, 12, 31, 23, 59}; };
    ASSERT_TRUE(exportC());
    std::string again = readText(second.file("BG_Maps.cpp"));
    const std::string stamp = "// Dec 31, 2025 23:59";
    // Checked first because replacing at npos would throw instead of failing with a clear message.
    ASSERT_NE(again.find(stamp), std::string::npos);
    again.replace(again.find(stamp), stamp.size(), "// Mar 05, 2024 09:07");
    EXPECT_EQ(again, first);
}

TEST_F(CSourceWriterTest, MapArraysHoldSixteenValuesPerLineWhateverTheWidth) {
    // A line ends after every sixteenth value, the last one included; a cell
    // whose tileset is missing writes nothing and does not count.
    std::string line;
    for (int i = 0; i < 16; ++i)
        line += "0x0001,";
    struct Case {
        int width;
        int height;
        int missingCell;
        std::string expected;
    };
    // Twenty cells give a full line and four values. Sixteen give a full line whose break stays
    // even though nothing follows. In the third case 32 cells less one leave 31 values, so the
    // second line has 15; its length is 15 * 7 - 1, the last comma being absent.
    for (const Case& c : {Case{20, 1, -1, "[" + line + "\r\n0x0001,0x0001,0x0001,0x0001]"},
                          Case{16, 1, -1, "[" + line + "\r\n]"},
                          Case{16, 2, 3, "[" + line + "\r\n" + line.substr(0, 15 * 7 - 1) + "]"}}) {
        SCOPED_TRACE(c.width * 10 + c.height);
        testing::TestWorkspace fresh;
        addSampleTileset(fresh.workspace);
        model::MapLayer& layer =
            addLayer(fresh.workspace.project, LayerKind::Primary, c.width, c.height);
        for (std::size_t i = 0; i < layer.cellCount(); ++i)
            layer.cells[i] = cell(2, 1);
        if (c.missingCell >= 0)
            layer.cells[std::size_t(c.missingCell)].tileset = 9;
        fresh.settings.writeString("Exporting", "MapFormat", "[%data%]");
        // Tile 1 gets number 0 in the export, being the first tile met; the offset turns that into
        // the 0x0001 expected above.
        options.tileIndexOffset = 1;
        ASSERT_TRUE(exportToHeaders(fresh.workspace, options, setup));
        EXPECT_EQ(body("BG_Maps.cpp"), c.expected);
    }
}

// A layer whose text is several times the write buffer, and whose entries
// span many of the runs the writers format at a time: the C array holds what
// the raw map file holds, value for value, with the cells of a missing
// tileset left out of both.
TEST_F(CSourceWriterTest, LayersLargerThanTheWriteBufferAreWrittenWhole) {
    addSampleTileset(ws);
    model::MapLayer& layer = addLayer(ws.project, LayerKind::Primary, 1024, 600);
    std::size_t missing = 0;
    for (std::size_t i = 0; i < layer.cellCount(); ++i) {
        // Tile, bank and flip change with periods 6, 7 and 5, so a value that is lost, repeated or
        // moved at the edge of a buffer would show up.
        layer.cells[i] = cell(2, int(i % 6), int(i % 7 == 3) * 2, uint8_t(i % 5 == 4));
        if (i % 997 == 0) {
            layer.cells[i].tileset = 9;
            ++missing;
        }
    }
    setExporting("MapFormat", "[%data%]");
    ASSERT_TRUE(exportRaw());
    const std::vector<uint8_t> raw = testing::readBytes(out("BG_Maps.raw"));
    // Two bytes per entry, with the skipped cells taking up no space.
    ASSERT_EQ(raw.size(), (layer.cellCount() - missing) * 2);
    ASSERT_TRUE(exportC());
    std::string expected = "[";
    for (std::size_t i = 0; i < raw.size() / 2; ++i) {
        // The first value of a line needs no comma in front: the line before already ended with
        // one.
        if (i > 0 && i % 16 != 0)
            expected += ',';
        char value[8];
        // Six characters and the terminating zero fit the eight bytes.
        std::snprintf(value, sizeof value, "0x%04x", unsigned(testing::u16At(raw, i * 2)));
        expected += value;
        if (i % 16 == 15)
            expected += ",\r\n";
    }
    expected += "]";
    const std::string text = body("BG_Maps.cpp");
    // Makes sure the text really exceeds the buffer several times over, even if the buffer size is
    // changed later.
    ASSERT_GT(text.size(), io::kWriteBufferSize * 3);
    EXPECT_EQ(text.size(), expected.size());
    // Compared as a plain condition, so that a failure does not print megabytes of text.
    EXPECT_TRUE(text == expected);
}

TEST_F(CSourceWriterTest, PaletteArrayIsPaddedFromTheBankOffsetUpToSixteen) {
    struct Case {
        bool pad;
        int bankOffset;
        int lines;
        const char* declaredSize;
    };
    // The sample map uses two banks. Padding fills the lines up to bank 16, so offset 3 leaves 16
    // - 3 = 13 lines; without padding the two banks in use remain, 2 x 16 = 32 values.
    for (const Case& c : {Case{true, 0, 16, "256"}, Case{true, 3, 13, "256"},
                          Case{false, 3, 2, "32"}, Case{false, 0, 2, "32"}}) {
        SCOPED_TRACE(c.bankOffset);
        testing::TestWorkspace fresh;
        model::Workspace& w = fresh.workspace;
        buildSampleMap(w, false);
        fresh.settings.writeInt("Exporting", "AutoPadPalettes", c.pad ? 1 : 0);
        // The colon lets the test split the declared size from the data.
        fresh.settings.writeString("Exporting", "PaletteFormat", "%arraySize%:%data%");
        options.paletteBankOffset = c.bankOffset;
        ASSERT_TRUE(exportToHeaders(w, options, setup));
        const std::string text = body("BG_Palette.cpp");
        const std::string data = text.substr(text.find(':') + 1);
        EXPECT_EQ(text.substr(0, text.find(':')), c.declaredSize);
        int lines = 1;
        // Counts the breaks between lines; n breaks separate n + 1 lines.
        for (std::size_t at = 0; (at = data.find(",\r\n", at)) != std::string::npos; at += 3)
            ++lines;
        EXPECT_EQ(lines, c.lines);
        const std::string zeros = "0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,"
                                  "0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000";
        // The size is tested first because the subtraction is unsigned and would wrap around for
        // shorter data. The last bank must be all zeros exactly when padding is on.
        EXPECT_EQ(data.size() >= zeros.size() && data.substr(data.size() - zeros.size()) == zeros,
                  c.pad);
    }
}

TEST_F(CSourceWriterTest, NumAutoGenIsTakenAndAdvancedSoEachExportGetsItsOwnFile) {
    oneLayer(2, 1);
    // The export uses the stored 7 for its file names and then stores 8, so the next one writes
    // map8.c and does not overwrite map7.c.
    setExporting("NumAutoGen", 7);
    setExporting("MapFileName", "map%numAutoGen%.c");
    setExporting("MapIncludes", "// export %numAutoGen%");
    ASSERT_TRUE(exportC());
    EXPECT_EQ(t.settings.readInt("Exporting", "NumAutoGen", -1), 8);
    ASSERT_TRUE(exportC());
    EXPECT_EQ(t.settings.readInt("Exporting", "NumAutoGen", -1), 9);
    EXPECT_TRUE(std::filesystem::exists(out("map7.c")));
    EXPECT_TRUE(std::filesystem::exists(out("map8.c")));
    // Includes replace only the time, date, file and map names.
    EXPECT_NE(read("map8.c").find("// export %numAutoGen%"), std::string::npos);
}

TEST_F(CSourceWriterTest, PlaceholdersOfTheMapPathAndClock) {
    struct Case {
        std::string mapPath;
        std::string expected;
    };
    // The map name ends at the first dot after the folders, so level.two.brx gives "level", and it
    // is found behind backslashes as well as slashes. A map without a path gives two empty values.
    for (const Case& c :
         {Case{"", "[][]Mar 05, 2024[09:07]"},
          Case{"C:\\maps\\level.two.brx", "[level][C:\\maps\\level.two.brx]Mar 05, 2024[09:07]"},
          // A value is not expanded again.
          Case{"/x/%tileCount%.brx", "[%tileCount%][/x/%tileCount%.brx]Mar 05, 2024[09:07]"}}) {
        testing::TestWorkspace fresh;
        addSampleTileset(fresh.workspace);
        addLayer(fresh.workspace.project, LayerKind::Primary, 1, 1).cells[0] = cell(2, 1);
        fresh.workspace.project.path = c.mapPath;
        fresh.settings.writeString("Exporting", "PaletteIncludes",
                                   "[%mapName%][%fileName%]%date%\r\n[%time%]");
        ASSERT_TRUE(exportToHeaders(fresh.workspace, options, setup));
        const std::string text = read("BG_Palette.cpp");
        std::string expected = c.expected;
        // The cases leave out the line break of the include setting; it goes in here, right after
        // the 12 characters of the date.
        expected.replace(expected.find("Mar 05, 2024") + 12, 0, "\r\n");
        // The include text begins after the first 41 characters of the file.
        EXPECT_EQ(text.substr(41, expected.size()), expected) << c.mapPath;
    }
}

TEST_F(CSourceWriterTest, FormatsPlaceTheDataAtTheFirstDataMarker) {
    oneLayer(1, 1);
    setExporting("MapFormat", "%layerName% %width%x%height% %parallax% %tileGroup% "
                              "%tileCount% %arraySize% %paletteCount% %paletteOffset% "
                              "%tileOffset% {%data%}%data% end");
    setExporting("TileFormat", "tiles %layerName% %tileCount%");
    options.paletteBankOffset = 2;
    options.tileIndexOffset = 5;
    ASSERT_TRUE(exportC());
    // In 0x2005 the top digit is bank 0 plus the offset 2, and the low part is tile 0 plus the
    // offset 5. The second %data% vanishes instead of repeating the array.
    EXPECT_EQ(body("BG_Maps.cpp"), "Main 1x1 1.00 1 1 1 1 2 5 {0x2005} end");
    // Without %data% the data comes first; layer placeholders stay outside map arrays.
    const std::string tiles = body("BG_Tiles.cpp");
    // The last 23 characters show the end of the data with the format directly behind it, and
    // %layerName% left as written.
    EXPECT_EQ(tiles.substr(tiles.size() - 23), "4321tiles %layerName% 1");
    EXPECT_EQ(tiles.substr(0, 7), "0x4321,");
}

TEST_F(CSourceWriterTest, TileGroupTwoFollowsGroupOneInTheTileFile) {
    addSampleTileset(ws);
    model::MapLayer& front = addLayer(ws.project, LayerKind::Primary, 2, 1);
    front.setName("Front");
    // Tile 2 is the mirror image of tile 1, so the group stores one tile and the second cell
    // becomes 0x0400, the same number with the horizontal flip bit set.
    front.cells[0] = cell(2, 1);
    front.cells[1] = cell(2, 2);
    model::MapLayer& back = addLayer(ws.project, LayerKind::Secondary, 3, 1, true);
    back.setName("Back");
    back.cells[0] = cell(2, 4);
    back.cells[1] = cell(2, 3);
    // This tile shares its stored pixels with the first cell's, so three cells need two tiles.
    // Bank 1 gives the entry 0x1000.
    back.cells[2] = cell(2, 5, 1);
    setExporting("TileFormat", "<g%tileGroup% n%tileCount% s%arraySize%>");
    setExporting("TileExternString", "tiles%tileGroup%[%arraySize%];");
    setExporting("MapFormat", "<%layerName% g%tileGroup% n%tileCount%:%data%>");
    // State 2 sends the declaration to the second extern file and state 0 leaves it out, so the
    // tile arrays are alone in the first.
    setExporting("MapExternState", 2);
    setExporting("MapExternString", "map_%layerName%[%arraySize%];");
    setExporting("PaletteExternState", 0);
    setExporting("CollisionExternState", 0);
    ASSERT_TRUE(exportC());
    const std::string tiles = body("BG_Tiles.cpp");
    const std::size_t second = tiles.find("<g1 n1 s16>");
    ASSERT_NE(second, std::string::npos);
    // The marker "<g1 n1 s16>" is 11 characters long. Size 16 counts 16-bit values: one tile of 32
    // bytes.
    EXPECT_EQ(tiles.substr(second + 11, 7), "0x9876,"); // group 2's data directly after
    EXPECT_EQ(tiles.substr(tiles.size() - 11), "<g2 n2 s32>");
    // Numbering starts again at 0 in group 2, so both arrays can hold tile number 0 and mean
    // different tiles.
    EXPECT_EQ(body("BG_Maps.cpp"),
              "<Front g1 n2:0x0000,0x0400>\r\n\r\n<Back g2 n2:0x0000,0x0001,0x1000>");
    EXPECT_EQ(read("BG_Externs.h"), kExternFile1Top + "tiles1[16];\r\ntiles2[32];\r\n");
    EXPECT_EQ(read("BG_Externs2.h"), kExternFile2Top + "map_Front[2];\r\nmap_Back[3];\r\n");
    EXPECT_NE(lastMessage().text.find("\n  " + out("BG_Externs.h") + "\n  " + out("BG_Externs2.h") +
                                      "\n"),
              std::string::npos);
}

TEST_F(CSourceWriterTest, EntityListsAndCollisionFilesFollowTheLayerOrder) {
    buildSampleMap(ws);
    // A second collision layer below everything: the last one written wins.
    auto extra = std::make_unique<model::MapLayer>();
    extra->kind = LayerKind::Collision;
    extra->width = 1;
    extra->height = 1;
    extra->cells = std::make_unique<model::TileCell[]>(1);
    // The project takes ownership here, so the layer has to be filled in before this line.
    ws.project.PushFront(std::move(extra));
    dataOnlyFormats();
    // Replaces the collision format set by dataOnlyFormats, so that the file also tells which
    // layer it was written from.
    setExporting("CollisionFormat", "%layerName% %width%x%height% %tileGroup% %arraySize%:%data%");
    ASSERT_TRUE(exportC());
    const std::string map = body("BG_Maps.cpp");
    const std::string entities = "const TEnemyList list[]ALIGN4 = {\r\n\r\n"
                                 "\t// Entity\tFacing\tPosX,\t\tPosY,\r\n"
                                 "\t3,\t\t\t-1,\t\t(100<<16),\t(40<<16),\r\n"
                                 "\t1,\t\t\t1,\t\t(8<<16),\t(16<<16),\r\n};\r\n\r\n";
    const std::size_t at = map.find(entities);
    ASSERT_NE(at, std::string::npos);
    // The entity list must stand between two map arrays: one closes just before it and the next
    // opens right after it.
    EXPECT_EQ(map.substr(at - 5, 5), "]\r\n\r\n");
    EXPECT_EQ(map.substr(at + entities.size(), 1), "[");
    // The map file ends with the array of the last tile layer, followed by
    // "\n\n" because the collision layer comes after it.
    EXPECT_EQ(map.substr(map.size() - 5), "]\r\n\r\n");
    // The 4 x 2 layer of the sample map is written, not the 1 x 1 layer added above. The line
    // breaks after four values.
    EXPECT_EQ(body("BG_Collisions.cpp"),
              "Collision 4x2 1 8:0x0000,0x1111,0x2222,0x3333,\r\n0x4444,0x5555,0x6666,0xe777");
}

TEST_F(CSourceWriterTest, MissingTilesetsTurnTheResultIntoTheErrorMessage) {
    model::MapLayer& layer = oneLayer(20, 1);
    // Thirteen of the twenty cells now name a missing tileset. The export still counts as done and
    // returns true, but its message changes. The codes in that message are hexadecimal: d is 13,
    // and 1a is 26, twice that number.
    for (int i = 0; i < 13; ++i)
        layer.cells[std::size_t(i)].tileset = 9;
    ASSERT_TRUE(exportC());
    const std::string f = options.path;
    EXPECT_EQ(lastMessage(),
              (RecordedMessage{
                  "Brixa v0.99 - Export Map Errors!",
                  "Data errors were encountered while processing your map for exporting.  The "
                  "following files were exported, though the contents of the data arrays will "
                  "likely not be complete. \n\n  " +
                      f + "BG_Palette.cpp\n  " + f + "BG_Tiles.cpp\n  " + f + "BG_Maps.cpp\n  " +
                      f + "BG_Collisions.cpp\n  " + f +
                      "BG_Externs.h\n\n\n\nPalette Error Code: d\nTile Error Code: 1a",
                  MessageIcon::Information, MessageButtons::Ok}));
    EXPECT_EQ(t.services.beeps, (std::vector<std::pair<int, int>>{{240, 5}}));
    // The listed collision path keeps its placeholders when there is no collision layer.
    t.services.messages.clear();
    setExporting("CollisionFileName", "%mapName%_%numAutoGen%.c");
    ws.project.path = "/m/x.brx";
    ASSERT_TRUE(exportC());
    EXPECT_NE(lastMessage().text.find("  " + f + "%mapName%_%numAutoGen%.c\n"), std::string::npos);
}

TEST_F(CSourceWriterTest, FileNamesMayUseSubFoldersAndTheMapName) {
    oneLayer(1, 1);
    ws.project.path = "/maps/level3.brx";
    setExporting("TileFileName", "%mapName%/gfx/tiles.c");
    // The ".." here only steps back out of "sub", so the file stays inside the export folder and
    // the name is accepted.
    setExporting("MapFileName", "sub/../%mapName%_map.c");
    // The export path may hold placeholders too, and a backslash separates folders in it. It needs
    // no separator at its end.
    options.path = folder.path().string() + "\\out_%mapName%";
    ASSERT_TRUE(exportC());
    EXPECT_TRUE(std::filesystem::exists(out("out_level3/level3/gfx/tiles.c")));
    EXPECT_TRUE(std::filesystem::exists(out("out_level3/level3_map.c")));
    EXPECT_NE(lastMessage().text.find("  " + out("out_level3/level3/gfx/tiles.c") + "\n"),
              std::string::npos);
}

TEST_F(CSourceWriterTest, FileNamesThatLeaveTheExportFolderAreRefused) {
    oneLayer(1, 1);
    ws.project.path = "/maps/level3.brx";
    setExporting("NumAutoGen", 4);
    struct Case {
        const char* key;
        const char* name;
        const char* shown;
    };
    // The names climb out with "..", start at the root, or climb out after first going down. The
    // message shows a name with its placeholders filled in. The accepted case has to stay last: it
    // writes files, while the refused ones expect an empty folder.
    for (const Case& c : {Case{"MapFileName", "../../.profile", "../../.profile"},
                          Case{"TileFileName", "/tmp/x.c", "/tmp/x.c"},
                          Case{"File1Name", "a/../../%mapName%.h", "a/../../level3.h"},
                          Case{"CollisionFileName", "../c.c", nullptr}}) {
        SCOPED_TRACE(c.name);
        // Restored after each case, so that one bad name is tried at a time and the counter starts
        // from 4 again.
        testing::MemorySettings saved = t.settings;
        setExporting(c.key, c.name);
        t.services.messages.clear();
        if (!c.shown) {
            // Not written without a collision layer, so not checked.
            EXPECT_TRUE(exportC());
            t.settings = saved;
            continue;
        }
        EXPECT_FALSE(exportC());
        EXPECT_EQ(lastMessage(),
                  (RecordedMessage{"Brixa v0.99 - Export",
                                   std::string("The export file name \"") + c.shown +
                                       "\" would write outside the export folder, so nothing "
                                       "was exported.\n\nFile names must be relative to the "
                                       "export folder; sub-folders below it are allowed, but "
                                       "not absolute paths or \"..\" that leaves the folder.",
                                   MessageIcon::Warning, MessageButtons::Ok}));
        // The palette file comes first in writing order, so an empty folder proves the names were
        // checked before any file was written.
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
        EXPECT_EQ(t.settings.readInt("Exporting", "NumAutoGen", -1), 4);
        t.settings = saved;
    }
}

TEST_F(CSourceWriterTest, ADataFileThatCannotBeWrittenStopsTheExportAndSaysSo) {
    oneLayer(1, 1);
    setExporting("NumAutoGen", 3);
    // A plain file stands where the export needs a folder, so creating the folder must fail.
    testing::writeBytes(out("blocked"), {1});
    setExporting("TileFileName", "blocked/tiles.c");
    EXPECT_FALSE(exportC());
    const RecordedMessage message = lastMessage();
    EXPECT_EQ(message.caption, "Brixa v0.99 - Export");
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    // A position of 0 means the message starts with this text. The system's own reason follows the
    // last colon and is left out of the comparison.
    EXPECT_EQ(message.text.find("The export stopped because a file could not be written:\n"
                                "  Could not create the folder " +
                                out("blocked") + " for " + out("blocked/tiles.c") + ": "),
              0u);
    // Compared up to the end of the message, so a further file in the list would fail the test.
    EXPECT_EQ(message.text.substr(message.text.find("\n\nFiles written")),
              "\n\nFiles written before it:\n  " + out("BG_Palette.cpp"));
    // The map and the extern files are not written; the counter moved on
    // because a file with this number exists.
    EXPECT_FALSE(std::filesystem::exists(out("BG_Maps.cpp")));
    EXPECT_FALSE(std::filesystem::exists(out("BG_Externs.h")));
    EXPECT_EQ(t.settings.readInt("Exporting", "NumAutoGen", -1), 4);
}

TEST_F(CSourceWriterTest, NamesThatNameNoFileAreRefusedByBothWriters) {
    oneLayer(1, 1);
    // An empty name, the two dot names, and the same endings after a folder: none has a usable
    // last part.
    for (const char* name : {"", ".", "..", "maps/", "maps/.", "maps/.."}) {
        for (const bool raw : {false, true}) {
            SCOPED_TRACE(std::string(name) + (raw ? " raw" : " C"));
            testing::MemorySettings saved = t.settings;
            setExporting("MapFileName", name);
            EXPECT_FALSE(raw ? exportRaw() : exportC());
            EXPECT_EQ(lastMessage().text,
                      std::string("The export file name \"") + name +
                          "\" does not name a file, so nothing was exported.\n\nEvery file of "
                          "the export needs a name of its own after its last \"/\"; an empty "
                          "name, \".\" and \"..\" cannot be used.");
            EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
            t.settings = saved;
        }
    }
    // An extern file is held to the same rule as the data files.
    setExporting("File1Name", "");
    EXPECT_FALSE(exportC());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(CSourceWriterTest, FoldersThatLinkOutOfTheExportFolderAreRefusedBeforeAnythingIsWritten) {
    oneLayer(1, 1);
    testing::TempFolder elsewhere;
    // Two links lead to a folder outside, one of them a level down. "alias" leads to a real folder
    // inside, which shows that links as such are accepted and that the place they lead to decides.
    std::filesystem::create_directory(out("real"));
    std::filesystem::create_directory_symlink(elsewhere.path(), out("away"));
    std::filesystem::create_directory_symlink(elsewhere.path(), out("real/away"));
    std::filesystem::create_directory_symlink(out("real"), out("alias"));
    struct Case {
        const char* key;
        const char* name;
        bool refused;
    };
    // The second name passes the link to reach a folder that does not exist yet, so the part that
    // does exist must be followed. The third stays inside when read as plain text, and is refused
    // for the link alone.
    for (const Case& c : {Case{"MapFileName", "away/BG_Maps.cpp", true},
                          Case{"TileFileName", "real/away/new/BG_Tiles.cpp", true},
                          Case{"File1Name", "away/../away/BG_Externs.h", true},
                          Case{"PaletteFileName", "alias/BG_Palette.cpp", false}}) {
        for (const bool raw : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (raw ? " raw" : " C"));
            testing::MemorySettings saved = t.settings;
            setExporting(c.key, c.name);
            t.services.messages.clear();
            const bool exported = raw ? exportRaw() : exportC();
            // Restored before the checks, because the accepted case leaves the loop body early.
            t.settings = saved;
            if (!c.refused) {
                EXPECT_TRUE(exported) << lastMessage().text;
                // The raw writer swaps the extension for .raw and keeps the folder.
                EXPECT_TRUE(std::filesystem::exists(
                    out(raw ? "real/BG_Palette.raw" : "real/BG_Palette.cpp")));
                continue;
            }
            EXPECT_FALSE(exported);
            EXPECT_EQ(lastMessage().text,
                      std::string("The export file name \"") + c.name +
                          "\" leads through a symbolic link out of the export folder, so "
                          "nothing was exported.\n\nFolders below the export folder that the "
                          "export writes into must lie inside it.");
            EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
            // The palette is the first file written, so its absence shows that a bad name further
            // down the list stops the export before it begins.
            EXPECT_FALSE(std::filesystem::exists(out("BG_Palette.cpp")));
            EXPECT_FALSE(std::filesystem::exists(out("BG_Palette.raw")));
        }
    }
}

TEST_F(CSourceWriterTest, NamesUpToTheLongestTheFileSystemTakesAreWritten) {
    oneLayer(1, 1);
    // A longer helper name beside the target would fail here, so whatever the writer does on the
    // way must manage within the same limit.
    const std::string name = std::string(251, 'm') + ".cpp"; // 255 bytes
    setExporting("MapFileName", name);
    ASSERT_TRUE(exportC()) << lastMessage().text;
    EXPECT_TRUE(std::filesystem::is_regular_file(out(name)));
    ASSERT_TRUE(exportRaw()) << lastMessage().text;
    EXPECT_TRUE(std::filesystem::is_regular_file(out(std::string(251, 'm') + ".raw")));
}

TEST_F(CSourceWriterTest, ANameTooLongForTheFileSystemIsRefusedWithTheReason) {
    // One byte more than a name can hold.
    oneLayer(1, 1);
    const std::string name(256, 'm');
    setExporting("MapFileName", name);
    EXPECT_FALSE(exportC());
    // The map is the third file, so palette and tiles are already in place and must be listed. The
    // reason comes from strerror, since its wording depends on the platform.
    EXPECT_EQ(lastMessage().text, "The export stopped because a file could not be written:\n"
                                  "  Could not write " +
                                      out(name) + ": " + std::strerror(ENAMETOOLONG) +
                                      "\n\nFiles written before it:\n  " + out("BG_Palette.cpp") +
                                      "\n  " + out("BG_Tiles.cpp"));
}

TEST_F(CSourceWriterTest, AFullDiskKeepsTheOldFilesAndTheCounter) {
    oneLayer(1, 1);
    testing::writeBytes(out("BG_Palette.cpp"), {'o', 'l', 'd'});
    // Makes the next write fail as if the disk were full. That is the palette, so nothing has been
    // written before it.
    io::FailNextAtomicWrites(1);
    EXPECT_FALSE(exportC());
    EXPECT_EQ(lastMessage().text,
              "The export stopped because a file could not be written:\n  Could not write " +
                  out("BG_Palette.cpp") + ": No space left on device\n\nNothing was written.");
    EXPECT_EQ(read("BG_Palette.cpp"), "old");
    // The default of -1 shows that the counter was never stored: no file carries this number, so
    // it can be used again.
    EXPECT_EQ(t.settings.readInt("Exporting", "NumAutoGen", -1), -1);
    // One entry, the old palette, so no half-written file was left next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(CSourceWriterTest, AFailedExportTakesBackTheEmptyFoldersItMade) {
    oneLayer(1, 1);
    const std::filesystem::path made = folder.path() / "new";
    // Neither folder exists yet, and the palette name adds a third, so a failed first write has
    // three empty folders to remove.
    options.path = (made / "deeper").string() + "/";
    setExporting("PaletteFileName", "sub/BG_Palette.cpp");
    for (const bool raw : {false, true}) {
        SCOPED_TRACE(raw ? "raw" : "C source");
        // Covers a single write, so it has to be set again before each export.
        io::FailNextAtomicWrites(1);
        EXPECT_FALSE(raw ? exportRaw() : exportC());
        EXPECT_FALSE(std::filesystem::exists(made));
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }

    // A folder that was there before, and one that holds a file, stay.
    std::filesystem::create_directories(made / "deeper" / "kept");
    testing::writeBytes((made / "deeper" / "kept" / "note").string(), {1});
    setExporting("PaletteFileName", "sub/more/BG_Palette.cpp");
    io::FailNextAtomicWrites(1);
    // "sub" and "more" are new and must go, but removal has to stop at "deeper", which was there
    // before this export.
    EXPECT_FALSE(exportRaw());
    EXPECT_FALSE(std::filesystem::exists(made / "deeper" / "sub"));
    EXPECT_TRUE(std::filesystem::exists(made / "deeper" / "kept" / "note"));
}

TEST_F(CSourceWriterTest, CollisionAndExternFailuresAreReportedButTheExportGoesOn) {
    buildSampleMap(ws, false);
    // A plain file again takes the place of a folder, this time for the two files written after
    // the maps. Those failures make the export return false without ending it.
    testing::writeBytes(out("blocked"), {1});
    setExporting("CollisionFileName", "blocked/c.c");
    setExporting("File1Name", "blocked/e.h");
    EXPECT_FALSE(exportC());
    const std::string text = lastMessage().text;
    EXPECT_EQ(text.substr(0, 46), "Some files of the export could not be written:");
    EXPECT_NE(text.find("\n\nFiles written:\n  " + out("BG_Palette.cpp") + "\n  " +
                        out("BG_Tiles.cpp") + "\n  " + out("BG_Maps.cpp")),
              std::string::npos);
    // Two failed files and three written ones take a line break each, and the blank line before
    // the second heading adds two: 2 + 3 + 2 = 7. An extra entry in either list would change the
    // count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
    EXPECT_TRUE(std::filesystem::exists(out("BG_Maps.cpp")));
}

TEST_F(CSourceWriterTest, AGivenDefinitionIsUsedWithoutTouchingTheSettings) {
    oneLayer(1, 1);
    ExportDefinition definition;
    // The number comes from the given definition and goes into the file name; the advanced value
    // must not be stored, so the integer settings stay empty.
    definition.numAutoGen = 41;
    definition.file(DataKind::Map).fileName = "m%numAutoGen%.c";
    setup.definition = definition;
    ASSERT_TRUE(exportC());
    EXPECT_TRUE(std::filesystem::exists(out("m41.c")));
    EXPECT_TRUE(t.settings.ints.empty());
}

} // namespace
} // namespace brixa::exporting
