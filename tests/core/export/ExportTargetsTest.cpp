// The tool-chain targets: what each writes, parsed back and checked against
// the raw export of the same map; the screen-block order; the refusals; and
// files left alone when their content did not change.

#include "TargetFixture.h"
#include "export/targets/AgbTilePage.h"
#include "export/targets/MapLayout.h"
#include "export/targets/TargetOutput.h"
#include "io/JsonDocument.h"
#include "io/PaletteFile.h"
#include "io/PngReader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace brixa::exporting {
namespace {

using namespace fixture;
namespace fs = std::filesystem;

// Where cells of a 64 x 64 layer go in screen-block order, worked by hand:
// block n = (x / 32) + (y / 32) * 2, 1024 entries a block, rows of 32 in it.
TEST(ScreenBlockOrder, PutsEachCellWhereTheHardwareReadsIt) {
    // The index is a place in the written data and x, y the cell that belongs there. The test goes
    // from place to cell, the direction in which cellOf answers.
    struct Case {
        int width, height, x, y;
        std::size_t index;
    };
    // The factor 2 for the lower block holds for layers 64 cells wide. A 32 x 64 layer is one
    // block across, so its lower half is block 1: cell (3, 40) lies in row 8 of that block, at
    // 1024 + 8 * 32 + 3 = 1283.
    const Case cases[] = {
        {64, 64, 0, 0, 0},
        {64, 64, 31, 0, 31},
        {64, 64, 0, 1, 32},
        {64, 64, 32, 0, 1024},
        {64, 64, 33, 1, 1024 + 32 + 1},
        {64, 64, 0, 32, 2048},
        {64, 64, 31, 63, 3071},
        {64, 64, 32, 32, 3072},
        {64, 64, 63, 63, 4095},
        {64, 32, 40, 5, 1024 + 5 * 32 + 8},
        {32, 64, 3, 40, 1024 + 8 * 32 + 3},
        // 40 x 20 is padded to two whole blocks; cell (39, 19) is in the second.
        {40, 20, 39, 19, 1024 + 19 * 32 + 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " (" +
                     std::to_string(c.x) + "," + std::to_string(c.y) + ")");
        const LayoutOrder order(c.width, c.height, MapLayout::ScreenBlocks);
        // The cell number counts row by row over the layer's real width, not the padded one: (39,
        // 19) of the 40 x 20 layer is 19 * 40 + 39 = 799, though its entry sits at 1639. The type
        // is signed because -1 stands for padding.
        EXPECT_EQ(order.cellOf(c.index), std::ptrdiff_t(c.y * c.width + c.x));
    }
    // The layer has 800 cells and its two blocks 2048 entries, so the other 1248 places belong to
    // no cell. A caller has to check for -1 before it indexes the cells.
    const LayoutOrder padded(40, 20, MapLayout::ScreenBlocks);
    EXPECT_EQ(padded.count(), 2048u);
    EXPECT_EQ(padded.cellOf(1024 + 8), -1); // column 40 of the first row
    EXPECT_EQ(padded.cellOf(20 * 32), -1);  // row 20 of the first block
    // One block or less is row by row already and is not padded.
    const LayoutOrder small(20, 2, MapLayout::ScreenBlocks);
    // The order reports Cells although ScreenBlocks was asked for, so layout() tells which order
    // is in use. The count is then the bare 20 * 2 = 40 cells, not a block of 1024.
    EXPECT_EQ(small.layout(), MapLayout::Cells);
    EXPECT_EQ(small.count(), 40u);
}

TEST(ScreenBlockOrder, ReordersEveryEntryOfALayerOnce) {
    TargetLayer layer;
    layer.width = 64;
    layer.height = 64;
    // Each entry holds its own cell number, so a value in the reordered data tells which cell it
    // came from.
    for (int i = 0; i < 64 * 64; ++i)
        layer.entries.push_back(uint16_t(i));
    const std::vector<uint16_t> blocks = layer.inLayout(MapLayout::ScreenBlocks);
    ASSERT_EQ(blocks.size(), 4096u);
    EXPECT_EQ(blocks[1024], 32);      // (32, 0)
    EXPECT_EQ(blocks[2048], 32 * 64); // (0, 32)
    EXPECT_EQ(blocks[4095], 4095);    // (63, 63)
    // The input is ascending and has no duplicates. If the sorted result equals it, no entry was
    // lost, doubled or replaced by padding, which the three spot checks above could not show.
    std::vector<uint16_t> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, layer.entries);
    EXPECT_EQ(layer.inLayout(MapLayout::Cells), layer.entries);
}

// The sample map unless a test builds its own.
// A tile layer on top whose cells all show tile 0 of the sample page.
model::MapLayer& filledLayer(model::MapProject& project, int width, int height) {
    model::MapLayer& layer = addLayer(project, model::LayerKind::Primary, width, height);
    std::fill_n(layer.cells.get(), layer.cellCount(), cell(2, 0));
    return layer;
}

