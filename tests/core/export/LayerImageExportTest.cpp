/*
 * Builds small workspaces of tilesets and layers, exports them to real files in a temporary folder
 * and compares the bytes read back with values worked out from the fixture data. A layer export
 * needs an active tile layer and at most sixteen distinct palettes; each pixel it writes holds the
 * palette number in the high nibble and the tile's colour in the low one. The last tests cover
 * exporting the active tileset and its palette. Dialogs, messages and beeps go to a recording
 * fake, so a dialog answer or an injected failure must be set up before the export call that
 * consumes it.
 */
#include "base/Allocation.h"
#include "core/export/ReductionFixture.h"
#include "export/ImageExport.h"
#include "fakes/TempFolder.h"
#include "fakes/TestWorkspace.h"
#include "io/BmpWriter.h"
#include "io/FileBytes.h"
#include "io/PaletteFile.h"
#include "io/PngReader.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using namespace fixture;
using model::LayerKind;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::readBytes;
using testing::RecordedMessage;
using testing::u16At;
using testing::u32At;
using testing::writeBytes;

// 14 bytes of file header, 40 of info header and 256 colour entries of 4 bytes: 14 + 40 + 1024 =
// 1078.
constexpr std::size_t kPixelStart = 1078;

// Pixel (x, y) of an 8-bit BMP stored bottom row first.
uint8_t bmpPixel(const std::vector<uint8_t>& bmp, int x, int y) {
    // Width and height come from the info header. The width doubles as the row stride: BMP rows
    // are padded to a multiple of 4 bytes, and layers made of 8-pixel tiles always meet that
    // without padding.
    const int width = int(u32At(bmp, 18));
    const int height = int(u32At(bmp, 22));
    // Row y of the picture is stored row height - 1 - y, so in a 16-pixel-high image y = 0 reads
    // stored row 15. at() throws if the file is shorter than its header claims.
    return bmp.at(kPixelStart + std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x));
}

// Member order matters: ws refers into t, and out is built from folder, so t and folder have to be
// declared, and therefore constructed, first.
struct LayerImageExportTest : ::testing::Test {
    testing::TestWorkspace t;
    model::Workspace& ws = t.workspace;
    testing::TempFolder folder;
    std::string out = folder.file("layer.bmp");

    // The project points at the same layer that is returned, so cells changed through the
    // reference later in a test are what the next export sees.
    model::MapLayer& addActiveLayer(LayerKind kind, int width, int height) {
        model::MapLayer& layer = addLayer(ws.project, kind, width, height);
        ws.project.activeLayer = &layer;
        return layer;
    }

    // Recorded messages pile up over a test, so a second use needs messages cleared first. The
    // size is asserted before indexing; a failed ASSERT leaves this helper only, and the calling
    // test carries on.
    void expectOnlyWarning(const std::string& text) {
        ASSERT_EQ(t.services.messages.size(), 1u);
        EXPECT_EQ(t.services.messages[0],
                  (RecordedMessage{"Brixa v0.99", text, MessageIcon::Warning, MessageButtons::Ok}));
    }
};

TEST_F(LayerImageExportTest, RefusesWithoutAnActiveLayer) {
    // The project does hold a layer here, but it is not made active, so the refusal comes from the
    // missing selection and not from an empty project.
    addLayer(ws.project, LayerKind::Primary, 2, 2);
    EXPECT_FALSE(ExportActiveLayerToBmp(ws));
    expectOnlyWarning("No active layer was present.  There is nothing to export.");
    // The refusal has to come before the user is asked for a file name.
    EXPECT_TRUE(t.services.fileDialogs.empty());
}

TEST_F(LayerImageExportTest, RefusesAnEntityLayer) {
    addActiveLayer(LayerKind::Entity, 2, 2);
    EXPECT_FALSE(ExportActiveLayerToBmp(ws));
    expectOnlyWarning("Only normal tile layers can be exported to a BMP!");
}

