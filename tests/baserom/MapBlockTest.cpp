// The base ROM's reader of the appended map block, compiled for this machine
// and fed blocks that the engine builds.

extern "C" {
#include "mapblock.h"
}

#include "core/export/ReductionFixture.h"
#include "export/ExportMap.h"
#include "model/MapProject.h"
#include "rom/RomImage.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace brixa::rom {
namespace {

using namespace exporting::fixture;
using model::LayerKind;

// One layer for build to add: its kind, its size in cells and one factor that is used for both the
// x and the y parallax.
struct LayerPlan {
    LayerKind kind;
    int width;
    int height;
    float parallax = 1.0f;
};

// A cartridge-like memory: junk up to a 1024-byte boundary, then the marker
// and the block, the whole of it aligned as the console's address space is.
class Cartridge {
public:
    static constexpr std::size_t kSize = 1024 * 1024;
    // A multiple of 1024 (3 x 1024), since FindMapMarker looks for the marker at such boundaries.
    static constexpr std::size_t kBlockAt = 3072;

    // Aligned to 1024, so address(n) is a multiple of 1024 exactly when n is. aligned_alloc needs
    // a size that is a multiple of the alignment, and its memory has to be released with free,
    // hence the deleter.
    Cartridge() : memory_(static_cast<uint8_t*>(std::aligned_alloc(1024, kSize)), std::free) {
        // A fixed pattern that is the same in each run, so whatever the block does not cover holds
        // junk instead of convenient zeros.
        for (std::size_t i = 0; i < kSize; ++i)
            memory_.get()[i] = uint8_t(i * 13 + 5);
    }

    void put(std::size_t at, const void* bytes, std::size_t count) {
        std::memcpy(memory_.get() + at, bytes, count);
    }
    void putBlock(const std::vector<uint8_t>& block) {
        put(kBlockAt, kRomMarker, kRomMarkerSize);
        put(kBlockAt + kRomMarkerSize, block.data(), block.size());
    }
    // Overwrites one 32-bit header field of the block already in memory, leaving the rest as
    // built. Fields are counted from the end of the marker: field 4 starts 16 bytes after it.
    void setField(int index, int32_t value) {
        put(kBlockAt + kRomMarkerSize + std::size_t(index) * 4, &value, 4);
    }

    uintptr_t address(std::size_t at) const { return uintptr_t(memory_.get() + at); }
    const uint8_t* at(std::size_t offset) const { return memory_.get() + offset; }

private:
    std::unique_ptr<uint8_t, decltype(&std::free)> memory_;
};

class MapBlockTest : public ::testing::Test {
protected:
    model::MapProject project;
    model::TilesetRegistry registry;
    Cartridge cartridge;

    // Tiles 1 and 2 get different pixels, so the reduction cannot merge them; the tile count of 2
    // expected below rests on this.
    MapBlockTest() {
        model::Tileset& tiles = addTileset(registry, 2, 4, 1);
        fillBank(tiles, 0, 1);
        setTile(tiles, 1, asymmetricPixels(0));
        setTile(tiles, 2, asymmetricPixels(1));
    }

    // Adds the layers to the project, reduces the map, builds the block and puts it into the
    // cartridge. Layers stay in the project, so a test that builds again has to call
    // project.ReleaseLayers first, or the new block would hold the earlier layers too.
    RomBlock build(const std::vector<LayerPlan>& layers, RomStart start = {}) {
        // Runs on across the layers, so the cells alternate between tiles 1 and 2 throughout:
        // after a layer of 15 cells the next graphics layer begins with tile 2.
        int n = 0;
        for (const LayerPlan& plan : layers) {
            model::MapLayer& layer = addLayer(project, plan.kind, plan.width, plan.height);
            layer.parallaxX = layer.parallaxY = plan.parallax;
            if (layer.isGraphicsLayer())
                for (std::size_t i = 0; i < layer.cellCount(); ++i)
                    layer.cells[i] = cell(2, 1 + (n++ % 2));
        }
        exporting::ExportReduction reduction = exporting::reduceMap(project, registry, false);
        RomBlock block = BuildRomBlock(project, registry, reduction, start);
        cartridge.putBlock(block.bytes);
        return block;
    }