struct ExportTargetsTest : TargetTest {
    void SetUp() override {
        // The test's name selects its fixture: one that starts with "Own" begins with an empty
        // workspace and builds its map itself. Renaming a test across that prefix changes the map
        // it runs on.
        if (!std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                 .starts_with("Own"))
            buildSampleMap(ws);
    }
};

TEST_F(ExportTargetsTest, GritFilesDeclareAndHoldTheReducedMapInEachFormat) {
    // The raw export is the reference for the other targets. Tiles are read as 4-byte words, one
    // per row of eight 4-bit pixels; map entries and colours are 2 bytes each.
    const std::vector<uint32_t> tiles = littleEndian(raw("BG_Tiles.raw"), 4);
    const std::vector<uint32_t> maps = littleEndian(raw("BG_Maps.raw"), 2);
    const std::vector<uint32_t> palette = littleEndian(raw("BG_Palette.raw"), 2);
    // The raw map file holds the layers one after another without a separator. The first layer is
    // 20 x 2 cells, so it takes entries 0 to 39 and the second layer takes the rest.
    const std::vector<uint32_t> layer0(maps.begin(), maps.begin() + 40);
    const std::vector<uint32_t> layer1(maps.begin() + 40, maps.end());
    ASSERT_EQ(layer1.size(), 8u);

    // Keyed by the symbol the header must declare. The type string also decides the element width
    // in the checks below, so it has to match the width the values were read with.
    const std::map<std::string, std::pair<std::string, std::vector<uint32_t>>> expected = {
        {"level1Tiles", {"unsigned int", tiles}},
        {"level1BG_Layer0Map", {"unsigned short", layer0}},
        {"level1BG_Layer1Map", {"unsigned short", layer1}},
        {"level1Pal", {"unsigned short", palette}},
    };
    // The header has to be the same for all three formats; what changes is where the values are
    // found.
    for (const char* format : {"s", "c", "bin"}) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(runTarget("grit", {{"format", format}})) << lastMessage().text;
        const std::string header = read("level1.h");
        EXPECT_NE(header.find("#ifndef GRIT_LEVEL1_H\n#define GRIT_LEVEL1_H\n"), std::string::npos);
        EXPECT_EQ(header.find("Time-stamp"), std::string::npos);
        const auto declared = parseGritHeader(header);
        // The size is compared first, so a surplus declaration fails here instead of passing
        // unnoticed in the loop, which looks up expected symbols only.
        ASSERT_EQ(declared.size(), expected.size());
        for (const auto& [symbol, typed] : expected) {
            SCOPED_TRACE(symbol);
            const Declared& d = declared.at(symbol);
            const int width = typed.first == "unsigned int" ? 4 : 2;
            EXPECT_EQ(d.type, typed.first);
            // The declared length counts bytes and the array bound counts elements: the first
            // layer's 40 entries of 2 bytes give a length of 80 and a bound of 40.
            EXPECT_EQ(d.len, (long long)(typed.second.size()) * width);
            EXPECT_EQ(d.count, d.len / width);
        }
        std::map<std::string, std::vector<uint32_t>> values;
        // Binary files carry no symbols, so each file is matched to its symbol by hand. The source
        // formats hold all the arrays in one file and are parsed by symbol.
        if (std::string(format) == "bin") {
            values["level1Tiles"] = littleEndian(bytes("level1.img.bin"), 4);
            values["level1BG_Layer0Map"] = littleEndian(bytes("level1BG_Layer0.map.bin"), 2);
            values["level1BG_Layer1Map"] = littleEndian(bytes("level1BG_Layer1.map.bin"), 2);
            values["level1Pal"] = littleEndian(bytes("level1.pal.bin"), 2);
        } else {
            const std::string text = read(std::string("level1.") + format);
            values = parseGritValues(text);
            if (std::string(format) == "s") {
                EXPECT_NE(text.find("\t.section .rodata\n\t.align\t2\n\t.global level1Tiles\t\t@ " +
                                    std::to_string(tiles.size() * 4) +
                                    " unsigned chars\n"
                                    "\t.hidden level1Tiles\nlevel1Tiles:\n"),
                          std::string::npos);
                // The closing mark is 17 characters long with its line break, so finding it at
                // size - 17 means that nothing follows it.
                EXPECT_EQ(text.rfind("@}}BLOCK(level1)\n"), text.size() - 17);
            }
        }
        // Indexing creates an empty vector for a symbol that was not found, so a missing array
        // shows up as a mismatch under its own name.
        for (const auto& [symbol, typed] : expected)
            EXPECT_EQ(values[symbol], typed.second) << symbol;
    }
}

