/*
 * Checks the cost estimate for an exported map. The map and tileset from the fixture are gathered
 * into a list of byte arrays, that list is costed under one compression choice, and each resulting
 * figure can be turned into a line of text. Stored sizes are compared with what the compressors
 * and the streamed layout produce for the same bytes, so the estimate cannot drift from them. The
 * tests address assets by position, so they depend on the gathering order: palettes, tiles, then
 * the maps in layer order.
 */
#include "export/CartridgeCost.h"

#include "ReductionFixture.h"
#include "compress/DecodeTime.h"
#include "export/StreamedMapLayout.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using namespace fixture;
using compress::Choice;
using compress::Method;
using model::LayerKind;

class CartridgeCostTest : public ::testing::Test {
protected:
    model::MapProject project;
    model::TilesetRegistry registry;

    // Two drawn tiles in two banks; a small ground of 4 x 2 cells and a sky
    // larger than one background.
    CartridgeCostTest() {
        model::Tileset& tiles = addTileset(registry, 2, 4, 1);
        fillBank(tiles, 0, 1);
        fillBank(tiles, 1, 2);
        setTile(tiles, 1, asymmetricPixels(0));
        setTile(tiles, 2, asymmetricPixels(1));
        model::MapLayer& ground = addLayer(project, LayerKind::Primary, 4, 2);
        // The tile alternates 1, 2 along a row while the bank is the row number: cell 3 is tile 2
        // in bank 0, cell 4 is tile 1 in bank 1. Both tiles therefore occur in both banks.
        for (std::size_t i = 0; i < ground.cellCount(); ++i)
            ground.cells[i] = cell(2, 1 + int(i % 2), int(i / 4));
        ground.setName("ground");
        model::MapLayer& sky = addLayer(project, LayerKind::Secondary, 70, 3);
        for (std::size_t i = 0; i < sky.cellCount(); ++i)
            sky.cells[i] = cell(2, 2);
        sky.setName("sky");
        // The collision layer must add no asset: the gathering test expects four, the last being
        // the sky.
        addLayer(project, LayerKind::Collision, 4, 2);
    }
};

TEST_F(CartridgeCostTest, GathersEachArrayTheExportWrites) {
    const std::vector<CartridgeAsset> assets = GatherCartridgeAssets(project, registry, {});
    // Asserted rather than expected, because the lines below index the list.
    ASSERT_EQ(assets.size(), 4u);
    EXPECT_EQ(assets[0].name, "Palettes");
    EXPECT_EQ(assets[0].bytes.size(), 2u * 32);
    EXPECT_EQ(assets[1].name, "Tiles, group 1");
    EXPECT_EQ(assets[1].bytes.size(), 2u * 32);
    EXPECT_EQ(assets[2].name, "Map ground");
    // 4 x 2 cells at two bytes an entry.
    ASSERT_EQ(assets[2].bytes.size(), 16u);
    // Unique tiles 0 and 1 in bank 0, then in bank 1: entries 0, 1, 0, 1, 0x1000, ...
    EXPECT_EQ(assets[2].bytes[0], 0);
    // Entries are stored low byte first, so entry n starts at byte 2n and this is the low byte of
    // entry 1.
    EXPECT_EQ(assets[2].bytes[2], 1);
    EXPECT_EQ(assets[2].bytes[8], 0);
    // High byte of entry 4, the first cell of the second row: 0x1000 is stored as 0x00, 0x10.
    EXPECT_EQ(assets[2].bytes[9], 0x10);
    // A width of 0 marks a map that is loaded whole; the sky below carries its size in cells
    // instead.
    EXPECT_EQ(assets[2].streamedWidth, 0);
    EXPECT_EQ(assets[3].name, "Map sky");
    EXPECT_EQ(assets[3].bytes.size(), 70u * 3 * 2);
    EXPECT_EQ(assets[3].streamedWidth, 70);
    EXPECT_EQ(assets[3].streamedHeight, 3);
    EXPECT_EQ(assets[3].destination, compress::Destination::Wram);

    // The Export dialog's offsets move the entries as the export does.
    ExportOptions options;
    // The second ground entry uses unique tile 1, so its low byte becomes 1 + 5 = 6.
    options.tileIndexOffset = 5;
    EXPECT_EQ(GatherCartridgeAssets(project, registry, options)[2].bytes[2], 6);
}

