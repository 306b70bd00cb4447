// brixa-cli layer-bmp, tileset-bmp, validate and rom.

#include "app/MapFileCommands.h"
#include "cli/CliRunner.h"
#include "core/export/ReductionFixture.h"
#include "fakes/TempFolder.h"
#include "fakes/TestWorkspace.h"
#include "io/BmpWriter.h"
#include "io/ImageFile.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::cli {
namespace {

using namespace exporting::fixture;
using model::LayerKind;

using testing::readBytes;
using testing::u32At;

// Each test works on files in its own temporary folder: saveMap or savePage writes the input, run
// calls the program on it, and the test reads back the exit code, the printed text and the output
// file. Nothing is shared in memory with the program, so what a command sees has been through the
// file formats.
class ImageAndRomCommandsTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
    // Members are initialised in the order they are declared, so folder has to stay above map and
    // out, which call folder.file.
    std::string map = folder.file("map.brx");
    std::string out = folder.file("out.bmp");
    // Empty until saveMap has run; then it holds the tileset's image as it was before saving, the
    // reference for what the commands export.
    model::IndexedImage tilesetImage;

    testing::CliResult run(const std::string& arguments) {
        return testing::runCli(folder, arguments);
    }

    // Layers bottom to top: "ground" (primary, 30 x 20), an entity layer and
    // `extraLayers` secondary layers of 2 x 1.
    void saveMap(int extraLayers = 0) {
        // The workspace lives only inside this function. Afterwards the map exists as the file at
        // map, which is why the image is copied out below.
        testing::TestWorkspace t;
        model::Workspace& ws = t.workspace;
        // The tileset has identifier 2 and is 2 x 1 tiles, so 16 x 8 pixels. The cells below and
        // the tileset-bmp tests refer to it by that 2.
        model::Tileset& tiles = addTileset(ws.registry, 2, 2, 1);
        setTile(tiles, 1, asymmetricPixels(0));
        fillBank(tiles, 0, 1);
        fillBank(tiles, 1, 2);
        tilesetImage = tiles.image;
        ws.project.tilesetLoaded = true;
        ws.project.nextTilesetId = 2;
        model::MapLayer& ground = addLayer(ws.project, LayerKind::Primary, 30, 20);
        ground.setName("ground");
        // The width of 30 is even, so i % 2 follows the column: every row alternates the same way
        // and the layer shows vertical stripes.
        for (std::size_t i = 0; i < ground.cellCount(); ++i)
            ground.cells[i] = cell(2, int(i % 2), int(i % 2));
        addLayer(ws.project, LayerKind::Entity, 1, 1).setName("things");
        // The map ends up with 2 + extraLayers layers, of which 1 + extraLayers hold tiles. The
        // ROM tests rely on both counts.
        for (int i = 0; i < extraLayers; ++i) {
            model::MapLayer& extra = addLayer(ws.project, LayerKind::Secondary, 2, 1);
            extra.cells[0] = extra.cells[1] = cell(2, 1);
        }
        ws.project.activeLayer = &ground;
        ws.project.path = map;
        // ASSERT leaves only this function, so a test whose map was not saved goes on and fails at
        // its own checks.
        ASSERT_TRUE(app::SaveMap(ws, false));
    }

    // A page of two tiles: one mixing banks 0 and 1, one with a single opaque pixel.
    std::string savePage() {
        model::TilesetRegistry scratch;
        model::Tileset& page = addTileset(scratch, 2, 2, 1);
        Pixels mixed{};
        // The high four bits choose the bank and the low four the colour: 0x13 is colour 3 of bank
        // 1, and 0x03 is colour 3 of bank 0. One such pixel makes the tile invalid, while all 64
        // pixels stay opaque, so it can never count as sparse.
        mixed.fill(0x13);
        mixed[9] = 0x03;
        setTile(page, 0, mixed);
        Pixels lonely{};
        lonely[0] = 0x05;
        setTile(page, 1, lonely);
        const std::string path = folder.file("page.bmp");
        std::string message;
        // ASSERT cannot be used in a function that returns a value, hence EXPECT; the path is
        // returned even if writing failed.
        EXPECT_TRUE(io::WriteImageBmp(path, page.image, message)) << message;
        return path;
    }
};

