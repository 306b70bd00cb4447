/*
 * Exports small maps built in memory as headerless binaries and checks the bytes, file names and
 * messages that come out. A test fills the fixture's workspace, adjusts options or settings and
 * only then exports, because the export works on the state it finds at that moment. Accepted and
 * refused exports are told apart by the return value and the last recorded message. Expected sizes
 * follow from 2 bytes per map entry, 32 bytes per tile and 32 bytes per palette bank.
 */
#include "WriterFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using namespace fixture;
using model::LayerKind;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;
using testing::u16At;

using RawWriterTest = WriterTest;

TEST_F(RawWriterTest, SampleMapMatchesTheGoldenFiles) {
    buildSampleMap(ws);
    // Both offsets are non-zero so that one leaking into the map entries would break the match
    // with the golden files.
    options.paletteBankOffset = 3; // the raw files never use offsets
    options.tileIndexOffset = 9;
    ASSERT_TRUE(exportRaw());
    for (const char* name :
         {"BG_Palette.raw", "BG_Tiles.raw", "BG_Maps.raw", "BG_Collisions.raw", "BG_Externs.h"})
        expectGolden(out(name), std::string("raw/") + name);
    const std::string f = options.path;
    EXPECT_EQ(
        lastMessage(),
        (RecordedMessage{"Brixa v0.99 - Export Map",
                         "Exported the following map data files:                     \n\n"
                         "  " +
                             f + "BG_Palette.raw\n  " + f + "BG_Tiles.raw\n  " + f +
                             "BG_Maps.raw\n  " + f + "BG_Collisions.raw\n  " + f + "BG_Externs.h\n",
                         MessageIcon::Information, MessageButtons::Ok}));
    // One export takes the stored counter to 1. The default of -1 would show through if the key
    // had not been written at all.
    EXPECT_EQ(t.settings.readInt("Exporting", "NumAutoGen", -1), 1);
}

TEST_F(RawWriterTest, ThreePalettesGiveA512BytePaletteFileEndingInZeros) {
    model::Tileset& tiles = addSampleTileset(ws);
    fillBank(tiles, 3, 9);
    model::MapLayer& layer = addLayer(ws.project, LayerKind::Primary, 3, 1);
    // The cells use banks 0, 1 and 3. Bank 2 is skipped, so bank 3 is packed into the third slot
    // of the file, at byte 2 * 32 = 64.
    for (int i = 0; i < 3; ++i)
        layer.cells[std::size_t(i)] = cell(2, 1, i == 2 ? 3 : i);
    ASSERT_TRUE(exportRaw());
    const std::vector<uint8_t> palette = testing::readBytes(out("BG_Palette.raw"));
    ASSERT_EQ(palette.size(), 512u);
    EXPECT_EQ(u16At(palette, 0), 0x7c1f);          // bank 0, colour 0
    // fillBank gives red 9 * 7 + 1 = 64, green 9 and blue 16. Cut to five bits each they are 8, 1
    // and 2, and 8 + (1 << 5) + (2 << 10) = 0x0828.
    EXPECT_EQ(u16At(palette, 2 * 32 + 2), 0x0828); // bank 3, colour 1: (64, 9, 16)
    // The file keeps room for 16 banks, 16 * 32 = 512 bytes, so the 13 slots after the three used
    // ones are padding. ASSERT stops at the first wrong byte instead of reporting up to 416 of
    // them.
    for (std::size_t at = 3 * 32; at < 512; ++at)
        ASSERT_EQ(palette[at], 0) << at;
}

TEST_F(RawWriterTest, MapFileHoldsEveryTileLayerBackToBack) {
    addSampleTileset(ws);
    // The references stay usable while more layers are added because each layer is its own heap
    // object, so the cells can be filled once the list is complete.
    model::MapLayer& primary = addLayer(ws.project, LayerKind::Primary, 32, 32);
    addLayer(ws.project, LayerKind::Collision, 32, 32);
    model::MapLayer& secondary = addLayer(ws.project, LayerKind::Secondary, 64, 32);
    addLayer(ws.project, LayerKind::Entity, 32, 32);
    for (std::size_t i = 0; i < primary.cellCount(); ++i)
        primary.cells[i] = cell(2, 1);
    for (std::size_t i = 0; i < secondary.cellCount(); ++i)
        secondary.cells[i] = cell(2, 4, 0, model::kAttrVFlip);
    ASSERT_TRUE(exportRaw());
    const std::vector<uint8_t> map = testing::readBytes(out("BG_Maps.raw"));
    // The primary layer takes 32 * 32 * 2 = 2048 bytes and the secondary 64 * 32 * 2 = 4096, 6144
    // together. Collisions go to their own file and the entity layer adds nothing here.
    ASSERT_EQ(map.size(), 6144u);
    EXPECT_EQ(u16At(map, 0), 0x0000);
    EXPECT_EQ(u16At(map, 2046), 0x0000);
    // Byte 2048 is the first entry of the second layer and 6142 its last. Tileset tiles 1 and 4
    // are renumbered 0 and 1 in the export, and the vertical flip is bit 11, hence 0x0800 + 1.
    EXPECT_EQ(u16At(map, 2048), 0x0801);
    EXPECT_EQ(u16At(map, 6142), 0x0801);
    EXPECT_EQ(testing::readBytes(out("BG_Collisions.raw")).size(), 2048u);
    EXPECT_EQ(testing::readBytes(out("BG_Tiles.raw")).size(), 64u);
}

