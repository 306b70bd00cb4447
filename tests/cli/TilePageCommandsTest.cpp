/*
 * Runs the commands image-info, make-cll and validate on tile pages and checks their exit codes,
 * their output and the collision files they leave. A corpus with a table of expected sizes and
 * hashes covers many images at once; most other pages are drawn in memory and written to a
 * temporary folder. Results are compared as text: member picks one value out of the printed JSON,
 * and cllValues takes the values out of a .cll file. Tests that use relative paths must enter the
 * folder before they write or run anything.
 */
#include "CliRunner.h"
#include "fakes/TilePages.h"
#include "io/CollisionSetFile.h"
#include "io/ImageFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace brixa::testing {
namespace {

const std::string kImages = std::string(BRIXA_TEST_DATA) + "/images/";

// The text of a JSON member as printed, e.g. member(out, "width") == "24".
std::string member(const std::string& json, const std::string& name) {
    // The quotes, colon and blank are part of the key, so "width" does not match "textureWidth".
    // The first match in the text wins, at whatever depth it stands.
    const std::string key = "\"" + name + "\": ";
    const std::size_t at = json.find(key);
    if (at == std::string::npos)
        return "<missing>";
    const std::size_t start = at + key.size();
    // A value ends at the next comma or line end. An array holds commas itself, so the search
    // starts at its closing bracket: "[7, 9]" comes back whole instead of "[7". A string with a
    // comma in it would be cut.
    const std::size_t end =
        json.find_first_of(",\n", json[start] == '[' ? json.find(']', start) : start);
    return json.substr(start, end - start);
}

struct ExpectedImage {
    std::string file, width, height, pixels, palette;
};

std::vector<ExpectedImage> loadableImages() {
    // A missing table gives an empty list and no error; the lower bound of 10 images in the test
    // catches that.
    std::ifstream tsv(kImages + "expected.tsv");
    std::vector<ExpectedImage> images;
    std::string line;
    std::getline(tsv, line); // header
    while (std::getline(tsv, line)) {
        std::stringstream fields(line);
        ExpectedImage image;
        std::string verdict;
        std::getline(fields, image.file, '\t');
        std::getline(fields, verdict, '\t');
        std::getline(fields, image.width, '\t');
        std::getline(fields, image.height, '\t');
        std::getline(fields, image.pixels, '\t');
        std::getline(fields, image.palette, '\t');
        // "q_" files are questionable ones whose verdict the editor mends.
        if (verdict == "load" && image.file.rfind("ok_", 0) == 0)
            images.push_back(image);
    }
    return images;
}

TEST(ImageInfoCommand, DescribesEveryLoadableImageOfTheCorpus) {
    TempFolder folder;
    const std::vector<ExpectedImage> images = loadableImages();
    ASSERT_GE(images.size(), 10u);
    for (const ExpectedImage& image : images) {
        const CliResult result = runCli(folder, "image-info " + quoted(kImages + image.file));
        ASSERT_EQ(result.exitCode, 0) << image.file << ": " << result.err;
        EXPECT_EQ(member(result.out, "width"), image.width) << image.file;
        EXPECT_EQ(member(result.out, "height"), image.height) << image.file;
        EXPECT_EQ(member(result.out, "pixelsSha256"), "\"" + image.pixels + "\"") << image.file;
        EXPECT_EQ(member(result.out, "paletteSha256"), "\"" + image.palette + "\"") << image.file;
    }
}

TEST(ImageInfoCommand, GivesTilesAndThePowerOfTwoTextureSize) {
    TempFolder folder;
    const std::string path =
        writeBmp(folder.file("page.bmp"), makeTilePage(3, 2, [](int tile) { return tile; }));
    const CliResult result = runCli(folder, "image-info " + quoted(path));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(member(result.out, "width"), "24");
    EXPECT_EQ(member(result.out, "height"), "16");
    EXPECT_EQ(member(result.out, "tileCount"), "6");
    EXPECT_EQ(member(result.out, "tilesAcross"), "3");
    EXPECT_EQ(member(result.out, "tilesDown"), "2");
    // 3 x 2 tiles of 8 pixels are 24 x 16. Each side goes up to the next power of two: 24 becomes
    // 32, while 16 is one already.
    EXPECT_EQ(member(result.out, "textureWidth"), "32");
    EXPECT_EQ(member(result.out, "textureHeight"), "16");
    EXPECT_EQ(member(result.out, "hasCollisionSet"), "false");
    EXPECT_EQ(member(result.out, "collisionSet"), "null");
    EXPECT_EQ(member(result.out, "largestTextureSide"), "16384");
    EXPECT_EQ(member(result.out, "editorCanShow"), "true");
}

TEST(ImageInfoCommand, SaysWhenThePageIsBeyondWhatTheEditorShows) {
    TempFolder folder;
    // 65528 = 8191 x 8 is a legal width, but its next power of two, 65536, is over the limit of
    // 16384. The command still succeeds: it reports such a page and does not refuse it.
    const std::string path =
        writeBmp(folder.file("wide.bmp"), makeImage(65528, 32, [](int, int) { return uint8_t(1); }));
    const CliResult result = runCli(folder, "image-info " + quoted(path));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(member(result.out, "textureWidth"), "65536");
    EXPECT_EQ(member(result.out, "largestTextureSide"), "16384");
    EXPECT_EQ(member(result.out, "editorCanShow"), "false");
}

TEST(ImageInfoCommand, ShowsTheCollisionSetBesideTheImage) {
    TempFolder folder;
    const std::string path =
        writeBmp(folder.file("page.bmp"), makeTilePage(2, 1, [](int tile) { return tile; }));
    std::string message;
    // The set is found by the page's own name with the ending .cll. 7 and 9 differ from the 0 and
    // 1 that make-cll generates in the tests below, so they must come from the file.
    ASSERT_TRUE(io::WriteCollisionSet(folder.file("page.cll"), 2, 1, {7, 9}, message));
    const CliResult result = runCli(folder, "image-info " + quoted(path));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(member(result.out, "hasCollisionSet"), "true");
    EXPECT_EQ(member(result.out, "collisionSet"), "[7, 9]");
}

TEST(ImageInfoCommand, PrintsTheReadersMessageForARefusedFile) {
    TempFolder folder;
    const CliResult result = runCli(folder, "image-info " + quoted(kImages + "bad_bmp8_60x48.bmp"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find("Brixa v0.99 - Tile Load Error: All tilesets must have sides in "
                              "multiples of 8, such as 64x48 or 128x128."),
              std::string::npos)
        << result.err;

    // No x.BMP exists, yet the message is about the file type: the ending is checked before the
    // file is looked for, and .BMP in capitals is not accepted.
    const CliResult upper = runCli(folder, "image-info " + quoted(folder.file("x.BMP")));
    EXPECT_EQ(upper.exitCode, 1);
    EXPECT_NE(upper.err.find("Unknown file type."), std::string::npos) << upper.err;
    EXPECT_EQ(runCli(folder, "image-info").exitCode, 2);
}

// A page of three tiles: opaque, transparent, and opaque with 6 pixels missing
// in its middle (58 of 64 pixels agree with the solid collision tile).
model::IndexedImage threeTilePage() {
    return makeImage(24, 8, [](int x, int y) {
        // The missing pixels are x = 17 to 22 in row 3, where tile is 2 and px runs from 1 to 6.
        // The tests rely on this near miss: make-cll gives the tile 1, and with --filter 0.
        // Another number of holes could take that difference away.
        const int tile = x / 8, px = x % 8;
        if (tile == 1)
            return uint8_t(0);
        if (tile == 2 && y == 3 && px >= 1 && px <= 6)
            return uint8_t(0);
        return uint8_t(1);
    });
}

// Skips the header of two 32-bit numbers, the tiles across and down. A file shorter than that
// comes back whole, because begin() + 8 would lie past its end.
std::vector<uint8_t> cllValues(const std::string& path) {
    const std::vector<uint8_t> bytes = readBytes(path);
    return bytes.size() < 8 ? bytes : std::vector<uint8_t>(bytes.begin() + 8, bytes.end());
}

TEST(TilePageCommands, PngPagesAreTakenLikeBmpPages) {
    TempFolder folder;
    // Declared after `folder`, so it is destroyed first, while the folder still exists.
    ScopedCurrentDirectory cwd(folder.path());
    const model::IndexedImage page = threeTilePage();
    std::string message;
    ASSERT_TRUE(io::WriteImageFile("Page.png", page, message)) << message;

    CliResult result = runCli(folder, "image-info Page.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(member(result.out, "width"), "24");
    EXPECT_EQ(member(result.out, "tileCount"), "3");

    result = runCli(folder, "make-cll Page.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The written name is lower-cased, Page.png to page.cll, and image-info has to look for that
    // same form afterwards.
    EXPECT_EQ(result.out, "page.cll\n");
    EXPECT_EQ(cllValues("page.cll"), (std::vector<uint8_t>{1, 0, 1}));
    // The set just written is the one read beside the page.
    result = runCli(folder, "image-info Page.png");
    EXPECT_EQ(member(result.out, "collisionSet"), "[1, 0, 1]");

    result = runCli(folder, "validate Page.png --invalid");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;

    // A true-colour picture whose tiles fit in banks is made into them; a
    // grey-scale one is refused in words that say what to do.
    writeBytes("photo.png", readBytes(kImages + "../pngsuite/basn2c08.png"));
    result = runCli(folder, "image-info photo.png");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(member(result.out, "tileCount"), "16");
    writeBytes("grey.png", readBytes(kImages + "../pngsuite/basn0g08.png"));
    result = runCli(folder, "image-info grey.png");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("is a PNG of colour type 0 (grey-scale)"), std::string::npos)
        << result.err;
}

TEST(MakeCllCommand, GeneratesAndWritesTheCollisionSet) {
    TempFolder folder;
    ScopedCurrentDirectory cwd(folder.path());
    writeBmp("page.bmp", threeTilePage());

    CliResult result = runCli(folder, "make-cll page.bmp");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "page.cll\n");
    const std::vector<uint8_t> bytes = readBytes("page.cll");
    // 4 + 4 bytes of header and one byte for each of the three tiles.
    ASSERT_EQ(bytes.size(), 11u);
    EXPECT_EQ(u32At(bytes, 0), 3u);
    EXPECT_EQ(u32At(bytes, 4), 1u);
    EXPECT_EQ(cllValues("page.cll"), (std::vector<uint8_t>{1, 0, 1}));

    result = runCli(folder, "make-cll page.bmp --filter");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(cllValues("page.cll"), (std::vector<uint8_t>{1, 0, 0}));
}

TEST(MakeCllCommand, StartsFromTheExistingCllWhenAsked) {
    TempFolder folder;
    ScopedCurrentDirectory cwd(folder.path());
    writeBmp("page.bmp", threeTilePage());
    std::string message;
    // Generating gives 1, 0, 1 for this page, so 5, 6, 7 can only have been loaded. The run
    // without the option comes second because it overwrites them.
    ASSERT_TRUE(io::WriteCollisionSet("page.cll", 3, 1, {5, 6, 7}, message));

    ASSERT_EQ(runCli(folder, "make-cll --load-existing page.bmp").exitCode, 0);
    EXPECT_EQ(cllValues("page.cll"), (std::vector<uint8_t>{5, 6, 7}));
    ASSERT_EQ(runCli(folder, "make-cll page.bmp").exitCode, 0);
    EXPECT_EQ(cllValues("page.cll"), (std::vector<uint8_t>{1, 0, 1}));
}

TEST(MakeCllCommand, WritesTheLowerCasedNameAndRefusesBadInput) {
    TempFolder folder;
    ScopedCurrentDirectory cwd(folder.path());
    std::filesystem::create_directories("Maps");
    writeBmp("Maps/Tiles.bmp", threeTilePage());
    const CliResult result = runCli(folder, "make-cll Maps/Tiles.bmp");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Just the file name is lower-cased; the folder Maps keeps its capital. The printed text shows
    // this even where the file system ignores case.
    EXPECT_EQ(result.out, "Maps/tiles.cll\n");
    EXPECT_TRUE(std::filesystem::exists("Maps/tiles.cll"));

    const CliResult missing = runCli(folder, "make-cll nothing.bmp");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("File <nothing.bmp> not found!"), std::string::npos) << missing.err;
    EXPECT_EQ(runCli(folder, "make-cll").exitCode, 2);
    // This test writes no page.bmp in the current folder, so code 2 shows that the option is
    // refused before the page is looked for.
    EXPECT_EQ(runCli(folder, "make-cll page.bmp --bogus").exitCode, 2);
}

} // namespace
} // namespace brixa::testing