TEST_F(LayerImageExportTest, RefusesALayerWhoseTilesetsAreAllMissing) {
    model::MapLayer& layer = addActiveLayer(LayerKind::Primary, 2, 1);
    // No tileset 9 is registered, and with no cell left to supply a palette the collection ends up
    // empty. One valid cell beside it would get past this check and fail later, while the tiles
    // are drawn.
    layer.cells[0] = layer.cells[1] = cell(9, 0);
    EXPECT_FALSE(ExportActiveLayerToBmp(ws));
    expectOnlyWarning("Error!  No palettes were detected!");
}

TEST_F(LayerImageExportTest, SixteenPalettesFillTheColourTableAndSeventeenAreRefused) {
    model::Tileset& first = addTileset(ws.registry, 2, 1, 1);
    model::Tileset& second = addTileset(ws.registry, 3, 1, 1);
    // The two tilesets get seeds 0..15 and 40..55 so that no two banks match; equal banks would
    // share one palette number and the count would never reach seventeen.
    for (int bank = 0; bank < 16; ++bank) {
        fillBank(first, bank, bank);
        fillBank(second, bank, 40 + bank);
    }
    // Sixteen cells use one bank each. The seventeenth first repeats a bank and is later changed
    // to bring in one palette too many.
    model::MapLayer& layer = addActiveLayer(LayerKind::Primary, 17, 1);
    for (int x = 0; x < 16; ++x)
        CellAt(layer, x, 0) = cell(2, 0, x);
    CellAt(layer, 16, 0) = cell(2, 0, 15); // a repeat, still 16

    ASSERT_TRUE(ExportActiveLayerToBmpFile(ws, out));
    const auto bmp = readBytes(out);
    for (int n = 0; n < 16; ++n) {
        // Checks the last colour of each palette. For n = 2 that is table entry 47: byte 54 + 47 *
        // 4 = 242 in the file, where entries take 4 bytes, but byte 141 in the tileset palette,
        // where they take 3.
        const std::size_t entry = 54 + std::size_t(n * 16 + 15) * 4;
        const std::size_t rgb = std::size_t((n * 16 + 15) * 3);
        EXPECT_EQ(bmp.at(entry), first.image.palette[rgb + 2]) << n; // blue first
        EXPECT_EQ(bmp.at(entry + 1), first.image.palette[rgb + 1]) << n;
        EXPECT_EQ(bmp.at(entry + 2), first.image.palette[rgb]) << n;
        EXPECT_EQ(bmp.at(entry + 3), 0) << n;
    }
    EXPECT_TRUE(t.services.messages.empty());

    // Bank 0 of the second tileset equals none of the sixteen already in use, so this single cell
    // raises the count to seventeen.
    CellAt(layer, 16, 0) = cell(3, 0, 0);
    EXPECT_FALSE(ExportActiveLayerToBmpFile(ws, out));
    expectOnlyWarning("Error!  More than 16 palettes were detected on this layer.  It cannot be "
                      "exported to a 256 colour bmp!");
}