TEST_F(RawWriterTest, NamesGetTheRawExtension) {
    struct Case {
        const char* configured;
        const char* written;
    };
    addSampleTileset(ws);
    addLayer(ws.project, LayerKind::Primary, 1, 1).cells[0] = cell(2, 1);
    ws.project.path = "/maps/town.brx";
    // Only the last extension of the file name is replaced: a dot in a folder name does not count,
    // and t.1.c keeps its .1. The %mapName% part comes from the project path, here town.
    for (const Case& c :
         {Case{"BG_Tiles.cpp", "BG_Tiles.raw"}, Case{"tiles", "tiles.raw"},
          Case{"gfx.d/tiles", "gfx.d/tiles.raw"}, Case{"%mapName%/t.1.c", "town/t.1.raw"}}) {
        setExporting("TileFileName", c.configured);
        ASSERT_TRUE(exportRaw());
        EXPECT_TRUE(std::filesystem::exists(out(c.written))) << c.written;
    }
}

// The raw files hold no C, so no C declarations: the extern files get the
// sizes of the files and where each tile layer lies in the map file, under
// each kind's extern choice; the extern templates play no part.
TEST_F(RawWriterTest, TheExternFilesHoldTheSizesOfTheRawFiles) {
    buildSampleMap(ws);
    setExporting("PaletteExternString", "extern const u16 pal[%arraySize%];");
    // State 0 leaves the tile file out of both extern files, and state 2 moves the collision size
    // to BG_Externs2.h.
    setExporting("TileExternState", 0);
    setExporting("CollisionExternState", 2);
    ws.project.firstLayer->cells[3].tileset = 9; // a cell left out of the map file
    ASSERT_TRUE(exportRaw());
    // The dropped cell takes no room at all: 39 entries remain in layer 0, so its size is 78 and
    // layer 1 starts at 78. With 8 entries of layer 1 the file ends at 78 + 16 = 94.
    EXPECT_EQ(read("BG_Externs.h"), kExternFile1Top +
                                        "#define BG_PALETTE_RAW_SIZE 512\r\n"
                                        "#define BG_MAPS_RAW_LAYER0_OFFSET 0 /* BG_Layer0 */\r\n"
                                        "#define BG_MAPS_RAW_LAYER0_SIZE 78\r\n"
                                        "#define BG_MAPS_RAW_LAYER1_OFFSET 78 /* BG_Layer1 */\r\n"
                                        "#define BG_MAPS_RAW_LAYER1_SIZE 16\r\n"
                                        "#define BG_MAPS_RAW_SIZE 94\r\n");
    EXPECT_EQ(read("BG_Externs2.h"), kExternFile2Top + "#define BG_COLLISIONS_RAW_SIZE 16\r\n");
    EXPECT_EQ(std::filesystem::file_size(out("BG_Maps.raw")), 94u);
    EXPECT_EQ(std::filesystem::file_size(out("BG_Collisions.raw")), 16u);

    // Names that are no C name give macros that are.
    setExporting("MapFileName", "%mapName%/3 maps-v2.bin");
    ASSERT_TRUE(exportRaw());
    // The macro drops the folder and the old extension, turns the space and hyphen into
    // underscores, uses capitals and puts an underscore before the leading digit.
    EXPECT_NE(read("BG_Externs.h").find("#define _3_MAPS_V2_RAW_SIZE 94\r\n"), std::string::npos);
}

TEST_F(RawWriterTest, TileGroupingIsRefused) {
    addSampleTileset(ws);
    addLayer(ws.project, LayerKind::Primary, 1, 1).cells[0] = cell(2, 1);
    addLayer(ws.project, LayerKind::Secondary, 1, 1, true).cells[0] = cell(2, 4);
    EXPECT_FALSE(exportRaw());
    EXPECT_EQ(lastMessage(),
              (RecordedMessage{"Brixa v0.99 - Export",
                               "Tile grouping cannot be exported in binary format: the raw tile "
                               "file holds a single tile group.\n\nPut every layer in tile group "
                               "1, or export to headers instead.",
                               MessageIcon::Warning, MessageButtons::Ok}));
    // The refusal has to come before the first file is created, or a partial export would be left
    // behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(RawWriterTest, WithoutTilesNothingIsExported) {
    addLayer(ws.project, LayerKind::Primary, 1, 1);
    EXPECT_FALSE(exportRaw());
    EXPECT_EQ(lastMessage(),
              (RecordedMessage{"Brixa v0.99 - Export",
                               "There are no tiles in the project so there is nothing to export.",
                               MessageIcon::Information, MessageButtons::Ok}));
}

TEST_F(RawWriterTest, MissingTilesetsAreCountedAndReported) {
    addSampleTileset(ws);
    model::MapLayer& layer = addLayer(ws.project, LayerKind::Primary, 4, 1);
    layer.cells[0] = cell(2, 1);
    layer.cells[1] = cell(7, 1);
    layer.cells[2] = cell(2, 99); // outside the tileset
    layer.cells[3] = cell(2, 4);
    ASSERT_TRUE(exportRaw());
    // Two of the four cells cannot be resolved and are dropped rather than written as zeros, which
    // leaves 2 entries of 2 bytes. The export still succeeds and reports the errors afterwards.
    EXPECT_EQ(testing::readBytes(out("BG_Maps.raw")).size(), 4u);
    EXPECT_EQ(lastMessage().caption, "Brixa v0.99 - Export Map Errors!");
    // The slice must be as long as the expected text, 21 + 1 + 18 = 40 characters, so change both
    // together.
    EXPECT_EQ(lastMessage().text.substr(lastMessage().text.size() - 40),
              "Palette Error Code: 1\nTile Error Code: 4");
    EXPECT_EQ(t.services.beeps.size(), 1u);
}

} // namespace
} // namespace brixa::exporting