TEST_F(ExportTargetsTest, OwnMapOfOneLayerGetsThePlainMapNameAndTheNameOptionNamesAll) {
    buildSampleMap(ws, false);
    // A character that cannot stand at its place in a C name turns into one underscore. In
    // "9-hills.v2" these are the leading digit, the dash and the dot, which gives "__hills_v2" for
    // the symbols and the file name alike.
    ASSERT_TRUE(runTarget("grit", {{"name", "9-hills.v2"}})) << lastMessage().text;
    const auto declared = parseGritHeader(read("__hills_v2.h"));
    EXPECT_EQ(declared.count("__hills_v2Map"), 1u);
    EXPECT_EQ(declared.count("__hills_v2Tiles"), 1u);
    EXPECT_EQ(declared.count("__hills_v2Pal"), 1u);
}

// A 64 x 64 layer with marks in three of its blocks: screen-block order in
// grit, gba-toolchain and the template export, cell order where asked.
TEST_F(ExportTargetsTest, OwnWideMapIsWrittenInScreenBlocksWhereTheTargetExpectsThem) {
    addSampleTileset(ws);
    ws.project.path = "/maps/wide.brx";
    // The filler cells come out as entry 0 and the three marks below as other values, so the
    // position of a mark in the output shows the order that was used.
    model::MapLayer& layer = filledLayer(ws.project, 64, 64);
    layer.setName("Main");
    layer.cells[32] = cell(2, 1);                                 // (32, 0)
    layer.cells[32 * 64] = cell(2, 4);                            // (0, 32)
    layer.cells[33 * 64 + 33] = cell(2, 1, 0, model::kAttrHFlip); // (33, 33)

    ASSERT_TRUE(runTarget("gba-toolchain")) << lastMessage().text;
    const std::vector<uint32_t> blocks = littleEndian(bytes("wide.map.bin"), 2);
    ASSERT_EQ(blocks.size(), 4096u);
    // The reduction numbers the tiles itself, so the entry for tile 1 is taken from the output and
    // compared with later places instead of being written here as a constant.
    const uint32_t mark = blocks[1024];
    EXPECT_NE(mark, 0u);
    EXPECT_NE(blocks[2048], 0u);
    // Cell (33, 33) is column 1, row 1 of block 3, so it is found at 3072 + 32 + 1 = 3105. It
    // shows the same tile mirrored, hence the same entry with the horizontal flip bit 0x400 set.
    EXPECT_EQ(blocks[3072 + 32 + 1], mark | 0x400u);
    // Three marks and nothing else: a mark written twice, or a stray entry, would change the
    // number of zeros.
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), 0u), 4096 - 3);

    // In flat order the same cells are found by row and layer width: (33, 33) is now at 33 * 64 +
    // 33 = 2145.
    ASSERT_TRUE(runTarget("gba-toolchain", {{"layout", "flat"}}));
    const std::vector<uint32_t> flat = littleEndian(bytes("wide.map.bin"), 2);
    EXPECT_EQ(flat[32], mark);
    EXPECT_EQ(flat[33 * 64 + 33], mark | 0x400u);

    // The two targets have opposite defaults. The raw export is flat unless "sbb" is given, while
    // gba-toolchain uses screen blocks unless "flat" is given; with matching layouts their entries
    // must be equal.
    ASSERT_TRUE(runTarget("raw", {{"layout", "sbb"}})) << lastMessage().text;
    EXPECT_EQ(littleEndian(bytes("BG_Maps.raw"), 2), blocks);
    ASSERT_TRUE(runTarget("raw"));
    EXPECT_EQ(littleEndian(bytes("BG_Maps.raw"), 2), flat);
    ASSERT_TRUE(runTarget("c", {{"layout", "sbb"}}));
    EXPECT_NE(read("BG_Maps.cpp").find("bgMap[4096]"), std::string::npos);
}