TEST_F(LayerImageExportTest, BanksEqualInColoursOneToFifteenShareOnePaletteNumber) {
    model::Tileset& first = addTileset(ws.registry, 2, 1, 1);
    model::Tileset& second = addTileset(ws.registry, 3, 1, 1);
    fillBank(first, 0, 1);
    fillBank(first, 1, 2);
    fillBank(second, 4, 2);                // same colours as bank 1 of the first tileset
    setColour(second, 4, 0, 200, 100, 50); // colour 0 is never compared
    setTile(first, 0, asymmetricPixels(0));
    setTile(second, 0, asymmetricPixels(3));
    model::MapLayer& layer = addActiveLayer(LayerKind::Primary, 3, 1);
    CellAt(layer, 0, 0) = cell(2, 0, 0);
    CellAt(layer, 1, 0) = cell(2, 0, 1);
    // Another tileset and another bank number, yet the colours match the second cell's palette, so
    // this cell must reuse number 1 and not receive number 2.
    CellAt(layer, 2, 0) = cell(3, 0, 4);

    const LayerPalettes palettes = CollectLayerPalettes(layer, ws.registry);
    EXPECT_EQ(palettes.count(), 2);
    EXPECT_EQ(palettes.paletteNumber.at(makePaletteKey(3, 4)), 1);

    ASSERT_TRUE(ExportActiveLayerToBmpFile(ws, out));
    const auto bmp = readBytes(out);
    // The third cell starts at pixel column 16. Its tile keeps the low nibble and takes palette
    // number 1 as the high one, so a tile value ending in 7 is written as 0x17.
    const Pixels second0 = asymmetricPixels(3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(bmpPixel(bmp, 16 + x, y), 0x10 | (second0[std::size_t(y * 8 + x)] & 0x0F));
}

TEST_F(LayerImageExportTest, FlipsAreAppliedAndBothTurnTheTileHalfARound) {
    model::Tileset& tiles = addTileset(ws.registry, 2, 1, 1);
    const Pixels pixels = asymmetricPixels(5);
    setTile(tiles, 0, pixels);
    model::MapLayer& layer = addActiveLayer(LayerKind::Primary, 4, 1);
    CellAt(layer, 0, 0) = cell(2, 0, 0, 0);
    CellAt(layer, 1, 0) = cell(2, 0, 0, model::kAttrHFlip);
    CellAt(layer, 2, 0) = cell(2, 0, 0, model::kAttrVFlip);
    CellAt(layer, 3, 0) = cell(2, 0, 0, model::kAttrHFlip | model::kAttrVFlip);

    ASSERT_TRUE(ExportActiveLayerToBmpFile(ws, out));
    const auto bmp = readBytes(out);
    for (int c = 0; c < 4; ++c) {
        // Bit 0 of c selects the horizontal mirror and bit 1 the vertical one, matching the order
        // in which the four cells were placed. The single bank in use gets palette number 0, so
        // the file's values compare directly with the tile's.
        const Pixels expected = mirrorPixels(pixels, c & 1, c & 2);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(bmpPixel(bmp, c * 8 + x, y), expected[std::size_t(y * 8 + x)])
                    << "cell " << c << " at " << x << "," << y;
    }
    // Both flips: the bottom-right pixel of the tile lands top-left.
    EXPECT_EQ(bmpPixel(bmp, 24, 0), pixels[63]);
}

TEST_F(LayerImageExportTest, HighNibbleIsReplacedByTheUniquePaletteNumber) {
    // An 8-bit tileset drawn in bank 3, placed with cell bank 3: the layer's
    // first unique palette, so every value lies in 0x00..0x0F.
    model::Tileset& tiles = addTileset(ws.registry, 2, 1, 1);
    Pixels pixels{};
    // Puts 0x30..0x3F in the tile. The 3 must not reach the file: 0x3A at i = 10 is expected back
    // as 0x0A.
    for (int i = 0; i < 64; ++i)
        pixels[std::size_t(i)] = uint8_t(0x30 | (i % 16));
    setTile(tiles, 0, pixels);
    fillBank(tiles, 3, 7);
    model::MapLayer& layer = addActiveLayer(LayerKind::Primary, 1, 1);
    layer.cells[0] = cell(2, 0, 3);

    ASSERT_TRUE(ExportActiveLayerToBmpFile(ws, out));
    const auto bmp = readBytes(out);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(bmpPixel(bmp, x, y), (y * 8 + x) % 16);
    // Bank 3's colours are entries 0..15 of the table; the rest stays black.
    EXPECT_EQ(bmp.at(54 + 5 * 4 + 2), tiles.image.palette[(3 * 16 + 5) * 3]);
    // Entries 16 to 255, file bytes 118 to 1077, belong to no collected palette.
    EXPECT_TRUE(std::all_of(bmp.begin() + 54 + 16 * 4, bmp.begin() + 1078,
                            [](uint8_t b) { return b == 0; }));
}

TEST_F(LayerImageExportTest, ThirtyByTwentyLayerGivesAScreenSizedImage) {
    addTileset(ws.registry, 2, 1, 1);
    model::MapLayer& layer = addActiveLayer(LayerKind::Secondary, 30, 20);
    for (std::size_t i = 0; i < layer.cellCount(); ++i)
        layer.cells[i] = cell(2, 0);

    // The fake dialog returns this path on its next call, so it has to be queued before the export
    // starts.
    t.services.chooseFileNext(out);
    ASSERT_TRUE(ExportActiveLayerToBmp(ws));
    const auto bmp = readBytes(out);
    // 30 x 20 cells of 8 pixels make 240 x 160, one byte per pixel: 38400 + 1078 = 39478 bytes.
    // The size field at offset 2 must agree.
    ASSERT_EQ(bmp.size(), 240u * 160u + 1078u);
    // The letters "BM" read as a little-endian 16-bit number.
    EXPECT_EQ(u16At(bmp, 0), 0x4D42);
    EXPECT_EQ(u32At(bmp, 2), 240u * 160u + 1078u);
    EXPECT_EQ(u32At(bmp, 10), 1078u);
    EXPECT_EQ(u32At(bmp, 14), 40u);
    EXPECT_EQ(u32At(bmp, 18), 240u);
    EXPECT_EQ(u32At(bmp, 22), 160u);
    EXPECT_EQ(u16At(bmp, 28), 8);
    EXPECT_EQ(u32At(bmp, 46), 256u);

    // The shared tileset save dialog, and the success beep without a message.
    ASSERT_EQ(t.services.fileDialogs.size(), 1u);
    EXPECT_EQ(t.services.fileDialogs[0].title, "Export Layer To BMP");
    EXPECT_EQ(t.services.fileDialogs[0].filter,
              "Bitmap Files(*.bmp)|*.bmp|Indexed PNG (*.png)|*.png||");
    EXPECT_EQ(t.services.fileDialogs[0].defaultExtension, ".bmp");
    EXPECT_EQ(t.services.beeps, (std::vector<std::pair<int, int>>{{240, 5}}));
    EXPECT_TRUE(t.services.messages.empty());
    // The folder of the chosen file is remembered, without the file name.
    EXPECT_EQ(t.settings.readString("Settings", "LastTilesetPath", ""), folder.path().string());
}

TEST_F(LayerImageExportTest, CollisionLayerRendersItsCollisionTiles) {
    model::Tileset& shapes = addTileset(ws.registry, 1, 2, 1);
    shapes.isCollisionTileset = true;
    Pixels solid{};
    solid.fill(1);
    setTile(shapes, 1, solid);
    model::MapLayer& layer = addActiveLayer(LayerKind::Collision, 2, 1);
    CellAt(layer, 1, 0) = cell(1, 1);
    CellAt(layer, 0, 0) = cell(1, 0);

    ASSERT_TRUE(ExportActiveLayerToBmpFile(ws, out));
    const auto bmp = readBytes(out);
    EXPECT_EQ(bmpPixel(bmp, 0, 0), 0);
    // Pixel 8 is the first of the second cell, whose tile is filled with 1; with palette number 0
    // the value stays 1.
    EXPECT_EQ(bmpPixel(bmp, 8, 0), 1);
}

TEST_F(LayerImageExportTest, StartingFolderFollowsThePreferences) {
    addTileset(ws.registry, 2, 1, 1);
    addActiveLayer(LayerKind::Primary, 1, 1).cells[0] = cell(2, 0);
    // Both a default and a last-used folder are stored, so the dialog's starting folder shows
    // which one wins while the switch is 1.
    t.settings.writeInt("Settings", "UseDefTilesetPath", 1);
    t.settings.writeString("Settings", "DefTilesetPath", "/defaults");
    t.settings.writeString("Settings", "LastTilesetPath", "/last");

    // An empty answer stands for a cancelled dialog: the export returns false, but silently, and
    // the remembered folder is not touched.
    t.services.chooseFileNext(std::nullopt);
    EXPECT_FALSE(ExportActiveLayerToBmp(ws));
    ASSERT_EQ(t.services.fileDialogs.size(), 1u);
    EXPECT_EQ(t.services.fileDialogs[0].startFolder, "/defaults");
    EXPECT_TRUE(t.services.messages.empty());
    EXPECT_TRUE(t.services.beeps.empty());
    EXPECT_EQ(t.settings.readString("Settings", "LastTilesetPath", ""), "/last"); // cancelled
}

TEST_F(LayerImageExportTest, MissingTilesetMidLayerLeavesAnExistingFileAlone) {
    addTileset(ws.registry, 2, 1, 1);
    model::MapLayer& layer = addActiveLayer(LayerKind::Primary, 2, 1);
    // This valid cell supplies a palette, so the export passes the palette check and fails only on
    // reaching the second cell.
    CellAt(layer, 0, 0) = cell(2, 0);
    CellAt(layer, 1, 0) = cell(9, 0);
    // Three bytes that no export would produce, so any write to the target would show.
    testing::writeBytes(out, {1, 2, 3});

    EXPECT_FALSE(ExportActiveLayerToBmpFile(ws, out));
    expectOnlyWarning("Expected a tileset, but couldn't find a suitable one!");
    EXPECT_EQ(readBytes(out), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(t.services.beeps.empty());
    // Nothing of the file that was being written stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The BMP is written a row of cells at a time, bottom first: the file is the
// one the whole image encodes to, rows in their places.
TEST_F(LayerImageExportTest, WrittenRowByRowAsTheWholeImageEncodes) {
    model::Tileset& tiles = addTileset(ws.registry, 2, 4, 1);
    for (int tile = 0; tile < 4; ++tile)
        setTile(tiles, tile, asymmetricPixels(uint8_t(tile + 1)));
    model::MapLayer& layer = addActiveLayer(LayerKind::Primary, 5, 3);
    // Cell (4, 1) gets tile (4 + 2) % 4 = 2 and attributes 5 % 4 = 1. Rows 0 and 2 pick the same
    // tiles and differ only in their attributes, so swapping those two rows would still be
    // noticed.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            CellAt(layer, x, y) = cell(2, (x + 2 * y) % 4, 0, uint8_t((x + y) % 4));

    ASSERT_TRUE(ExportActiveLayerToBmpFile(ws, out));
    model::IndexedImage image;
    // Renders the layer in memory as a second route to the same picture; encoding that must give
    // the streamed file byte for byte.
    ASSERT_EQ(RenderLayerImage(layer, ws.registry, CollectLayerPalettes(layer, ws.registry), image),
              LayerRenderResult::Done);
    EXPECT_EQ(readBytes(out),
              io::EncodeBmp8(image.pixels.data(), image.width, image.height, image.palette.data()));
}

// A PNG is streamed too, top row first: it decodes to the picture the whole
// image renders to, over enough rows of cells for the encoder to write
// many chunks.
TEST_F(LayerImageExportTest, PngIsStreamedAndDecodesToTheWholeImage) {
    model::Tileset& tiles = addTileset(ws.registry, 2, 4, 1);
    for (int tile = 0; tile < 4; ++tile)
        setTile(tiles, tile, asymmetricPixels(uint8_t(tile + 1)));
    // 64 x 48 cells give 512 x 384 pixels, or 196608 bytes before compression.
    model::MapLayer& layer = addActiveLayer(LayerKind::Primary, 64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            CellAt(layer, x, y) =
                cell(2, (x * 7 + y * 3 + x * y) % 4, 0, uint8_t((x + 2 * y + x * y / 5) % 4));
    const std::string png = folder.file("layer.png");

    ASSERT_TRUE(ExportActiveLayerToBmpFile(ws, png));
    model::IndexedImage image;
    ASSERT_EQ(RenderLayerImage(layer, ws.registry, CollectLayerPalettes(layer, ws.registry), image),
              LayerRenderResult::Done);
    const std::vector<uint8_t> bytes = readBytes(png);
    model::IndexedImage decoded;
    std::string message;
    ASSERT_TRUE(io::DecodePng(bytes.data(), bytes.size(), png, decoded, message)) << message;
    EXPECT_EQ(decoded.width, image.width);
    EXPECT_EQ(decoded.height, image.height);
    EXPECT_EQ(decoded.pixels, image.pixels);
    EXPECT_EQ(decoded.palette, image.palette);
    // Counted before the failing exports below; this one beep belongs to the successful export.
    EXPECT_EQ(t.services.beeps.size(), 1u);

    // A full disk partway says so, and the file stays as it was.
    io::FailNextAtomicWrites(1);
    // The injected failure covers one write only, so the next export fails for its own reason, the
    // missing tileset.
    EXPECT_FALSE(ExportActiveLayerToBmpFile(ws, png));
    expectOnlyWarning("Could not write " + png +
                      ": No space left on device.\n\nThe layer was not exported; a file that was "
                      "already there is unchanged.");
    EXPECT_EQ(readBytes(png), bytes);

    // A missing tileset partway leaves the file as it was, and nothing beside it.
    CellAt(layer, 3, 40) = cell(9, 0);
    // The bad cell is in row 40 and rows go out top first, so 40 rows of cells, 320 pixel rows,
    // come before the failure. The other cells still supply a palette, so collection succeeds.
    EXPECT_FALSE(ExportActiveLayerToBmpFile(ws, png));
    EXPECT_EQ(readBytes(png), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(LayerImageExportTest, ReportsAFailedBufferAndAnUnwritableFile) {
    addTileset(ws.registry, 2, 1, 1);
    addActiveLayer(LayerKind::Primary, 1, 1).cells[0] = cell(2, 0);

    base::AllocationFaults::failNext();
    EXPECT_FALSE(ExportActiveLayerToBmpFile(ws, out));
    // Disarms the allocation fault, so that the exports below can fail only for the reasons they
    // set up.
    base::AllocationFaults::reset();
    expectOnlyWarning("Memory allocation failed when trying to create an output buffer!");

    t.services.messages.clear();
    // The parent folders do not exist and the export does not create them. The message names a
    // temporary file because output is first written beside the target.
    const std::string nowhere = folder.file("no/such/folder/layer.bmp");
    EXPECT_FALSE(ExportActiveLayerToBmpFile(ws, nowhere));
    expectOnlyWarning("The file could not be opened for output! It may be locked by another "
                      "application or marked read-only.\n\nCould not create a temporary file "
                      "beside " +
                      nowhere + ": No such file or directory.");

    // A full disk says so, and the file that was there stays as it was.
    t.services.messages.clear();
    writeBytes(out, {1, 2, 3});
    io::FailNextAtomicWrites(1);
    EXPECT_FALSE(ExportActiveLayerToBmpFile(ws, out));
    expectOnlyWarning("Could not write " + out +
                      ": No space left on device.\n\nThe layer was not exported; a file that was "
                      "already there is unchanged.");
    EXPECT_EQ(readBytes(out), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(t.services.beeps.empty());
}

TEST_F(LayerImageExportTest, TileOutsideItsTilesetShowsColourZeroOfItsPalette) {
    addTileset(ws.registry, 2, 1, 1);
    addTileset(ws.registry, 3, 1, 1);
    model::MapLayer& layer = addActiveLayer(LayerKind::Primary, 2, 1);
    // Tileset 3 is met first and takes palette number 0, which leaves number 1 for the next cell.
    CellAt(layer, 0, 0) = cell(3, 0, 0);
    CellAt(layer, 1, 0) = cell(2, 7, 1); // second palette, tile 7 of a one-tile page
    // Gives the second cell's bank colours of its own; if it matched the first cell's bank, the
    // two would share number 0 and the pixels would be 0x00. The lookup is dereferenced unchecked
    // because tileset 2 was added above.
    fillBank(*ws.registry.find(2), 1, 9);

    ASSERT_TRUE(ExportActiveLayerToBmpFile(ws, out));
    const auto bmp = readBytes(out);
    // Opposite corners of the second cell: palette number 1 in the high nibble and colour 0 in the
    // low one.
    EXPECT_EQ(bmpPixel(bmp, 8, 0), 0x10);
    EXPECT_EQ(bmpPixel(bmp, 15, 7), 0x10);
}

// Export Active Tileset.

TEST_F(LayerImageExportTest, TilesetExportDoesNothingWithoutAnActiveTileset) {
    addTileset(ws.registry, 2, 1, 1);
    // The active id names a tileset that was never registered, so the lookup fails although
    // another tileset exists.
    ws.project.activeTilesetId = 5;
    EXPECT_FALSE(ExportActiveTileset(ws));
    // Not even a dialog or a warning: this case returns false without touching the services.
    EXPECT_TRUE(t.services.calls.empty());
}

TEST_F(LayerImageExportTest, TilesetExportWritesTheTilesetImage) {
    model::Tileset& tiles = addTileset(ws.registry, 2, 2, 1);
    setTile(tiles, 1, asymmetricPixels(2));
    fillBank(tiles, 0, 3);
    ws.project.activeTilesetId = 2;

    t.services.chooseFileNext(out);
    ASSERT_TRUE(ExportActiveTileset(ws));
    ASSERT_EQ(t.services.fileDialogs.size(), 1u);
    EXPECT_EQ(t.services.fileDialogs[0].title, "Export Tileset");
    EXPECT_EQ(t.services.fileDialogs[0].filter,
              "Image Files (*.bmp)|*.bmp|Indexed PNG (*.png)|*.png||");
    // Given without a dot, unlike the ".bmp" of the layer export.
    EXPECT_EQ(t.services.fileDialogs[0].defaultExtension, "bmp");
    EXPECT_TRUE(t.services.messages.empty());

    const auto bmp = readBytes(out);
    // Two tiles side by side make 16 x 8 pixels. The tileset's own pixels and palette are expected
    // unchanged, without the palette renumbering done for layers.
    EXPECT_EQ(bmp, io::EncodeBmp8(tiles.image.pixels.data(), 16, 8, tiles.image.palette.data()));
}

// The format goes by the chosen name's extension; the colours are the page's 256.
TEST_F(LayerImageExportTest, TilesetPaletteExportWritesTheBanksInTheChosenFormat) {
    model::Tileset& tiles = addTileset(ws.registry, 2, 1, 1);
    // Fills the first and last banks, entries 0..15 and 240..255, so both ends of the 256 colours
    // carry data in each format.
    fillBank(tiles, 0, 3);
    fillBank(tiles, 15, 9);
    ws.project.activeTilesetId = 2;
    for (const char* name : {"banks.pal", "banks.gpl", "banks.act"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.file(name);
        t.services.chooseFileNext(path);
        ASSERT_TRUE(ExportActiveTilesetPalette(ws));
        // Dialogs accumulate over the loop, so the latest record belongs to this format.
        EXPECT_EQ(t.services.fileDialogs.back().title, "Export Tileset Palette");
        EXPECT_EQ(readBytes(path),
                  io::EncodePaletteFile(*io::PaletteFileFormatOfPath(path),
                                        io::PaletteColoursOf(tiles.image.palette)));
    }
    EXPECT_TRUE(t.services.messages.empty());
    // A name of no palette format is told, and nothing is written.
    EXPECT_FALSE(ExportActiveTilesetPaletteToFile(ws, folder.file("banks.txt")));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(t.services.messages[0].caption, "Brixa v0.99 - Export Tileset Palette");
    EXPECT_FALSE(std::filesystem::exists(folder.file("banks.txt")));
}

TEST_F(LayerImageExportTest, TilesetExportShowsTheWritersError) {
    addTileset(ws.registry, 2, 1, 1);
    ws.project.activeTilesetId = 2;
    // The folder "missing" is never created, so opening the output fails. Unlike the layer
    // warnings, the caption expected here also names the operation.
    const std::string bad = folder.file("missing/tiles.bmp");
    EXPECT_FALSE(ExportActiveTilesetToFile(ws, bad));
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_EQ(
        t.services.messages[0],
        (RecordedMessage{
            "Brixa v0.99 - Export Tileset",
            "File <" + bad +
                "> could not be opened for writing.\n\nCould not create a temporary file beside " +
                bad + ": No such file or directory.",
            MessageIcon::Warning, MessageButtons::Ok}));

    t.services.chooseFileNext(std::nullopt);
    EXPECT_FALSE(ExportActiveTileset(ws));
    // Still the one message from the failed write above; cancelling adds none.
    EXPECT_EQ(t.services.messages.size(), 1u);
}

} // namespace
} // namespace brixa::exporting
