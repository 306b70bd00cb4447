// The preview's image: streamed layers as raw chunks while they fit the
// data limit, else as Run Map's compressed ones.

#include "core/export/ReductionFixture.h"
#include "export/StreamedMapLayout.h"
#include "rom/RomPacking.h"

#include <gtest/gtest.h>

namespace brixa::rom {
namespace {

using namespace exporting::fixture;

uint32_t wordAt(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

TEST(RomImageInMemory, StreamedLayersGoInRawUnlessTheyOverflow) {
    struct Case {
        int side;
        uint32_t flags; // of the streamed layout
    };
    const Case cases[] = {
        {100, 0},                                    // 16 raw chunks: 32 KiB
        {512, exporting::kStreamedChunksCompressed}, // 256 raw chunks: past 512 KiB
    };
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
        ASSERT_FALSE(built.refusal) << built.refusal->text;
        const std::size_t header = base.size() + kRomMarkerSize;
        ASSERT_EQ(wordAt(built.image, header), kRomStreamedHeaderSize);
        const uint32_t layout = wordAt(built.image, header + 4 * kFieldLayerStreamed);
        ASSERT_GT(layout, 0u);
        EXPECT_EQ(wordAt(built.image, header + layout + 8), c.flags);
    }
}

} // namespace
} // namespace brixa::rom