// Colour index = bank x 16 + colour, cell by cell as the gba-toolchain files
// of the same map say, rows bottom first.
TEST_F(ExportTargetsTest, ButanoBitmapsDrawEachLayerInItsBanks) {
    // The flat layout lets the loop below read cell (x, y) at y * 20 + x. These files serve as the
    // reference from which the bitmap's pixels are worked out.
    ASSERT_TRUE(runTarget("gba-toolchain", {{"layout", "flat"}}));
    const std::vector<uint32_t> tiles = littleEndian(bytes("level1.img.bin"), 4);
    const std::vector<uint32_t> map = littleEndian(bytes("level1BG_Layer0.map.bin"), 2);
    ASSERT_TRUE(runTarget("butano")) << lastMessage().text;

    const std::vector<uint8_t> bmp = bytes("graphics/level1_bg_layer0.bmp");
    // 1078 bytes are the 14-byte file header, the 40-byte info header and 256 colours of 4 bytes.
    // The check comes first because the field reads below index the vector without a bounds check.
    ASSERT_GE(bmp.size(), 1078u);
    const auto field = [&bmp](std::size_t at, int width) {
        return littleEndian(
            std::vector<uint8_t>(bmp.begin() + long(at), bmp.begin() + long(at) + width), width)[0];
    };
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(field(14, 4), 40u);  // info header size
    EXPECT_EQ(field(18, 4), 256u); // width: 20 cells padded to 32
    EXPECT_EQ(field(22, 4), 256u); // height, positive: bottom row first
    EXPECT_EQ(field(28, 2), 8u);   // bits per pixel
    EXPECT_EQ(field(30, 4), 0u);   // no compression
    // A bitmap pads its rows to a multiple of 4 bytes. Rows of 256 one-byte pixels already are
    // one, so no filler enters the size or the row arithmetic below.
    EXPECT_EQ(bmp.size(), 1078u + 256u * 256u);
    const uint32_t offset = field(10, 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 20; ++x) {
            // The low ten bits of an entry are the tile, 0x400 and 0x800 the horizontal and
            // vertical flips, and the top four bits the bank.
            const uint32_t entry = map[std::size_t(y * 20 + x)];
            const uint32_t tile = entry & 0x3FF;
            for (int py = 0; py < 8; ++py)
                for (int px = 0; px < 8; ++px) {
                    // The flip is undone on the reading side: for a mirrored cell, screen pixel 2
                    // comes from tile pixel 5.
                    const int sx = entry & 0x400 ? 7 - px : px;
                    const int sy = entry & 0x800 ? 7 - py : py;
                    // A tile is eight words, one per row, with the leftmost pixel in the lowest
                    // four bits. Pixel 5 is therefore reached by a shift of 20.
                    const uint32_t colour = (tiles[tile * 8 + std::size_t(sy)] >> (4 * sx)) & 15;
                    // Rows are stored bottom first, so the map's top line is row 255 of the file
                    // and the first line of the second cell row is 255 - 8 = 247.
                    const std::size_t row = std::size_t(255 - (y * 8 + py));
                    ASSERT_EQ(bmp[offset + row * 256 + std::size_t(x * 8 + px)],
                              (entry >> 12) * 16 + colour)
                        << "cell " << x << "," << y;
                }
        }

    io::JsonDocument json;
    std::string message;
    const std::vector<uint8_t> text = bytes("graphics/level1_bg_layer0.json");
    ASSERT_TRUE(json.parse(text.data(), text.size(), message)) << message;
    EXPECT_EQ(json.root().member("type").string(), "regular_bg");
    EXPECT_EQ(json.root().member("bpp_mode").string(), "bpp_4_manual");
    // 32 colours are two banks of 16; the count covers whole banks, including the transparent
    // colour of each.
    EXPECT_EQ(json.root().member("colors_count").integer(), 32);
    for (const char* flag :
         {"repeated_tiles_reduction", "flipped_tiles_reduction", "palette_reduction"})
        EXPECT_EQ(json.root().member(flag).boolean(), true) << flag;
    EXPECT_FALSE(json.root().member("big"));
}