TEST_F(CartridgeCostTest, EachChoiceStoresTheAssetsAsTheCompressorsDo) {
    const std::vector<CartridgeAsset> assets = GatherCartridgeAssets(project, registry, {});
    struct Case {
        Choice choice;
        std::optional<Method> method; // for the assets loaded whole
    };
    const Case cases[] = {
        {Choice::None, std::nullopt},
        {Choice::Lz77, Method::Lz77},
        {Choice::Lz77Vram, Method::Lz77Vram},
        {Choice::Rle, Method::Rle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(compress::InfoOf(c.choice).name);
        const CartridgeCost cost = CostOnCartridge(assets, c.choice);
        EXPECT_EQ(cost.message, "");
        ASSERT_EQ(cost.assets.size(), assets.size());
        std::size_t total = 0;
        for (std::size_t i = 0; i < assets.size(); ++i) {
            const AssetCost& asset = cost.assets[i];
            EXPECT_EQ(asset.rawBytes, assets[i].bytes.size());
            total += asset.storedBytes;
            // Index 3 is the sky, the one streamed asset in the gathered list; a change to the
            // fixture's layers has to be matched here.
            if (i == 3) {
                // The sky goes in streamed: its layout's size.
                StreamedMapLayout layout;
                std::string message;
                std::vector<uint16_t> entries(70 * 3);
                // Joins the byte pairs back into 16-bit entries, low byte first, because the
                // layout takes entries and not bytes: 0x00, 0x10 gives 0x1000.
                for (std::size_t e = 0; e < entries.size(); ++e)
                    entries[e] = uint16_t(assets[3].bytes[2 * e] | assets[3].bytes[2 * e + 1] << 8);
                ASSERT_TRUE(LayOutStreamedMap(entries.data(), 70, 3, c.choice, layout, message));
                EXPECT_TRUE(asset.streamed);
                EXPECT_EQ(asset.storedBytes, layout.bytes.size());
                continue;
            }
            EXPECT_FALSE(asset.streamed);
            EXPECT_EQ(asset.method, c.method);
            std::vector<uint8_t> stored;
            std::optional<Method> method;
            std::string message;
            // Video memory is the destination for the three assets that get here; the sky, bound
            // for work RAM, has already left through the continue.
            ASSERT_TRUE(compress::CompressAs(c.choice, compress::Destination::Vram,
                                             assets[i].bytes.data(), assets[i].bytes.size(), stored,
                                             method, message));
            EXPECT_EQ(asset.storedBytes, stored.size()) << asset.name;
        }
        // The sum was taken before the streamed branch, so it includes the sky.
        EXPECT_EQ(cost.totalBytes, total);
    }
}

// LZ77 has a measured decoding time: the whole asset through the call that
// writes to where it goes (into video memory, plain LZ77 goes through work
// RAM), a chunk for a streamed layer; RLE has none.
TEST_F(CartridgeCostTest, DecodingTimesComeFromTheMeasuredTable) {
    const std::vector<CartridgeAsset> assets = GatherCartridgeAssets(project, registry, {});
    const CartridgeCost lz77 = CostOnCartridge(assets, Choice::Lz77);
    const double perByte11 = *compress::CyclesPerByte(0x11);
    ASSERT_TRUE(lz77.assets[1].decodeMicroseconds);
    // The tiles asset is 2 x 32 = 64 raw bytes. Cycles divided by the clock rate give seconds, and
    // 1e6 turns them into microseconds.
    EXPECT_DOUBLE_EQ(*lz77.assets[1].decodeMicroseconds,
                     perByte11 * 64 / compress::kProcessorHz * 1e6);
    // The time covers one chunk of 2048 bytes, not the layer: the sky itself has only 420 raw
    // bytes.
    EXPECT_DOUBLE_EQ(*lz77.assets[3].decodeMicroseconds,
                     perByte11 * 2048 / compress::kProcessorHz * 1e6);
    const CartridgeCost vram = CostOnCartridge(assets, Choice::Lz77Vram);
    EXPECT_DOUBLE_EQ(*vram.assets[1].decodeMicroseconds,
                     *compress::CyclesPerByte(0x12) * 64 / compress::kProcessorHz * 1e6);
    EXPECT_FALSE(CostOnCartridge(assets, Choice::Rle).assets[1].decodeMicroseconds);
    EXPECT_FALSE(CostOnCartridge(assets, Choice::None).assets[1].decodeMicroseconds);
}

TEST(AssetCostText, SaysWhatEachFigureIs) {
    struct Case {
        AssetCost cost;
        const char* text;
    };
    // Values are in field order: name, raw bytes, stored bytes, method, streamed, microseconds.
    // Streamed data can be larger than its source, as in 420 raw and 2108 stored. Times are shown
    // in milliseconds with two decimals, so 2577.4 becomes 2.58. A missing time is mentioned only
    // where there is a method; the two rows without one say nothing about decoding.
    const Case cases[] = {
        {{"Palettes", 64, 64, std::nullopt, false, std::nullopt},
         "64 bytes raw, stored as they are"},
        {{"Map sky", 420, 2108, std::nullopt, true, std::nullopt},
         "420 bytes raw, 2108 stored in raw chunks"},
        {{"Tiles", 2048, 612, Method::Lz77, false, 2580.0},
         "2048 bytes raw, 612 stored (lz77), decoded in 2.58 ms"},
        {{"Map sky", 8192, 300, Method::Lz77, true, 2577.4},
         "8192 bytes raw, 300 stored (lz77 chunks), a chunk decoded in 2.58 ms"},
        {{"Tiles", 2048, 700, Method::Rle, false, std::nullopt},
         "2048 bytes raw, 700 stored (rle), decoding time not measured"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetCostText(c.cost), c.text);
}

} // namespace
} // namespace brixa::exporting
