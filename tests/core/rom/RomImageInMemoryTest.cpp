// The preview's image: every layer whole while that fits the data limit,
// else large layers streamed in Run Map's compressed chunks.

#include "core/export/ReductionFixture.h"
#include "export/StreamedMapLayout.h"
#include "rom/RomPacking.h"

#include <gtest/gtest.h>

namespace brixa::rom {
namespace {

using namespace exporting::fixture;

// Builds the value with the lowest byte first, so bytes 1E 00 00 00 read as 30. There is no bounds
// check: all four bytes from at onwards must lie inside the vector.
uint32_t wordAt(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

TEST(RomImageInMemory, LargeLayersGoInWholeUnlessTheyOverflow) {
    struct Case {
        int side;
        bool streamed;
    };
    const Case cases[] = {
        {100, false}, // 20,000 bytes whole
        {512, true},  // 512 KiB whole, and more with the header
    };
    // The non-zero filler makes a header offset that lands in the base read as 0xEEEEEEEE, not as
    // a believable small number.
    const std::vector<uint8_t> base(4096, 0xEE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        model::MapProject project;
        model::TilesetRegistry registry;
        model::Tileset& tiles = addTileset(registry, 2, 4, 1);
        fillBank(tiles, 0, 1);
        setTile(tiles, 1, asymmetricPixels(0));
        project.tilesetLoaded = true;
        model::MapLayer& layer = addLayer(project, model::LayerKind::Primary, c.side, c.side);
        for (std::size_t i = 0; i < layer.cellCount(); ++i)
            layer.cells[i] = cell(2, 1);
        const RomImageBuild built = BuildRomImageInMemory(project, registry, base, {});
        // An ASSERT that fails leaves the whole test, so the image is not read after a refusal.
        // The message is only evaluated on failure, when there is a refusal to read.
        ASSERT_FALSE(built.refusal) << built.refusal->text;
        const std::size_t header = base.size() + kRomMarkerSize;
        if (!c.streamed) {
            EXPECT_EQ(wordAt(built.image, header), kRomHeaderSize);
            EXPECT_EQ(wordAt(built.image, header + 4 * kFieldLayerWidth), uint32_t(c.side));
            continue;
        }
        // The first header word is the header's own size, which tells the two forms apart.
        ASSERT_EQ(wordAt(built.image, header), kRomStreamedHeaderSize);
        // A streamed layer leaves its ordinary width at zero and gives a layout offset instead,
        // counted from the start of the header.
        EXPECT_EQ(wordAt(built.image, header + 4 * kFieldLayerWidth), 0u);
        const uint32_t layout = wordAt(built.image, header + 4 * kFieldLayerStreamed);
        ASSERT_GT(layout, 0u);
        EXPECT_EQ(wordAt(built.image, header + layout + 8), exporting::kStreamedChunksCompressed);
    }
}

} // namespace
} // namespace brixa::rom