TEST_F(ExportTargetsTest, OwnMapPastFiveHundredAndTwelvePixelsIsBigForButano) {
    addSampleTileset(ws);
    ws.project.path = "/maps/Wide Level.brx";
    // Neither side is a multiple of 32 cells, so the export has to pad both: 70 x 40 becomes 96 x
    // 64.
    model::MapLayer& layer = filledLayer(ws.project, 70, 40);
    layer.setName("Main");
    // 71 is the row length plus one, so the five tiles run down the diagonal: tile 1 at (1, 1),
    // tile 5 at (5, 5).
    for (int tile = 1; tile < 6; ++tile)
        layer.cells[std::size_t(tile * 71)] = cell(2, tile);
    // Reduction is off for the tiles variant and still off when BuildTargetMap is called below, so
    // the tile count there describes the same unreduced map that was exported.
    ws.project.unoptimised = true;
    ASSERT_TRUE(runTarget("butano", {{"variant", "tiles"}})) << lastMessage().text;
    // The export succeeds and still reports the new name, since the files and symbols no longer
    // match the map's own spelling.
    EXPECT_NE(lastMessage().text.find("\"Wide Level\" is named \"wide_level\""), std::string::npos)
        << lastMessage().text;
    const std::string header = read("include/wide_level_map.h");
    EXPECT_NE(
        header.find("bn::regular_bg_map_cell wide_level_cells[" + std::to_string(96 * 64) + "]"),
        std::string::npos);
    EXPECT_NE(header.find("wide_level(wide_level_cells[0], bn::size(96, 64), "
                          "bn::compression_type::NONE, 1, true);"),
              std::string::npos);
    const std::vector<uint8_t> strip = bytes("graphics/wide_level_tiles.bmp");
    // Width and height occupy bytes 18 to 25 of a bitmap, so 26 bytes are the least that can be
    // read below.
    ASSERT_GE(strip.size(), 26u);
    TargetMap map;
    std::string message;
    ASSERT_TRUE(BuildTargetMap(ws, 0, 0, map, message)) << message;
    // The strip is one tile wide with the tiles stacked downwards: 8 pixels across and 8 for each
    // tile in height.
    EXPECT_EQ(littleEndian({strip.begin() + 18, strip.begin() + 26}, 4),
              (std::vector<uint32_t>{8, uint32_t(map.tiles.size()) * 8}));
    for (const char* item : {"wide_level_tiles", "wide_level_palette"})
        EXPECT_TRUE(fs::exists(out(std::string("graphics/") + item + ".json"))) << item;

    // Butano's converter would keep a tile per cell of a map that is not reduced.
    EXPECT_FALSE(runTarget("butano"));
    // One tile for each cell of the padded map, 96 * 64 = 6144, and Butano's own empty tile make
    // 6145.
    EXPECT_NE(lastMessage().text.find("6145 tiles"), std::string::npos) << lastMessage().text;
    ws.project.unoptimised = false;
    ASSERT_TRUE(runTarget("butano")) << lastMessage().text;
    const std::string json = read("graphics/wide_level.json");
    EXPECT_NE(json.find("\"big\": true"), std::string::npos);
    EXPECT_NE(json.find("\"repeated_tiles_reduction\": true"), std::string::npos);
    const std::vector<uint8_t> bmp = bytes("graphics/wide_level.bmp");
    // 96 x 64 cells are 768 x 512 pixels. The width goes past 512, which is why the map is marked
    // big.
    EXPECT_EQ(littleEndian({bmp.begin() + 18, bmp.begin() + 26}, 4),
              (std::vector<uint32_t>{96 * 8, 64 * 8}));
}

TEST_F(ExportTargetsTest, TheAgbPageHoldsEachTileOnceForEveryBankItIsDrawnIn) {
    ASSERT_TRUE(runTarget("agb")) << lastMessage().text;
    model::IndexedImage image;
    std::string message;
    const std::vector<uint8_t> png = bytes("level1.png");
    ASSERT_TRUE(io::DecodePng(png.data(), png.size(), "level1.png", image, message)) << message;
    EXPECT_EQ(image.width, kAgbPageTilesAcross * 8);
    // agb reads colours: colour 0 of each bank has alpha 0, the others 255.
    const std::string text(png.begin(), png.end());
    // The raw bytes are searched because the decoded image is checked for its pixel indices, not
    // for alpha. In a PNG chunk the length stands in the 4 bytes before the type, and the data
    // starts right after it.
    const std::size_t trns = text.find("tRNS");
    ASSERT_NE(trns, std::string::npos);
    // PNG stores the length with the high byte first, so 256 is the bytes 0, 0, 1, 0. Read as
    // little-endian they give 0x00010000.
    ASSERT_EQ(littleEndian({png.begin() + long(trns) - 4, png.begin() + long(trns)}, 4)[0],
              0x00010000u); // the length, big-endian: 256
    for (std::size_t i = 0; i < 256; ++i)
        ASSERT_EQ(png[trns + 4 + i], i % 16 == 0 ? 0 : 255) << i;

    TargetMap map;
    ASSERT_TRUE(BuildTargetMap(ws, 0, 0, map, message)) << message;
    const AgbTilePage page = MakeAgbTilePage(map);
    EXPECT_EQ(image.pixels, page.image.pixels);
    // Every cell drawn from the page shows what its entry shows.
    const TileRowTable rows(map.tiles);
    // The page's cell lists run parallel to the map's layers and entries, so the same l and i name
    // one cell in both forms.
    for (std::size_t l = 0; l < map.layers.size(); ++l)
        for (std::size_t i = 0; i < map.layers[l].entries.size(); ++i) {
            const uint16_t entry = map.layers[l].entries[i];
            const AgbCell cell = page.layers[l][i];
            const uint32_t tile = cell & kAgbTileMask;
            for (int y = 0; y < 8; ++y) {
                // The page cell has flip bits of its own. They are resolved here on the page side,
                // while the row table is asked for the row as the entry displays it.
                const int sy = cell & kAgbFlipVertical ? 7 - y : y;
                for (int x = 0; x < 8; ++x) {
                    const int sx = cell & kAgbFlipHorizontal ? 7 - x : x;
                    // The page is 16 tiles across. Tile 18 is in page row 1, column 2, so its
                    // corner is at pixel (16, 8). The division has to come before the
                    // multiplication: 18 / 16 * 8 is 8, but 18 * 8 / 16 would be 9.
                    const std::size_t at =
                        std::size_t((tile / 16 * 8 + uint32_t(sy)) * uint32_t(image.width) +
                                    tile % 16 * 8 + uint32_t(sx));
                    // A table row packs eight pixels of one byte each, the leftmost in the lowest
                    // byte. The whole byte is compared, so a tile taken from the wrong bank fails
                    // even where its 4-bit colours agree.
                    ASSERT_EQ(image.pixels[at], uint8_t(rows.row(entry, y) >> (8 * x)));
                }
            }
        }
}