TEST_F(ImageAndRomCommandsTest, LayerBmpByPositionOrName) {
    saveMap();
    for (const std::string which : {"0", "ground"}) {
        // Without this the second round could pass on the file the first one left.
        std::filesystem::remove(out);
        const auto result =
            run("layer-bmp " + testing::quoted(map) + " " + which + " " + testing::quoted(out));
        EXPECT_EQ(result.exitCode, 0) << which << result.err;
        EXPECT_EQ(result.out, "");
        const auto bmp = readBytes(out);
        // 30 x 20 cells of 8 x 8 pixels give 240 x 160 bytes of pixels. The 1078 before them are
        // 14 bytes of file header, 40 of image header and 256 palette entries of 4 bytes. The
        // width stands at offset 18.
        EXPECT_EQ(bmp.size(), 240u * 160u + 1078u) << which;
        EXPECT_EQ(u32At(bmp, 18), 240u);
    }
}

TEST_F(ImageAndRomCommandsTest, LayerBmpRefusals) {
    saveMap();
    auto result = run("layer-bmp " + testing::quoted(map) + " things " + testing::quoted(out));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Brixa v0.99: Only normal tile layers can be exported to a BMP!\n");

    // The map has layers 0 and 1, so 2 is the first position past the end.
    result = run("layer-bmp " + testing::quoted(map) + " 2 " + testing::quoted(out));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "brixa-cli: the map has no layer '2' (2 layers)\n");
    // Nothing has removed out since the start of the test, so this covers both refusals above.
    EXPECT_FALSE(std::filesystem::exists(out));

    // A missing argument is a usage error and gives 2; a map that cannot be loaded is a failed run
    // and gives 1.
    EXPECT_EQ(run("layer-bmp " + testing::quoted(map) + " 0").exitCode, 2);
    EXPECT_EQ(
        run("layer-bmp " + testing::quoted(folder.file("none.brx")) + " 0 " + testing::quoted(out))
            .exitCode,
        1);
}

TEST_F(ImageAndRomCommandsTest, TilesetBmpWritesTheTilesetImage) {
    saveMap();
    auto result = run("tileset-bmp " + testing::quoted(map) + " 2 " + testing::quoted(out));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The expected bytes are encoded from the image kept before saving, so this also proves that
    // saving and loading the map leave pixels and palette unchanged.
    EXPECT_EQ(readBytes(out), io::EncodeBmp8(tilesetImage.pixels.data(), tilesetImage.width,
                                             tilesetImage.height, tilesetImage.palette.data()));

    result = run("tileset-bmp " + testing::quoted(map) + " 7 " + testing::quoted(out));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "brixa-cli: the map has no tileset with identifier 7\n");
    // A number that no tileset has gives 1, but text that is not a number is a usage error and
    // gives 2.
    EXPECT_EQ(run("tileset-bmp " + testing::quoted(map) + " two " + testing::quoted(out)).exitCode,
              2);
}

// A failed decode is recorded as a test failure and the image is still returned, so the caller's
// comparisons run as well.
model::IndexedImage decodedPng(const std::string& path) {
    const std::vector<uint8_t> bytes = readBytes(path);
    model::IndexedImage image;
    std::string message;
    EXPECT_TRUE(io::DecodePng(bytes.data(), bytes.size(), path, image, message)) << message;
    return image;
}