    const uint8_t* marker() const { return cartridge.at(Cartridge::kBlockAt); }
};

TEST_F(MapBlockTest, FindsTheMarkerOnlyAtA1024ByteBoundary) {
    EXPECT_EQ(FindMapMarker(cartridge.address(0), cartridge.address(Cartridge::kSize)), nullptr);
    cartridge.put(1500, kRomMarker, kRomMarkerSize); // inside the program: not a block
    EXPECT_EQ(FindMapMarker(cartridge.address(0), cartridge.address(Cartridge::kSize)), nullptr);
    build({{LayerKind::Primary, 2, 2}});
    // The search starts at the end of the program, rounded up.
    EXPECT_EQ(FindMapMarker(cartridge.address(2049), cartridge.address(Cartridge::kSize)),
              marker());
    // A start that already lies on the boundary is itself searched, while one byte more rounds up
    // to 4096 and passes the block.
    EXPECT_EQ(
        FindMapMarker(cartridge.address(Cartridge::kBlockAt), cartridge.address(Cartridge::kSize)),
        marker());
    EXPECT_EQ(FindMapMarker(cartridge.address(Cartridge::kBlockAt + 1),
                            cartridge.address(Cartridge::kSize)),
              nullptr);
    // This range ends 15 bytes into the marker, so the marker does not fit whole and must not be
    // matched.
    EXPECT_EQ(FindMapMarker(cartridge.address(0), cartridge.address(Cartridge::kBlockAt + 15)),
              nullptr);
}

// Heights are not stored: each comes from where the next block starts, also
// across the padding value of a layer with an odd number of cells and past
// entity layers, which have no block.
TEST_F(MapBlockTest, ReadsTheLayersInListOrderWithTheirSizesAndFactors) {
    // The first layer has 3 x 5 = 15 cells and so is followed by one padding value. The 16 values
    // still hold only 5 whole rows of 3.
    const RomBlock block = build({{LayerKind::Secondary, 3, 5, 0.25f},
                                  {LayerKind::Entity, 1, 1},
                                  {LayerKind::Secondary, 6, 4, 0.5f},
                                  {LayerKind::Primary, 8, 6},
                                  {LayerKind::Collision, 8, 6}});
    Map map{};
    ASSERT_TRUE(ReadMap(marker(), &map));
    const uint8_t* header = marker() + kRomMarkerSize;
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(map.palettes), header + kRomHeaderSize);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(map.tiles), header + block.header[1]);
    EXPECT_EQ(map.tileCount, 2);
    // Five layers go in, but the entity layer has no block and the collision layer is reported in
    // fields of its own.
    ASSERT_EQ(map.layerCount, 3);
    const int widths[] = {3, 6, 8};
    const int heights[] = {5, 4, 6};
    // Factors are fixed point with 16 fraction bits: 0.25 x 65536 = 16384, 0.5 gives 32768 and the
    // default of 1.0 gives 65536.
    const int32_t factors[] = {16384, 32768, 65536};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Header fields from 8 on hold the offsets of the layer blocks, counted from the header
        // and not from the marker before it.
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(map.layers[i].entries),
                  header + block.header[std::size_t(8 + i)]);
        EXPECT_EQ(map.layers[i].width, widths[i]);
        EXPECT_EQ(map.layers[i].height, heights[i]);
        EXPECT_EQ(map.layers[i].parallax, factors[i]);
    }
    EXPECT_EQ(map.collisionWidth, 8);
    EXPECT_EQ(map.collisionHeight, 6);
    EXPECT_EQ(map.width, 8);
    EXPECT_EQ(map.height, 6);
}

// Without a collision layer the view scrolls over the largest layer.
TEST_F(MapBlockTest, WithoutACollisionLayerTheLargestLayerIsTheMap) {
    build({{LayerKind::Primary, 9, 7}, {LayerKind::Secondary, 12, 3, 0.5f}});
    Map map{};
    ASSERT_TRUE(ReadMap(marker(), &map));
    ASSERT_EQ(map.layerCount, 2);
    EXPECT_EQ(map.layers[0].height, 7);
    EXPECT_EQ(map.collisionWidth, 0);
    // Width and height are taken separately: 12 comes from the second layer and 7 from the first,
    // so the map's size is that of neither layer alone.
    EXPECT_EQ(map.width, 12);
    EXPECT_EQ(map.height, 7);
}

