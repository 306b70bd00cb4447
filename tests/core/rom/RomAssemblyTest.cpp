/*
 * Checks the ROM image built from a map: the base ROM, zero bytes up to the next multiple of 1024,
 * a 16-byte marker and then a data block. The block opens with a header of 32-bit values whose
 * offsets count from the start of the block, followed by palettes, tiles and layers. The tests
 * share a small workspace with recorded services, assemble an image into a temporary folder and
 * read the bytes back. Others cover the limits that refuse a map, the messages shown on failure,
 * and how a map run chooses its folder and starts a program.
 */
#include "rom/RomAssembly.h"

#include "base/Allocation.h"
#include "core/export/ReductionFixture.h"
#include "fakes/OrdinaryFileAccess.h"
#include "fakes/TempFolder.h"
#include "fakes/TestWorkspace.h"
#include "io/FileBytes.h"
#include "rom/RomImage.h"
#include "rom/RomPacking.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

namespace brixa::rom {
namespace {

using namespace exporting::fixture;
using model::LayerKind;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::readBytes;
using testing::RecordedMessage;
using testing::u16At;
using testing::u32At;

// GBA colour of an 8-bit colour with both deltas 0.
uint16_t gbaColour(uint8_t r, uint8_t g, uint8_t b) {
    // Five bits remain of each channel, with red lowest and blue highest: (255, 128, 8) becomes
    // 31, 16 and 1, which gives 0x061F.
    return uint16_t((b >> 3) << 10 | (g >> 3) << 5 | (r >> 3));
}

// Gives each test a workspace with a collision tileset, a tileset 2 of four tiles with sixteen
// distinct palettes, and a base ROM on disk. Tests add their own layers, since none exists at the
// start.
struct RomAssemblyTest : ::testing::Test {
    testing::TestWorkspace t;
    model::Workspace& ws = t.workspace;
    testing::TempFolder folder;
    std::string base = folder.file("baseRom.gba");
    std::string out = folder.file("out.gba");
    model::Tileset* tiles = nullptr;

    RomAssemblyTest() {
        model::Tileset& shapes = addTileset(ws.registry, 1, 1, 1);
        shapes.isCollisionTileset = true;
        ws.project.collisionTileset = &shapes;
        tiles = &addTileset(ws.registry, 2, 4, 1);
        for (int bank = 0; bank < 16; ++bank)
            fillBank(*tiles, bank, bank);
        // A tile without symmetry, so a flipped use of it can be told from an upright one. The
        // other tiles stay blank.
        setTile(*tiles, 1, asymmetricPixels(0));
        ws.project.tilesetLoaded = true;
        // 4096 is a multiple of 1024, so the marker follows the base without padding and
        // writtenBlock(4096) finds the block.
        writeBase(4096);
    }

    // Fills the base with a pattern that repeats only after 256 bytes (1, 8, 15 and so on), so
    // bytes shifted on the way into the image would show.
    void writeBase(std::size_t size) {
        std::vector<uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = uint8_t(i * 7 + 1);
        testing::writeBytes(base, bytes);
    }

    // The block of the written image: the bytes after the marker.
    std::vector<uint8_t> writtenBlock(std::size_t markerAt) const {
        const auto merged = readBytes(out);
        return {merged.begin() + std::ptrdiff_t(markerAt + kRomMarkerSize), merged.end()};
    }

    // Reads a header value by its position. Values are four bytes each, so field 8 is at byte 32
    // of the block.
    static int32_t field(const std::vector<uint8_t>& block, int index) {
        return int32_t(u32At(block, std::size_t(index) * 4));
    }

    // The banks cycle through 0, 1 and 2 over blank tiles, and cell 5 alone uses tile 1, flipped.
    // The image therefore needs three palettes and two tiles, which the first test counts on.
    model::MapLayer& primaryOfThreePalettes() {
        model::MapLayer& layer = addLayer(ws.project, LayerKind::Primary, 32, 32);
        for (std::size_t i = 0; i < layer.cellCount(); ++i)
            layer.cells[i] = cell(2, 0, int(i % 3));
        layer.cells[5] = cell(2, 1, 1, model::kAttrHFlip);
        return layer;
    }