TEST_F(ExportTargetsTest, PaletteFilesHoldAllSixteenBanksOfTheMapOrOfThePage) {
    const std::vector<uint32_t> gba = littleEndian(raw("BG_Palette.raw"), 2);
    ASSERT_TRUE(runTarget("palette")) << lastMessage().text;
    for (const char* file : {"level1.pal", "level1.gpl", "level1.act"}) {
        SCOPED_TRACE(file);
        std::vector<io::PaletteColour> colours;
        std::string message;
        ASSERT_TRUE(io::ReadPaletteFile(out(file), colours, message)) << message;
        ASSERT_EQ(colours.size(), 256u);
        for (std::size_t i = 0; i < 256; ++i) {
            // The files hold 8 bits a channel and the map 5, so the colours are compared after
            // packing them back, red lowest: (200, 0, 8) gives 25 | 1 << 10 = 1049.
            const uint32_t back = uint32_t(colours[i][0] >> 3) | uint32_t(colours[i][1] >> 3) << 5 |
                                  uint32_t(colours[i][2] >> 3) << 10;
            ASSERT_EQ(back, gba[i]) << "colour " << i;
        }
    }
    // With "page" as the source, the palette comes from the active tileset instead of the reduced
    // map, so that tileset has to be chosen before the export.
    ws.project.activeTilesetId = 2;
    ASSERT_TRUE(runTarget("palette", {{"source", "page"}, {"format", "gpl"}, {"name", "page"}}));
    std::vector<io::PaletteColour> colours;
    std::string message;
    ASSERT_TRUE(io::ReadPaletteFile(out("page.gpl"), colours, message)) << message;
    EXPECT_EQ(colours, io::PaletteColoursOf(ws.registry.find(2)->image.palette));
    // Naming a format limits the export to that one file; the run without a format wrote all
    // three.
    EXPECT_FALSE(fs::exists(out("page.pal")));
}