// The ending of the output name alone chooses the format: the same commands write a BMP for
// out.bmp and a PNG for out.png.
TEST_F(ImageAndRomCommandsTest, PngNamesGetIndexedPngImagesOfTheSamePixels) {
    saveMap();
    const std::string png = folder.file("out.png");
    ASSERT_EQ(run("tileset-bmp " + testing::quoted(map) + " 2 " + testing::quoted(png)).exitCode,
              0);
    const model::IndexedImage tileset = decodedPng(png);
    EXPECT_EQ(tileset.width, tilesetImage.width);
    EXPECT_EQ(tileset.pixels, tilesetImage.pixels);
    EXPECT_EQ(tileset.palette, tilesetImage.palette);

    // The layer's PNG holds the picture its BMP holds.
    ASSERT_EQ(run("layer-bmp " + testing::quoted(map) + " ground " + testing::quoted(out)).exitCode,
              0);
    // This overwrites the tileset's PNG. The width of 240 checked below shows that the file is the
    // layer and no longer the 16 pixel wide tileset.
    ASSERT_EQ(run("layer-bmp " + testing::quoted(map) + " ground " + testing::quoted(png)).exitCode,
              0);
    const std::vector<uint8_t> bmpBytes = readBytes(out);
    model::IndexedImage bmp;
    std::string message;
    ASSERT_TRUE(io::DecodeBmp(bmpBytes.data(), bmpBytes.size(), out, bmp, message)) << message;
    const model::IndexedImage layer = decodedPng(png);
    EXPECT_EQ(layer.width, 240);
    // The two files differ as bytes, so both are decoded and the pictures compared.
    EXPECT_EQ(layer.pixels, bmp.pixels);
    EXPECT_EQ(layer.palette, bmp.palette);
}

TEST_F(ImageAndRomCommandsTest, ValidateReportsOnStdout) {
    const std::string page = savePage();
    // With no option the check for invalid tiles runs and the one for sparse tiles does not. Exit
    // code 1 here means that errors were found, and the report still goes to stdout with stderr
    // empty.
    auto result = run("validate " + testing::quoted(page));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Brixa v0.99 - Error Report: Tileset: <" + page +
                              ">\n\nContains 1 tiles that are not valid 16 colour tiles.\n\n\n");
    EXPECT_EQ(result.err, "");

    // Naming --sparse alone replaces the default check. Only the second tile has 1 or fewer opaque
    // pixels, and the closing note appears because the first tile is invalid, even though invalid
    // tiles are not listed.
    result = run("validate " + testing::quoted(page) + " --sparse 1");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out,
              "Brixa v0.99 - Error Report: Tileset: <" + page +
                  ">\n\nContains 1 tiles that have 1 or fewer non-transparent pixels.\n"
                  "* Since invalid 16 colour tiles were detected, the checks for pixel counts "
                  "may not be at all accurate.\n");

    const std::string clean = folder.file("clean.bmp");
    model::IndexedImage blank;
    blank.width = blank.height = 8;
    blank.pixels.assign(64, 0);
    std::string message;
    ASSERT_TRUE(io::WriteImageBmp(clean, blank, message));
    // The blank tile has 0 opaque pixels, well under 63, yet passes: a wholly transparent tile is
    // not reported as sparse.
    result = run("validate " + testing::quoted(clean) + " --invalid --sparse 63");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "Brixa v0.99 - Validation Success: Tileset <" + clean +
                              "> does not contain any errors of the type you requested.\n");
}