    void expectOnlyMessage(const std::string& caption, const std::string& text,
                           MessageIcon icon = MessageIcon::Warning) {
        // Exactly one message may have been recorded. A test that provokes several in turn has to
        // clear the list between them.
        ASSERT_EQ(t.services.messages.size(), 1u);
        EXPECT_EQ(t.services.messages[0],
                  (RecordedMessage{caption, text, icon, MessageButtons::Ok}));
    }
};

TEST_F(RomAssemblyTest, OnePrimaryLayerWithThreePalettes) {
    primaryOfThreePalettes();
    ASSERT_TRUE(AssembleRomImage(ws, base, out));
    EXPECT_TRUE(t.services.messages.empty());

    const auto block = writtenBlock(4096);
    // The header has 17 values of four bytes, so the palettes start at 68. Sixteen palettes of 32
    // bytes follow, which puts the tiles at 580.
    EXPECT_EQ(field(block, 0), 68);
    EXPECT_EQ(field(block, 1), 580);
    EXPECT_EQ(field(block, 2), 2 * 32); // the blank tile and tile 1
    // The first tile layer starts right behind the two tiles, at 644.
    EXPECT_EQ(field(block, 8), 580 + 64);
    EXPECT_EQ(field(block, 11), 32);
    // The horizontal parallax in fixed point with sixteen fraction bits, where 65536 stands for
    // 1.0.
    EXPECT_EQ(field(block, 14), 65536);
    // These fields describe the start position, the collision layer and the second and third tile
    // layers. With a start of 0, 0 and one layer they all stay zero.
    for (int f : {3, 5, 6, 7, 9, 10, 12, 13, 15, 16})
        EXPECT_EQ(field(block, f), 0) << "field " << f;
    ASSERT_EQ(block.size(), 644u + 32u * 32u * 2u);
    EXPECT_EQ(field(block, 4), int32_t(block.size())) << "where the data ends";

    // Palettes: banks 0..2 of the tileset, then 13 zero palettes.
    for (int n = 0; n < 16; ++n) {
        for (int c = 0; c < 16; ++c) {
            const uint8_t* rgb = tiles->image.palette.data() + (n * 16 + c) * 3;
            // Unused palettes are still written, as zeros, so the palette area keeps its 512 bytes
            // and the tiles their offset.
            const uint16_t expected = n < 3 ? gbaColour(rgb[0], rgb[1], rgb[2]) : 0;
            ASSERT_EQ(u16At(block, 68 + std::size_t(n * 16 + c) * 2), expected) << n << "," << c;
        }
    }
    // Tile 1, row 0: pixel x in bits 4x..4x+3, written low half first.
    const Pixels pixels = asymmetricPixels(0);
    uint32_t row0 = 0;
    for (int x = 0; x < 8; ++x)
        row0 |= uint32_t(pixels[std::size_t(x)] & 0x0F) << (4 * x);
    // The blank tile takes the first 32 bytes of the tile area, so tile 1 begins at 580 + 32.
    EXPECT_EQ(u16At(block, 580 + 32), uint16_t(row0 & 0xFFFF));
    EXPECT_EQ(u16At(block, 580 + 34), uint16_t(row0 >> 16));
    // Screen entries: cell 1 is bank 1 of tile 0; cell 5 is tile 1, bank 1, flipped.
    EXPECT_EQ(u16At(block, 644 + 2), 0x1000);
    // Two bytes per entry put cell 5 at offset 10. The value is 0x1000 for bank 1, 0x400 for the
    // horizontal flip and 1 for the tile.
    EXPECT_EQ(u16At(block, 644 + 10), 0x1401);
}

TEST_F(RomAssemblyTest, BlockStartsAtTheNextKilobyteBoundary) {
    addLayer(ws.project, LayerKind::Primary, 1, 1).cells[0] = cell(2, 0);
    const auto baseBytes = readBytes(base);
    ASSERT_TRUE(AssembleRomImage(ws, base, out));
    auto merged = readBytes(out);
    ASSERT_GT(merged.size(), 4096u + 16u);
    EXPECT_TRUE(std::equal(baseBytes.begin(), baseBytes.end(), merged.begin()));
    // Sixteen bytes are compared: the fifteen letters and the zero byte that ends the marker.
    EXPECT_EQ(std::memcmp(merged.data() + 4096, "TessarynFileSys\0", 16), 0);
    const auto block4096 = writtenBlock(4096);

    // Four bytes past a boundary: the next multiple of 1024 after 4100 is 5120, which leaves 1020
    // bytes of padding.
    writeBase(4100);
    ASSERT_TRUE(AssembleRomImage(ws, base, out));
    merged = readBytes(out);
    EXPECT_TRUE(std::all_of(merged.begin() + 4100, merged.begin() + 5120,
                            [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(std::memcmp(merged.data() + 5120, "TessarynFileSys\0", 16), 0);
    // Offsets count from the block itself, so the same map gives the same block wherever it lands
    // in the image.
    EXPECT_EQ(writtenBlock(5120), block4096);
}

TEST_F(RomAssemblyTest, LayersInListOrderWithPaddingAndParallax) {
    // Fifteen cells take 30 bytes, an odd number of 16-bit values, so one zero value must follow
    // to keep the next layer on a multiple of four.
    model::MapLayer& odd = addLayer(ws.project, LayerKind::Primary, 3, 5);
    for (std::size_t i = 0; i < odd.cellCount(); ++i)
        odd.cells[i] = cell(2, 0);
    odd.parallaxX = 1.0f;
    model::MapLayer& collision = addLayer(ws.project, LayerKind::Collision, 3, 1);
    // The collision block stores the flags of the cells. The cell between these two is left as it
    // was created, and the checks skip it.
    collision.cells[0].flags = 0x8001;
    collision.cells[2].flags = 0x0042;
    addLayer(ws.project, LayerKind::Entity, 1, 1);
    model::MapLayer& back = addLayer(ws.project, LayerKind::Secondary, 2, 1);
    back.cells[0] = back.cells[1] = cell(2, 0);
    back.parallaxX = 0.5f;
    back.parallaxY = 0.25f; // not stored

    ASSERT_TRUE(AssembleRomImage(ws, base, out));
    const auto block = writtenBlock(4096);
    // The tile area's start plus its length gives the place where the layers begin.
    const int32_t layers = field(block, 1) + field(block, 2);
    EXPECT_EQ(field(block, 8), layers);
    // 15 values and one zero value: the collision block follows 32 bytes later.
    EXPECT_EQ(u16At(block, std::size_t(layers) + 30), 0);
    EXPECT_EQ(field(block, 7), layers + 32);
    // The width and height of the collision layer.
    EXPECT_EQ(field(block, 5), 3);
    EXPECT_EQ(field(block, 6), 1);
    EXPECT_EQ(u16At(block, std::size_t(layers) + 32), 0x8001);
    EXPECT_EQ(u16At(block, std::size_t(layers) + 36), 0x0042);
    // Three collision values plus a zero value, then the secondary layer.
    EXPECT_EQ(field(block, 9), layers + 32 + 8);
    EXPECT_EQ(field(block, 11), 3);
    EXPECT_EQ(field(block, 12), 2);
    EXPECT_EQ(field(block, 14), 65536);
    // Half of 65536 for a parallax of 0.5.
    EXPECT_EQ(field(block, 15), 32768);
    // No third tile layer. The entity layer takes neither a header field nor, as the size below
    // shows, any bytes.
    EXPECT_EQ(field(block, 10), 0);
    EXPECT_EQ(block.size(), std::size_t(layers) + 32 + 8 + 4);
}

// Field 3: where the console's view starts, x in the low half and y in the
// high half; the console keeps it inside the map, the header only within
// 16 bits. Field 4: the end of the data, also when the collision block or a
// padded layer is last.
TEST_F(RomAssemblyTest, StartPositionAndDataEndFillFieldsThreeAndFour) {
    // A start position and the single 32-bit value it must be stored as.
    struct Case {
        RomStart start;
        uint32_t stored;
    };
    // Each half is limited on its own: negative values become 0 and values above 65535 become
    // 65535. Without the limit, an x of 70000 would spill into the half that holds y.
    const Case cases[] = {
        {{0, 0}, 0},
        {{16, 8}, 16u | 8u << 16},
        {{1000, 65535}, 1000u | 65535u << 16},
        {{-5, -1}, 0},
        {{70000, 65536}, 65535u | 65535u << 16},
    };
    model::MapLayer& odd = addLayer(ws.project, LayerKind::Primary, 3, 5);
    for (std::size_t i = 0; i < odd.cellCount(); ++i)
        odd.cells[i] = cell(2, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start.x) + ", " + std::to_string(c.start.y));
        ASSERT_TRUE(AssembleRomImage(ws, base, out, c.start));
        const auto block = writtenBlock(4096);
        EXPECT_EQ(uint32_t(field(block, 3)), c.stored);
        EXPECT_EQ(field(block, 4), int32_t(block.size()));
        // Holds because the fifteen entries are padded with a zero value.
        EXPECT_EQ(block.size() % 4, 0u);
    }
    addLayer(ws.project, LayerKind::Collision, 3, 5);
    ASSERT_TRUE(AssembleRomImage(ws, base, out));
    const auto block = writtenBlock(4096);
    // The collision layer now comes last. Its fifteen values and one zero value fill 32 bytes, and
    // the end of the data lies behind the padding.
    EXPECT_EQ(field(block, 4), field(block, 7) + 16 * 2);
    EXPECT_EQ(field(block, 4), int32_t(block.size()));
}

// The preview's image is the file Run Map writes, made without a file or a
// message; a refusal comes back as the text the user would have been shown.
TEST_F(RomAssemblyTest, InMemoryImageEqualsTheWrittenOneAndRefusesSilently) {
    primaryOfThreePalettes();
    ASSERT_TRUE(AssembleRomImage(ws, base, out, {24, 16}));
    // Cleared after the written image is made, so the empty list at the end of the test speaks for
    // the two in-memory builds alone.
    t.services.calls.clear();
    const RomImageBuild built =
        BuildRomImageInMemory(ws.project, ws.registry, readBytes(base), {24, 16});
    EXPECT_FALSE(built.refusal);
    EXPECT_EQ(built.image, readBytes(out));

    ws.project.tilesetLoaded = false;
    // The base is empty as well, yet the refusal is about the missing tiles, and the build returns
    // no image beside it.
    const RomImageBuild refused = BuildRomImageInMemory(ws.project, ws.registry, {}, {});
    EXPECT_TRUE(refused.image.empty());
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->text,
              "There are no tiles in the project so there is nothing to export.");
    EXPECT_TRUE(t.services.calls.empty());
}

TEST_F(RomAssemblyTest, MissingTilesetsAreCountedReportedAndLeftOut) {
    // Cells 1 and 2 refer to tileset 9, which the registry does not hold; cells 0 and 3 are sound
    // and must still be exported.
    model::MapLayer& layer = addLayer(ws.project, LayerKind::Primary, 4, 1);
    layer.cells[0] = cell(2, 0);
    layer.cells[1] = cell(9, 0);
    layer.cells[2] = cell(9, 0);
    layer.cells[3] = cell(2, 1);

    ASSERT_TRUE(AssembleRomImage(ws, base, out));
    // Palette reduction meets tileset 9 once per change of tileset; the tile
    // reduction and the layer walk count each cell.
    ASSERT_EQ(t.services.messages.size(), 1u);
    const RecordedMessage& message = t.services.messages[0];
    EXPECT_EQ(message.caption, "Brixa v0.99 - Export Map Errors!");
    EXPECT_EQ(message.icon, MessageIcon::Information);
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the text and leaves the codes to the next test.
    EXPECT_EQ(message.text.rfind("Data errors were encountered while processing your map for "
                                 "exporting.  The mapwill most likely not run correctly.\n\n"
                                 "Palette Error Code: ",
                                 0),
              0u);
    EXPECT_EQ(t.services.beeps, (std::vector<std::pair<int, int>>{{240, 5}}));
    // The beep has to come directly before the message box. The end check keeps the iterator from
    // being advanced past the list when no beep was recorded.
    const auto beep = std::find(t.services.calls.begin(), t.services.calls.end(), "beep");
    ASSERT_NE(beep, t.services.calls.end());
    EXPECT_EQ(*(beep + 1), "messageBox");

    const auto block = writtenBlock(4096);
    EXPECT_EQ(block.size(), std::size_t(field(block, 8)) + 4); // two values, no padding
}

TEST_F(RomAssemblyTest, ErrorCodesAreHexadecimal) {
    model::MapLayer& layer = addLayer(ws.project, LayerKind::Primary, 10, 1);
    // The two tilesets alternate, so each of the five cells of tileset 9 is a new change of
    // tileset. The tile code counts those five cells in both passes, giving 10, shown as a.
    for (int x = 0; x < 10; ++x)
        layer.cells[x] = cell(x % 2 ? 9 : 2, 0); // 5 palette changes to tileset 9, 10 tile errors
    ASSERT_TRUE(AssembleRomImage(ws, base, out));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].text.substr(t.services.messages[0].text.find("Palette")),
              "Palette Error Code: 5\nTile Error Code: a");
}