// Each row: what is wrong, the target and its options, and the reason given.
TEST_F(ExportTargetsTest, RefusesWhatTheTargetCannotHoldAndWritesNothing) {
    // Each case starts from a good sample map, spoils it in one respect and expects a failure
    // whose message contains the reason. Matching the text keeps a refusal for some other cause
    // from passing.
    struct Case {
        const char* what;
        std::function<void(TargetContext&)> spoil;
        const char* target;
        std::vector<std::pair<std::string, std::string>> options;
        const char* reason;
    };
    // Despite its name this adds a further layer of the given size and leaves the sample's layers
    // as they are. The sizes are captured by value because the inner function runs long after this
    // call has returned.
    const auto resize = [](int width, int height) {
        return [width, height](TargetContext& test) {
            filledLayer(test.ws.project, width, height).setName("Big");
        };
    };
    const Case cases[] = {
        {"a name of punctuation",
         [](TargetContext&) {},
         "grit",
         {{"name", "-.-"}},
         "cannot become a name"},
        {"a keyword", [](TargetContext&) {}, "gba-toolchain", {{"name", "int"}}, "keyword"},
        {"a Butano keyword", [](TargetContext&) {}, "butano", {{"name", "???"}}, "cannot become"},
        {"a layer past 64 cells in screen blocks", resize(65, 8), "grit", {}, "at most 64 x 64"},
        {"the same for the template export",
         resize(8, 65),
         "raw",
         {{"layout", "sbb"}},
         "at most 64 x 64"},
        {"a layer past 2048 cells for Butano", resize(2050, 1), "butano", {}, "2048 cells"},
        {"tile group 2",
         [](TargetContext& test) {
             addLayer(test.ws.project, model::LayerKind::Secondary, 4, 4, true).setName("G2");
         },
         "grit",
         {},
         "tile group 2"},
        {"more than 16 palettes",
         [](TargetContext& test) {
             // One tile is drawn in 16 banks filled with different colours, so these cells alone
             // use up the hardware's 16 palettes. Those of the sample map take the total past the
             // limit.
             model::Tileset& tiles = addTileset(test.ws.registry, 3, 1, 1);
             Pixels pixels{};
             pixels.fill(1);
             setTile(tiles, 0, pixels);
             model::MapLayer& layer = addLayer(test.ws.project, model::LayerKind::Secondary, 17, 1);
             for (int bank = 0; bank < 16; ++bank) {
                 fillBank(tiles, bank, 20 + bank);
                 layer.cells[std::size_t(bank)] = cell(3, 0, bank);
             }
         },
         "agb",
         {},
         "palettes"},
        {"more than 1024 tiles",
         [](TargetContext& test) {
             // 33 x 32 gives 1056 tiles, above the 1024 an entry's ten bits can number. Random
             // pixels keep them from merging as duplicates or mirror images, and the fixed seed
             // repeats the same tiles on every run.
             model::Tileset& tiles = addTileset(test.ws.registry, 3, 33, 32);
             std::mt19937 rng(5);
             model::MapLayer& layer =
                 addLayer(test.ws.project, model::LayerKind::Secondary, 33, 32);
             for (int t = 0; t < tiles.tileCount; ++t) {
                 Pixels pixels{};
                 for (uint8_t& p : pixels)
                     p = uint8_t(rng() % 16);
                 setTile(tiles, t, pixels);
                 layer.cells[std::size_t(t)] = cell(3, t);
             }
         },
         "palette",
         {},
         "unique tiles"},
        {"Butano's own empty tile past 1024",
         [](TargetContext& test) {
             // 32 x 32 tiles are exactly the 1024 that fit, so only the empty tile Butano adds
             // causes the refusal.
             model::Tileset& tiles = addTileset(test.ws.registry, 3, 32, 32);
             std::mt19937 rng(6);
             // The first layer is replaced, not joined by a new one, so its old tiles drop out of
             // the count. The size and the cell array have to change together, because cellCount
             // follows from the size.
             model::MapLayer& layer = *test.ws.project.firstLayer;
             layer.width = 32;
             layer.height = 32;
             layer.cells = std::make_unique<model::TileCell[]>(32 * 32);
             for (int t = 0; t < tiles.tileCount; ++t) {
                 Pixels pixels{};
                 // Colours run from 1 to 15, so no pixel is colour 0 and no tile here can stand in
                 // for the empty one.
                 for (uint8_t& p : pixels)
                     p = uint8_t(rng() % 15 + 1);
                 setTile(tiles, t, pixels);
                 layer.cells[std::size_t(t)] = cell(3, t);
             }
             // The remaining graphics layers are pointed at a tile that is already counted. Any
             // tile of their own would raise the total and blur the expected 1025.
             for (model::MapLayer* other = layer.next; other; other = other->next) {
                 for (std::size_t i = 0; other->isGraphicsLayer() && i < other->cellCount(); ++i)
                     other->cells[i] = cell(3, 0);
             }
         },
         "butano",
         {},
         "1025 tiles"},
        {"an output folder inside a file",
         [](TargetContext& test) {
             // A plain file stands where the output path needs a folder, so the folder cannot be
             // created beneath it.
             testing::writeBytes(test.out("file"), {1});
             test.options.path = test.out("file") + "/out/";
         },
         "grit",
         {},
         "is a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new workspace and folder for each case keep one case's damage and files out of the
        // next. The sample map is built before spoil runs, since some cases alter its layers.
        TargetContext test;
        buildSampleMap(test.ws);
        c.spoil(test);
        EXPECT_FALSE(test.runTarget(c.target, c.options));
        EXPECT_NE(test.lastMessage().text.find(c.reason), std::string::npos)
            << test.lastMessage().text;
        std::size_t files = 0;
        // Folders are counted as well as files, so even an empty output folder left by a refused
        // export fails the test. The name "file" is skipped because the last case creates it
        // itself.
        for (const auto& entry : fs::recursive_directory_iterator(test.folder.path()))
            files += entry.path().filename() != "file";
        EXPECT_EQ(files, 0u);
    }
}

// Old bytes and new: only a change writes the file.
TEST(WriteFileIfChanged, LeavesAFileAloneWhenItsBytesAreTheSame) {
    struct Case {
        const char* what;
        std::string old; // "-": no file
        std::string now;
        bool changed;
    };
    // The last case is 3145728 equal bytes with the difference in the byte after them, so a
    // comparison that stopped early would take the files for the same.
    const Case cases[] = {
        {"the same", "abcdef", "abcdef", false},
        {"no file yet", "-", "abc", true},
        {"longer", "abc", "abcdef", true},
        {"a prefix of the old", "abcdef", "abc", true},
        {"one byte differs", "abcdef", "abcXef", true},
        {"empty to empty", "", "", false},
        {"a large file that differs at its end", std::string(3 << 20, 'x') + "a",
         std::string(3 << 20, 'x') + "b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder folder;
        const std::string path = folder.file("f");
        if (std::string(c.old) != "-") {
            testing::writeBytes(path, std::vector<uint8_t>(c.old.begin(), c.old.end()));
            // The file is dated back five hours so that a rewrite shows as a new time even where
            // the file system keeps time coarsely.
            fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(5));
        }
        const auto before = fs::exists(path) ? fs::last_write_time(path) : fs::file_time_type{};
        // The flag starts with the wrong answer, so the test passes only if the function sets it
        // in both cases.
        bool changed = !c.changed;
        std::string message;
        ASSERT_TRUE(WriteFileIfChanged(
            path, [&c](base::ByteWriter& out) { out.bytes(c.now.data(), c.now.size()); }, changed,
            message))
            << message;
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(readText(path), c.now);
        // The time has to stay for equal bytes and move for different ones. For a file that did
        // not exist, the default time stands in as the old value.
        EXPECT_EQ(fs::last_write_time(path) == before, !c.changed);
    }
}

TEST_F(ExportTargetsTest, ASecondExportOfAnUnchangedMapRewritesNoFile) {
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>
        runs = {{"grit", {}},
                {"grit", {{"format", "c"}}},
                {"butano", {}},
                {"butano", {{"variant", "tiles"}}},
                {"gba-toolchain", {}},
                {"agb", {}},
                {"palette", {}},
                {"c", {}},
                {"raw", {}}};
    // Each into a folder of its own, with its own depfile.
    const auto runAll = [&] {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(runs[i].first);
            // The folder is named by the run's number because grit and butano appear twice. Under
            // the target's name, the second variant would overwrite files of the first and count
            // as a change.
            options.path = out(std::to_string(i)) + "/";
            ASSERT_TRUE(runTarget(runs[i].first, runs[i].second, options.path + "deps.d"))
                << lastMessage().text;
        }
    };
    runAll();
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(5);
    std::map<std::string, fs::file_time_type> times;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
        if (entry.is_regular_file()) {
            // The first run's files are dated back here, so a write in the second run gives the
            // file a new time. The dependency files lie in the same folders and are held to the
            // same rule.
            fs::last_write_time(entry.path(), old);
            times[entry.path().string()] = old;
        }
    runAll();
    for (const auto& [path, time] : times)
        EXPECT_EQ(fs::last_write_time(path), time) << path;

    // A changed cell (of a tile seen before it) rewrites the map, not the
    // tiles or the palette.
    ws.project.firstLayer->cells[39] = cell(2, 1, 0, model::kAttrVFlip);
    options.path = folder.path().string() + "/";
    ASSERT_TRUE(runTarget("gba-toolchain"));
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (entry.is_regular_file())
            fs::last_write_time(entry.path(), old);
    // The cell keeps its tile and loses only the vertical flip. The reduced tiles and colours
    // therefore stay the same, and one map entry differs from the export whose files were just
    // dated back.
    ws.project.firstLayer->cells[39] = cell(2, 1, 0, 0);
    ASSERT_TRUE(runTarget("gba-toolchain"));
    EXPECT_NE(fs::last_write_time(out("level1BG_Layer0.map.bin")), old);
    EXPECT_EQ(fs::last_write_time(out("level1.img.bin")), old);
    EXPECT_EQ(fs::last_write_time(out("level1.pal.bin")), old);
}