// The last block's layer ends where the data ends, whatever the other layers'
// heights; a block from an editor that left the field 0 still gets the old
// guess (the tallest other layer).
TEST_F(MapBlockTest, TheLastLayerEndsWhereTheDataEnds) {
    struct Case {
        const char* what;
        std::vector<LayerPlan> layers;
        int lastHeight;
    };
    // In the first case the last layer is the taller one, which the old guess would read as 20
    // rows instead of 31.
    const Case cases[] = {
        {"no collision layer",
         {{LayerKind::Secondary, 4, 20, 0.5f}, {LayerKind::Primary, 9, 31}},
         31},
        {"an odd number of cells", {{LayerKind::Primary, 4, 4}, {LayerKind::Secondary, 3, 5}}, 5},
        {"the collision block last",
         {{LayerKind::Primary, 6, 40}, {LayerKind::Collision, 6, 40}},
         40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        project.ReleaseLayers();
        build(c.layers);
        Map map{};
        ASSERT_TRUE(ReadMap(marker(), &map));
        // With a collision layer this is still a tile layer, as map.layers does not list the
        // collision layer. The block after it then bounds its height.
        const int last = map.layerCount - 1;
        EXPECT_EQ(map.layers[last].height, c.lastHeight);
        // Each case has exactly two layers, so comparing the first two heights is enough.
        EXPECT_EQ(map.height, std::max(c.layers[0].height, c.layers[1].height));
    }

    project.ReleaseLayers();
    build(cases[0].layers);
    // Field 4 is the end of the data. Set to 0, it leaves only the other layer's height to go by,
    // so the layer of 31 rows is read with 20.
    cartridge.setField(4, 0);
    Map map{};
    ASSERT_TRUE(ReadMap(marker(), &map));
    EXPECT_EQ(map.layers[1].height, 20);
}

// A layer larger than one background comes laid out for streaming: its size
// is in its layout, and its block's start bounds the layer before it.
TEST_F(MapBlockTest, ReadsStreamedLayersBesideWholeOnes) {
    const RomBlock block =
        build({{LayerKind::Primary, 8, 6}, {LayerKind::Secondary, 100, 40, 0.5f}});
    // A streamed layer leaves its width and offset fields at 0 and is found through its
    // kFieldLayerStreamed field instead.
    EXPECT_EQ(block.header[kFieldLayerWidth + 1], 0);
    EXPECT_EQ(block.header[kFieldLayerOffset + 1], 0);
    Map map{};
    ASSERT_TRUE(ReadMap(marker(), &map));
    ASSERT_EQ(map.layerCount, 2);
    EXPECT_NE(map.layers[0].entries, nullptr);
    EXPECT_EQ(map.layers[0].height, 6);
    const MapLayer& streamed = map.layers[1];
    // The null entries pointer is what tells a streamed layer from a whole one.
    EXPECT_EQ(streamed.entries, nullptr);
    const uint8_t* header = marker() + kRomMarkerSize;
    EXPECT_EQ(streamed.streamed.layout, header + block.header[kFieldLayerStreamed + 1]);
    EXPECT_EQ(streamed.width, 100);
    EXPECT_EQ(streamed.height, 40);
    // A chunk covers 32 x 32 cells, so 100 cells across need 4 columns (3 would reach only 96) and
    // 40 cells down need 2 rows.
    EXPECT_EQ(streamed.streamed.columns, 4);
    EXPECT_EQ(streamed.streamed.rows, 2);
    EXPECT_EQ(streamed.streamed.compressed, 1);
    EXPECT_EQ(streamed.parallax, 32768);
    EXPECT_EQ(map.width, 100);
    EXPECT_EQ(map.height, 40);
    // The first chunk is an LZ77 stream of one screen block.
    const uint8_t* chunk = StreamedMapChunk(&streamed.streamed, 0, 0);
    // 0x10 is the type byte of the console's LZ77 format, and the next three bytes give the
    // unpacked size, lowest first: 32 x 32 entries of 2 bytes are 2048.
    EXPECT_EQ(chunk[0], 0x10);
    EXPECT_EQ(chunk[1] | chunk[2] << 8 | chunk[3] << 16, 2048);
}

// Each case builds a good block and checks that it is read before one value is broken, so the
// refusal can only come from that value.
TEST_F(MapBlockTest, RefusesStreamedLayoutsThatDoNotFitTheirBlock) {
    struct Case {
        const char* what;
        int at;        // byte in the layout; -1 for a header field
        int32_t value; // a 16-bit value at `at`, or the field's value
        int field = 0;
    };
    // A 70 x 70 layer needs 3 x 3 = 9 chunks. Its table starts at byte 12 with 4 bytes for each
    // chunk, and the end offset follows at 12 + 4 x 9 = 48. The table thus runs to byte 52, which
    // is why a first chunk at 20 lies inside it.
    const Case cases[] = {
        {"no width", 0, 0},
        {"more chunk columns than the width needs", 4, 5},
        {"fewer chunk rows than the height needs", 6, 1},
        {"the first chunk inside the table", 12, 20},
        {"a chunk off its word boundary", 16, 0x7F},
        {"the end past the block", 12 + 4 * 9, 0x7FF0},
        {"no end of data", -1, 0, kFieldDataEnd},
        {"a layout inside the header", -1, 40, kFieldLayerStreamed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        project.ReleaseLayers();
        const RomBlock block = build({{LayerKind::Primary, 70, 70}});
        Map map{};
        ASSERT_TRUE(ReadMap(marker(), &map));
        if (c.at < 0) {
            cartridge.setField(c.field, c.value);
        } else {
            // Only two bytes are replaced. In a 4-byte table entry they are the low half, and the
            // high half keeps what was built.
            const uint16_t value = uint16_t(c.value);
            cartridge.put(Cartridge::kBlockAt + kRomMarkerSize +
                              std::size_t(block.header[kFieldLayerStreamed]) + std::size_t(c.at),
                          &value, 2);
        }
        EXPECT_FALSE(ReadMap(marker(), &map));
    }
}

TEST_F(MapBlockTest, ReadsTheStartPosition) {
    build({{LayerKind::Primary, 90, 40}}, {300, 72});
    Map map{};
    ASSERT_TRUE(ReadMap(marker(), &map));
    EXPECT_EQ(map.startX, 300);
    EXPECT_EQ(map.startY, 72);
    // Field 3 packs both coordinates, x in the low 16 bits and y in the high ones. Both are
    // unsigned, so 0xFFFF reads as 65535 and not as -1.
    cartridge.setField(3, int32_t(0xFFFF0001u));
    ASSERT_TRUE(ReadMap(marker(), &map));
    EXPECT_EQ(map.startX, 1);
    EXPECT_EQ(map.startY, 65535);
    // Zero is a valid start at the top left corner, not a reason to refuse the block.
    cartridge.setField(3, 0);
    ASSERT_TRUE(ReadMap(marker(), &map));
    EXPECT_EQ(map.startX, 0);
    EXPECT_EQ(map.startY, 0);
}

TEST_F(MapBlockTest, RefusesHeadersThatDescribeNoBlock) {
    struct Case {
        const char* what;
        int field;
        int32_t value;
    };
    // Several values sit just beyond a rule. 65536 is the first width that needs more than 16
    // bits, 524292 is one word past 524288 and still a multiple of 4, so the limit has to catch
    // it, and 60002 is even but no multiple of 4. An offset of 12 would put a layer block on top
    // of header field 3.
    const Case cases[] = {
        {"palettes inside the header", 0, 0},
        {"tiles past the data", 1, 524288},
        {"a negative tile length", 2, -32},
        {"tiles running past the data", 2, 524288},
        {"a collision layer without height", 6, 0},
        {"a collision block off its boundary", 7, 70},
        {"a layer block inside the header", 8, 12},
        {"a layer wider than a layer can be", 11, 65536},
        {"the data ending before the last block", 4, 600},
        {"the data ending past the limit", 4, 524292},
        {"the data ending off its boundary", 4, 60002},
        {"a negative data end", 4, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        project.ReleaseLayers();
        build({{LayerKind::Primary, 4, 4}, {LayerKind::Collision, 4, 4}});
        Map map{};
        ASSERT_TRUE(ReadMap(marker(), &map));
        cartridge.setField(c.field, c.value);
        EXPECT_FALSE(ReadMap(marker(), &map));
    }
}

} // namespace
} // namespace brixa::rom