TEST_F(RomAssemblyTest, RefusesBeforeWritingAnything) {
    // One refused map: a step that builds it on the shared workspace, and the exact message it
    // must produce.
    struct Case {
        const char* name;
        std::function<void(RomAssemblyTest&)> build;
        std::string caption;
        std::string text;
        MessageIcon icon = MessageIcon::Warning;
    };
    const std::vector<Case> cases = {
        {"no tileset",
         [](RomAssemblyTest& f) {
             f.ws.project.tilesetLoaded = false;
             addLayer(f.ws.project, LayerKind::Primary, 1, 1);
         },
         "Brixa v0.99 - Export", "There are no tiles in the project so there is nothing to export.",
         MessageIcon::Information},
        {"four tile layers",
         [](RomAssemblyTest& f) {
             for (int i = 0; i < 4; ++i)
                 addLayer(f.ws.project, i ? LayerKind::Secondary : LayerKind::Primary, 1, 1)
                     .cells[0] = cell(2, 0);
         },
         "Brixa v0.99 - Run Map",
         "This map has 4 tile layers, but a ROM image holds at most 3.  Remove or merge layers to "
         "run the map."},
        {"tile group 2",
         [](RomAssemblyTest& f) {
             addLayer(f.ws.project, LayerKind::Primary, 1, 1).cells[0] = cell(2, 0);
             addLayer(f.ws.project, LayerKind::Secondary, 1, 1, true).cells[0] = cell(2, 0);
         },
         "Brixa v0.99 - Run Map",
         "This map uses tile grouping, but a ROM image holds only one group of tiles.  Set every "
         "layer to tile group 1 to run the map."},
        {"17 palettes",
         [](RomAssemblyTest& f) {
             // All sixteen banks of tileset 2 are used up by the first cells, so a bank with other
             // colours from a second tileset makes the seventeenth palette.
             model::Tileset& more = addTileset(f.ws.registry, 3, 1, 1);
             fillBank(more, 0, 99);
             model::MapLayer& layer = addLayer(f.ws.project, LayerKind::Primary, 17, 1);
             for (int x = 0; x < 16; ++x)
                 layer.cells[x] = cell(2, 0, x);
             layer.cells[16] = cell(3, 0, 0);
         },
         "Brixa v0.99 - Palette Overflow",
         "There are 17 unique palettes in your map, but a ROM image holds at most 16.  Use fewer "
         "unique palettes on your map to run it."},
        {"1025 tiles",
         [](RomAssemblyTest& f) {
             // 64 by 17 gives 1088 tiles, enough for the 1025 that are needed.
             model::Tileset& many = addTileset(f.ws.registry, 3, 64, 17);
             model::MapLayer& layer = addLayer(f.ws.project, LayerKind::Primary, 1025, 1);
             for (int i = 0; i < 1025; ++i) {
                 Pixels p{};
                 // The other pixels set below stay within 1 to 14, so 15 marks one corner. A
                 // mirrored tile has it in another corner and cannot pass for a different tile of
                 // the series.
                 p[0] = 15;
                 // Writes the number in base 14 into pixels 1 to 3, each digit raised by one.
                 // Three digits give 2744 combinations, so all 1025 tiles differ: number 1024 has
                 // the digits 2, 3 and 5 and gets the pixels 3, 4 and 6.
                 for (int d = 1, v = i; d <= 3; ++d, v /= 14)
                     p[std::size_t(d)] = uint8_t(1 + v % 14);
                 setTile(many, i, p);
                 layer.cells[i] = cell(3, i);
             }
         },
         "Brixa v0.99 - Tile Overflow",
         "There are 1025 unique tiles in your map, but a ROM image holds at most 1024.  Use fewer "
         "unique tiles on your map to run it."},
        {"over 512 KB",
         [](RomAssemblyTest& f) {
             // Streamed in 256 raw chunks it takes 80 + 512 + 32 + 12 + 257 * 4 + 256 * 2048
             // bytes, whole 68 + 512 + 32 + 512 * 512 * 2: the smaller is told.
             model::MapLayer& layer = addLayer(f.ws.project, LayerKind::Primary, 512, 512);
             // The chunks alone would fill 524288 bytes and bring the streamed total to 525952.
             // Whole, the map needs 524900, the figure in the message.
             for (std::size_t i = 0; i < layer.cellCount(); ++i)
                 layer.cells[i] = cell(2, 0);
         },
         "Brixa v0.99 - Data Overflow",
         "The map needs 524900 bytes of ROM data, but a ROM image holds at most 524288.  Make the "
         "layers smaller or use fewer unique tiles to run the map."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RomAssemblyTest& f = *this;
        // All cases run on the same workspace, so the layers, messages and tileset flag left by
        // the case before are put back first.
        ws.project.ReleaseLayers();
        t.services.messages.clear();
        ws.project.tilesetLoaded = true;
        c.build(f);
        // Without compression the sizes depend only on the dimensions, which the figures in the
        // last case rely on.
        EXPECT_FALSE(AssembleRomImage(ws, base, out, {}, compress::Choice::None));
        expectOnlyMessage(c.caption, c.text, c.icon);
        // The output path is shared by all cases, so a file written by any one of them would show
        // here.
        EXPECT_FALSE(std::filesystem::exists(out));
        // Two of the cases add a tileset 3. Removing it frees the number for the next one.
        ws.registry.remove(3);
    }
}

// The accepting side of two limits that the refusals above exceed by one: three tile layers and
// sixteen palettes.
TEST_F(RomAssemblyTest, ExactlyThreeTileLayersAndSixteenPalettesFit) {
    model::MapLayer& layer = addLayer(ws.project, LayerKind::Primary, 16, 1);
    for (int x = 0; x < 16; ++x)
        layer.cells[x] = cell(2, 0, x);
    addLayer(ws.project, LayerKind::Secondary, 1, 1).cells[0] = cell(2, 0);
    addLayer(ws.project, LayerKind::Secondary, 1, 1).cells[0] = cell(2, 0);
    ASSERT_TRUE(AssembleRomImage(ws, base, out));
    EXPECT_TRUE(t.services.messages.empty());
    const auto block = writtenBlock(4096);
    EXPECT_EQ(field(block, 1), 580);
    EXPECT_NE(field(block, 10), 0);
    // Colour 1 of the last bank: 15 palettes of 32 bytes and one colour of two bytes into the
    // palette area. It shows that the sixteenth palette was really written.
    EXPECT_EQ(u16At(block, 68 + 15 * 32 + 2),
              gbaColour(tiles->image.palette[(15 * 16 + 1) * 3],
                        tiles->image.palette[(15 * 16 + 1) * 3 + 1],
                        tiles->image.palette[(15 * 16 + 1) * 3 + 2]));
}

TEST_F(RomAssemblyTest, DataFillingTheWorkingBufferExactlyFits) {
    // A header of 80 bytes + 512 + one tile of 32 bytes, 254 raw chunks of a
    // streamed layer (12 + 255 * 4 + 254 * 2048 bytes) and 1220 entries of a
    // whole one: 524288.
    model::MapLayer& large = addLayer(ws.project, LayerKind::Primary, 254 * 32, 32);
    // One and the same tile throughout, so the tile area stays at 32 bytes and the layers make up
    // nearly all the size.
    for (std::size_t i = 0; i < large.cellCount(); ++i)
        large.cells[i] = cell(2, 0);
    // The header, palettes, tile and streamed layer add up to 521848 bytes. The 1220 entries here
    // take the remaining 2440, and their even number needs no padding.
    model::MapLayer& whole = addLayer(ws.project, LayerKind::Secondary, 20, 61);
    for (std::size_t i = 0; i < whole.cellCount(); ++i)
        whole.cells[i] = cell(2, 0);
    ASSERT_TRUE(AssembleRomImage(ws, base, out, {}, compress::Choice::None));
    EXPECT_TRUE(t.services.messages.empty());
    EXPECT_EQ(writtenBlock(4096).size(), kRomDataLimit);
}

// Streamed in raw chunks a 500 x 500 layer passes the limit (256 chunks of
// 2048 bytes); whole it fits, so it goes in whole, as images held it before.
TEST_F(RomAssemblyTest, ALayerTooLargeStreamedGoesInWhole) {
    model::MapLayer& large = addLayer(ws.project, LayerKind::Primary, 500, 500);
    for (std::size_t i = 0; i < large.cellCount(); ++i)
        large.cells[i] = cell(2, 0);
    ASSERT_TRUE(AssembleRomImage(ws, base, out, {}, compress::Choice::None));
    EXPECT_TRUE(t.services.messages.empty());
    const auto block = writtenBlock(4096);
    // Palettes at 68 mean the header without the 12 extra bytes it has when a layer is streamed.
    EXPECT_EQ(field(block, 0), 68);
    EXPECT_EQ(field(block, 11), 500);
    // The whole layer takes 500000 bytes, which brings the block to 500612, below the limit of
    // 524288.
    EXPECT_EQ(block.size(), 68u + 512u + 32u + 500u * 500u * 2u);
}

TEST_F(RomAssemblyTest, FailuresAroundTheFilesAreReported) {
    addLayer(ws.project, LayerKind::Primary, 1, 1).cells[0] = cell(2, 0);

    // Makes the next guarded allocation fail, which must end in a message and a false result. The
    // reset right after the call keeps the fault from reaching later steps.
    base::AllocationFaults::failNext();
    EXPECT_FALSE(AssembleRomImage(ws, base, out));
    base::AllocationFaults::reset();
    expectOnlyMessage("Brixa v0.99 - Low Memory",
                      "There is not enough free memory to allocate a scratch pad for the export "
                      "process.\n\nClosing down other applications may allow you to export "
                      "correctly.");

    t.services.messages.clear();
    const std::string gone = folder.file("gone.gba");
    EXPECT_FALSE(AssembleRomImage(ws, gone, out));
    expectOnlyMessage("Brixa v0.99 - Run Map", "The base ROM <" + gone + "> could not be read.");
    EXPECT_FALSE(std::filesystem::exists(out));

    // The merged file cannot be written: said, and an older copy survives.
    testing::writeBytes(out, {9, 9});
    t.services.messages.clear();
    // Makes the final write fail once the image has been assembled, so only the replacing of the
    // old file is at stake.
    io::FailNextAtomicWrites(1);
    EXPECT_FALSE(AssembleRomImage(ws, base, out));
    ASSERT_EQ(t.services.messages.size(), 1u);
    // Only the beginning is compared; the text after the blank line is left open.
    EXPECT_EQ(t.services.messages[0].caption, "Brixa v0.99 - Run Map");
    EXPECT_EQ(t.services.messages[0].text.rfind(
                  "The ROM image <" + out + "> could not be written.\n\n", 0),
              0u);
    EXPECT_EQ(readBytes(out), (std::vector<uint8_t>{9, 9}));
}

TEST_F(RomAssemblyTest, RunMapWritesMergedRomBesideTheBaseAndOpensIt) {
    addLayer(ws.project, LayerKind::Primary, 1, 1).cells[0] = cell(2, 0);
    const std::string programFolder = folder.path().string();

    // With false as the last argument the run stops before it reaches any of the recorded
    // services.
    EXPECT_FALSE(RunMap(ws, programFolder, false));
    EXPECT_TRUE(t.services.calls.empty());

    ASSERT_TRUE(RunMap(ws, programFolder, true));
    const std::string merged = folder.file("mergedRom.gba");
    // Base, marker, header, palettes and one tile, then four bytes for the layer: its single entry
    // and the zero value that pads it.
    EXPECT_EQ(readBytes(merged).size(), 4096u + 16u + 68u + 512u + 32u + 4u);
    EXPECT_EQ(t.services.openedWithProgram, (std::vector<std::string>{merged}));
    EXPECT_TRUE(t.services.messages.empty());
    // The wait cursor has to be taken back as often as it was set.
    EXPECT_EQ(t.services.waitCursorDepth, 0);
    // The desktop opened the image, so no emulator was started by name.
    EXPECT_TRUE(t.services.startedPrograms.empty());
}

// Without a program of the desktop's for the image, the emulators from the
// distribution are tried by name; when none starts, the user learns what to
// install and where the image is.
TEST_F(RomAssemblyTest, RunMapFallsBackToTheEmulatorsOnThePath) {
    addLayer(ws.project, LayerKind::Primary, 1, 1).cells[0] = cell(2, 0);
    const std::string programFolder = folder.path().string();
    const std::string merged = folder.file("mergedRom.gba");
    // Makes opening with the desktop's program fail, which is what leads to the emulators.
    t.services.openWithProgramSucceeds = false;
    struct Case {
        std::vector<std::string> onPath;
        std::vector<std::string> tried;
        bool told;
    };
    // mgba-qt is tried before mgba, and the search ends with the first that starts. The tried list
    // records failed attempts as well, so the second case shows both names.
    const Case cases[] = {
        {{"mgba-qt", "mgba"}, {"mgba-qt " + merged}, false},
        {{"mgba"}, {"mgba-qt " + merged, "mgba " + merged}, false},
        {{}, {"mgba-qt " + merged, "mgba " + merged}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onPath.size());
        t.services.programsOnPath = c.onPath;
        t.services.startedPrograms.clear();
        t.services.messages.clear();
        // True even when no program starts: the image has been written, and the message says
        // where.
        EXPECT_TRUE(RunMap(ws, programFolder, true));
        EXPECT_EQ(t.services.startedPrograms, c.tried);
        if (c.told)
            expectOnlyMessage("Brixa v0.99 - Run Map",
                              "No program could be started to run the map: the desktop has none "
                              "for ROM images and neither mgba-qt nor mgba was found.  Install the "
                              "emulator (sudo apt-get install mgba-qt) and run the map again.\n\n"
                              "The ROM image was written to <" +
                                  merged + ">.");
        else
            EXPECT_TRUE(t.services.messages.empty());
    }
}

TEST_F(RomAssemblyTest, AvailableOnlyWithABaseRomInTheProgramFolder) {
    const std::string programFolder = folder.path().string();
    EXPECT_TRUE(IsRunMapAvailable(programFolder));
    // Blanks around the folder and a slash at its end are trimmed before the name of the base ROM
    // is added.
    EXPECT_TRUE(IsRunMapAvailable("  " + programFolder + "/ "));
    std::filesystem::remove(base);
    EXPECT_FALSE(IsRunMapAvailable(programFolder));
    // The folder need not exist: with no base ROM found, the path beside the program is what comes
    // back.
    EXPECT_EQ(BaseRomPath("/opt/brixa"), "/opt/brixa/baseRom.gba");
}

// A folder another user owns that this one may still write: made for nobody
// as root, the system's temporary folder (root's) for anyone else.
std::string foldersOfAnotherUser(const testing::TempFolder& folder) {
    // Only root may give a folder to another user, so an ordinary user has to make do with one
    // that already belongs to root.
    if (::geteuid() != 0)
        return std::filesystem::temp_directory_path().string();
    const std::filesystem::path shared = folder.path() / "shared";
    std::filesystem::create_directory(shared);
    // Open to everyone, so a path into the cache can only be due to the owner, not to missing
    // write access.
    std::filesystem::permissions(shared, std::filesystem::perms::all);
    EXPECT_EQ(::chown(shared.c_str(), 65534, 65534), 0);
    return shared.string();
}

// The image (and the save file the emulator writes beside it) goes beside
// the base ROM only in a folder of the user's own, as a build tree is;
// anywhere else, root's installed files among them, to the user's cache.
TEST_F(RomAssemblyTest, MergedRomGoesBesideTheBaseRomOnlyInAFolderOfTheUsersOwn) {
    // The cache is redirected into the temporary folder through the environment, which the whole
    // process shares, so the variable is removed again at the end.
    const std::string cache = folder.file("cache");
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const std::string cached = cache + "/brixa/mergedRom.gba";
    struct Case {
        std::string programFolder;
        std::string expected;
    };
    const Case cases[] = {
        {folder.path().string(), folder.file("mergedRom.gba")},
        {" " + folder.path().string() + "/ ", folder.file("mergedRom.gba")},
        {"/usr/lib", cached},      // a system prefix, though root may write there
        {" /opt/brixa/ ", cached}, // the same, and not there at all
        {foldersOfAnotherUser(folder), cached},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programFolder);
        // A mismatch is recorded and the loop goes on, so the variable is removed even when a case
        // fails.
        EXPECT_EQ(MergedRomPath(c.programFolder), c.expected);
    }
    ::unsetenv("XDG_CACHE_HOME");
}