TEST_F(ImageAndRomCommandsTest, ValidateImageAndRefusals) {
    const std::string page = savePage();
    auto result = run("validate " + testing::quoted(page) + " --image " + testing::quoted(out));
    EXPECT_EQ(result.exitCode, 1); // errors were found
    EXPECT_EQ(result.out, "Brixa v0.99: The image has been exported.\n");
    const auto bmp = readBytes(out);
    // Two tiles side by side are 16 x 8 = 128 pixels. ASSERT keeps the read below within the file.
    ASSERT_EQ(bmp.size(), 128u + 1078u);
    // Even without --sparse a tile with one opaque pixel counts as sparse and is kept.
    EXPECT_EQ(bmp.at(1078 + 7 * 16 + 8), 0x05);

    // Thresholds run from 1 to 63. Values just outside and text that is no number get the same
    // message, with exit code 1 and not 2.
    for (const std::string threshold : {"0", "64", "x"}) {
        result = run("validate " + testing::quoted(page) + " --sparse " + threshold);
        EXPECT_EQ(result.exitCode, 1) << threshold;
        EXPECT_EQ(result.err, "Brixa v0.99: Please enter a pixel count threshold.\n");
    }
    result = run("validate " + testing::quoted(folder.file("none.bmp")));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Brixa v0.99: The requested tileset does not exist.\n");

    EXPECT_EQ(run("validate").exitCode, 2);
    EXPECT_EQ(run("validate " + testing::quoted(page) + " --sparse").exitCode, 2);
    EXPECT_EQ(run("validate " + testing::quoted(page) + " --colour").exitCode, 2);
    EXPECT_EQ(run("validate " + testing::quoted(page) + " " + testing::quoted(page)).exitCode, 2);
}

TEST_F(ImageAndRomCommandsTest, RomAppendsTheBlockToTheBase) {
    saveMap(1);
    const std::string base = folder.file("base.gba");
    testing::writeBytes(base, std::vector<uint8_t>(4100, 0xAB));
    const std::string rom = folder.file("game.gba");
    auto result = run("rom " + testing::quoted(base) + " " + testing::quoted(map) + " " +
                      testing::quoted(rom));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    const auto merged = readBytes(rom);
    // The reads below go as far as word 12 of the header, so the length is settled first.
    ASSERT_GT(merged.size(), 5120u + 16u + 68u);
    // The base fills bytes 0 to 4099. Zeros follow up to 5120, the next multiple of 1024, where
    // the block starts.
    EXPECT_EQ(merged[4099], 0xAB);
    EXPECT_EQ(merged[4100], 0);
    // The name has 15 characters; comparing 16 bytes includes its closing zero.
    EXPECT_EQ(std::memcmp(merged.data() + 5120, "TessarynFileSys", 16), 0);
    const std::size_t header = 5120 + 16;
    // 68 bytes are 17 words of 4. Words 11 and 12 hold the widths of the first two tile layers;
    // the entity layer between them in the map takes no place here.
    EXPECT_EQ(u32At(merged, header), 68u);
    EXPECT_EQ(u32At(merged, header + 11 * 4), 30u); // ground
    EXPECT_EQ(u32At(merged, header + 12 * 4), 2u);  // the secondary layer
    EXPECT_FALSE(std::filesystem::exists(folder.file("mergedRom.gba")));
}

TEST_F(ImageAndRomCommandsTest, RomRefusals) {
    // Ground and three secondary layers make the 4 of the message, so the entity layer is not
    // counted. The base is readable, which leaves the layers as the only reason to refuse.
    saveMap(3);
    const std::string base = folder.file("base.gba");
    testing::writeBytes(base, std::vector<uint8_t>(4096, 1));
    const std::string rom = folder.file("game.gba");
    auto result = run("rom " + testing::quoted(base) + " " + testing::quoted(map) + " " +
                      testing::quoted(rom));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Brixa v0.99 - Run Map: This map has 4 tile layers, but a ROM image "
                          "holds at most 3.  Remove or merge layers to run the map.\n");
    EXPECT_FALSE(std::filesystem::exists(rom));

    // Saving again replaces the map with one that has a single tile layer, so the next refusal can
    // only come from the base.
    saveMap();
    const std::string gone = folder.file("gone.gba");
    result = run("rom " + testing::quoted(gone) + " " + testing::quoted(map) + " " +
                 testing::quoted(rom));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "Brixa v0.99 - Run Map: The base ROM <" + gone + "> could not be read.\n");
    EXPECT_EQ(run("rom " + testing::quoted(base) + " " + testing::quoted(map)).exitCode, 2);
}

} // namespace
} // namespace brixa::cli
