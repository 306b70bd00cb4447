// A map exported with Brixa's built-in C export and imported again shows the
// same picture in every layer, cell by cell.
#include "app/MapFileCommands.h"
#include "export/CSourceWriter.h"
#include "export/ExportArrays.h"
#include "export/ImageExport.h"
#include "fakes/TempFolder.h"
#include "fakes/TestWorkspace.h"
#include "layers/ImportSourceData.h"
#include "layers/ImportSourceLayer.h"

#include <gtest/gtest.h>

namespace brixa::layers {
namespace {

// The colour of pixel i of a rendered layer, at the console's 5 bits a channel.
std::array<int, 3> colourAt(const model::IndexedImage& image, std::size_t i) {
    // The palette is a flat run of red, green and blue bytes, so the colour of pixel value 18
    // starts at 54. Dropping three bits turns both 248 and 255 into 31, so such small differences
    // do not count.
    const std::size_t at = std::size_t(image.pixels[i]) * 3;
    return {image.palette[at] >> 3, image.palette[at + 1] >> 3, image.palette[at + 2] >> 3};
}

model::IndexedImage render(const model::Workspace& ws, const model::MapLayer& layer) {
    model::IndexedImage image;
    const exporting::LayerPalettes palettes = exporting::CollectLayerPalettes(layer, ws.registry);
    // EXPECT and not ASSERT, because googletest's ASSERT macros need a function that returns void.
    EXPECT_EQ(exporting::RenderLayerImage(layer, ws.registry, palettes, image),
              exporting::LayerRenderResult::Done);
    return image;
}

TEST(ImportSourceRoundTrip, TheDemoExportedAsCComesBackPixelForPixel) {
    testing::TestWorkspace t;
    model::Workspace& ws = t.workspace;
    ASSERT_TRUE(app::LoadMap(ws, std::string(BRIXA_TEST_DATA) + "/../../examples/demo/demo.brx"));
    testing::TempFolder folder;
    exporting::ExportOptions options;
    options.path = folder.path().string() + "/";
    exporting::WriterSetup setup;
    // A fixed clock keeps the export from depending on when the test runs.
    setup.clock = [] { return exporting::LocalDateTime{2024, 3, 5, 9, 7}; };
    ASSERT_TRUE(exporting::exportToHeaders(ws, options, setup));

    const exporting::ExportDefinition definition;
    const bool layerNames = exporting::NamesMapArraysAfterLayers(definition, ws.project);
    // Collected before the first import, because imports add layers to this same workspace and a
    // later walk along the list could reach those as well.
    std::vector<model::MapLayer*> originals;
    for (model::MapLayer* layer = ws.project.firstLayer; layer; layer = layer->next)
        if (layer->isGraphicsLayer() && layer->cells)
            originals.push_back(layer);
    ASSERT_GE(originals.size(), 2u);

    for (model::MapLayer* original : originals) {
        SCOPED_TRACE(original->nameString());
        SourceChoice choice;
        choice.format = SourceFormat::BrixaC;
        for (int part = 0; part < kSourcePartCount; ++part)
            choice.paths[std::size_t(part)] =
                folder.file(definition.files[std::size_t(part)].fileName);
        // The three names follow the order of the parts: palette, tiles, map. With arrays named
        // after layers, a layer called main is looked up as bgMap_main.
        choice.arrayNames = {"bgPalette", "bgTiles",
                             layerNames ? "bgMap_" + original->nameString() : "bgMap"};
        // The choice carries a width but no height, so the height checked below has to follow from
        // the data that is read.
        choice.mapWidth = original->width;
        SourceData data;
        std::string message;
        ASSERT_TRUE(ReadSourceData(choice, data, message)) << message;
        model::MapLayer* imported =
            ImportSourceLayer(ws, data, folder.file(original->nameString() + "_page.png"),
                              original->nameString() + "_back");
        ASSERT_NE(imported, nullptr);
        ASSERT_EQ(imported->width, original->width);
        ASSERT_EQ(imported->height, original->height);

        const model::IndexedImage before = render(ws, *original);
        const model::IndexedImage after = render(ws, *imported);
        ASSERT_EQ(after.width, before.width);
        ASSERT_EQ(after.height, before.height);
        // Colours are compared, not pixel values, because each render collects its own palette.
        // Equal sizes were asserted above, so i fits both images. Counting gives one failure with
        // a total instead of one for each pixel.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < before.pixels.size(); ++i)
            differing += colourAt(before, i) != colourAt(after, i) ? 1 : 0;
        EXPECT_EQ(differing, 0u);
        // Each cell keeps the bank and flips of its exported entry: drawn in
        // the same bank, the tile's own number is its page tile.
        const model::Tileset* page = ws.registry.findByCellId(imported->cells[0].tileset);
        ASSERT_NE(page, nullptr);
        for (std::size_t i = 0; i < data.entries.size(); ++i) {
            // An entry holds the bank in bits 12 to 15, the flips in bits 10 and 11 and the tile
            // in bits 0 to 9: 0x5403 is bank 5, flips 1, tile 3.
            const uint16_t entry = data.entries[i];
            const model::TileCell& cell = imported->cells[i];
            ASSERT_EQ(cell.palette, entry >> 12) << i;
            ASSERT_EQ(cell.attributes & 3, (entry >> 10) & 3) << i;
            // A cell with a tile number past the exported tiles is not compared with its entry
            // here; the pixel comparison above covers what it shows.
            if (cell.tile < data.tileCount()) {
                ASSERT_EQ(cell.tile, entry & 0x3FF) << i;
            }
        }
    }
}

} // namespace
} // namespace brixa::layers