// An installed program: the editor in <prefix>/bin, the base ROM in
// <prefix>/share/brixa.
TEST_F(RomAssemblyTest, InstalledProgramFindsTheBaseRomInItsDataFolder) {
    const std::filesystem::path prefix = folder.path() / "usr";
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share/brixa");
    // Moves the base ROM instead of copying it, so nothing is left beside the program and the data
    // folder is the only place to find it.
    std::filesystem::rename(base, prefix / "share/brixa/baseRom.gba");
    const std::string programFolder = (prefix / "bin").string();

    EXPECT_TRUE(IsRunMapAvailable(programFolder));
    EXPECT_EQ(BaseRomPath(programFolder), (prefix / "share/brixa/baseRom.gba").string());
    // Though the user may write it: an uninstall would leave the image behind.
    const std::string cache = folder.file("cache");
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    EXPECT_EQ(MergedRomPath(programFolder), cache + "/brixa/mergedRom.gba");
    ::unsetenv("XDG_CACHE_HOME");

    // A copy beside the program wins, as in a build tree.
    testing::writeBytes((prefix / "bin/baseRom.gba").string(), std::vector<uint8_t>(16, 1));
    // The base ROM in the data folder is still there, so this shows which of the two comes first.
    EXPECT_EQ(BaseRomPath(programFolder), (prefix / "bin/baseRom.gba").string());
}