TEST_F(ExportTargetsTest, TheDependencyFileNamesEveryOutputAndTheMapAndItsPages) {
    // Make needs a space and a # escaped with a backslash and a $ doubled. The inputs are repeated
    // at the end as targets without a recipe, so that make does not stop when one of them has been
    // deleted.
    EXPECT_EQ(MakeDependencies({"out/a b.s", "out/a b.h"}, {"level$1.brx", "pages/p#1.bmp"}),
              "out/a\\ b.s \\\n out/a\\ b.h: \\\n level$$1.brx \\\n pages/p\\#1.bmp\n"
              "\nlevel$$1.brx:\n\npages/p\\#1.bmp:\n");
    // Pages on disk are inputs; a page the map holds but whose file is gone is not.
    const std::string page = out("tiles2.bmp");
    // One byte is enough, since the page only has to exist on disk to be listed.
    testing::writeBytes(page, {0});
    ws.registry.find(2)->path = page;
    addTileset(ws.registry, 3, 1, 1).path = out("gone.bmp");
    ws.project.path = out("level1.brx");
    ASSERT_TRUE(runTarget("gba-toolchain", {}, out("level1.d"))) << lastMessage().text;
    // The expected text is built with MakeDependencies, whose format was checked above, so this
    // compares which files are named and in what order: tiles, layer maps, palette, then the map
    // before its pages.
    EXPECT_EQ(read("level1.d"),
              MakeDependencies({out("level1.img.bin"), out("level1BG_Layer0.map.bin"),
                                out("level1BG_Layer1.map.bin"), out("level1.pal.bin")},
                               {out("level1.brx"), page}));
}

} // namespace
} // namespace brixa::exporting