TEST_F(RomAssemblyTest, RunMapWritesToTheUsersCacheWhenTheBaseRomsFolderIsReadOnly) {
    addLayer(ws.project, LayerKind::Primary, 1, 1).cells[0] = cell(2, 0);
    const std::filesystem::path readOnly = folder.path() / "share";
    std::filesystem::create_directories(readOnly);
    std::filesystem::rename(base, readOnly / "baseRom.gba");
    // The folder still belongs to the user; only the write permission is gone. Ownership alone
    // must therefore not be enough to choose it.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const std::string cache = folder.file("cache");
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);

    {
        // The inner block limits the life of this object to the run, so the permission is given
        // back outside its effect.
        testing::OrdinaryFileAccess ordinary; // root, too, is refused the read-only folder
        ASSERT_TRUE(ordinary.applied());
        EXPECT_TRUE(RunMap(ws, readOnly.string(), true));
    }
    ::unsetenv("XDG_CACHE_HOME");
    // Without write permission an ordinary user could not delete the base ROM inside the folder.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    const std::string merged = cache + "/brixa/mergedRom.gba";
    // The size of a complete image, so falling back to the cache still merges the base read from
    // the read-only folder.
    EXPECT_EQ(readBytes(merged).size(), 4096u + 16u + 68u + 512u + 32u + 4u);
    EXPECT_EQ(t.services.openedWithProgram, (std::vector<std::string>{merged}));
}

} // namespace
} // namespace brixa::rom
