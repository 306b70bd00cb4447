/*
 * Checks reading and writing of PNG tile pages. Files are built chunk by chunk, decoded through
 * decode() and compared with the fields they came from by expectPage(); indexed pages must come
 * back index for index, while true-colour ones are sorted into banks of 16 colours. Damaged,
 * oversized and metadata-laden files follow, some with an allocation made to fail. The last tests
 * write pages, read them back, and make the disk or the row writer's sink fail midway.
 */
#include "io/PngReader.h"

#include "DecodedImage.h"
#include "PngBuilder.h"
#include "base/Allocation.h"
#include "base/Bgr555.h"
#include "fakes/TempFolder.h"
#include "io/FileBytes.h"
#include "io/ImageFile.h"
#include "io/PngRowWriter.h"
#include "io/PngWriter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::io {
namespace {

using testing::buildPng;
using testing::PngFields;

using testing::Decoded;

// Wraps the shared helper with two checks for any failure, a message and no pixels left, so tests
// that look only at ok still cover both. The name is the one quoted in the expected messages.
Decoded decode(const std::vector<uint8_t>& bytes) {
    Decoded result = testing::decodeWith(DecodePng, bytes, "tiles.png");
    if (!result.ok) {
        EXPECT_FALSE(result.message.empty());
        EXPECT_TRUE(result.image.pixels.empty());
    }
    return result;
}

// A page of width x height whose pixel (x, y) is (x + 3y + x / 8) mod 2^depth,
// so neighbouring pixels, rows and tiles all differ, and a palette of
// 2^depth entries (r, g, b) = (i, 255 - i, 3i).
PngFields page(uint32_t width, uint32_t height, uint8_t depth) {
    // With depth 4, pixel (8, 0) is 8 + 0 + 1 = 9 and pixel (9, 2) is 9 + 6 + 1 = 16, which wraps
    // to 0. The x / 8 term is what makes a tile differ from its left neighbour when the depth is
    // 1, 2 or 3 bits' worth of repeating values. Pixels are kept one index per byte whatever the
    // depth; buildPng() packs them.
    PngFields fields;
    fields.width = width;
    fields.height = height;
    fields.bitDepth = depth;
    const uint32_t colours = 1u << depth;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            fields.pixels.push_back(uint8_t((x + 3 * y + x / 8) % colours));
    // The blue value wraps at 256: entry 100 gets 300 - 256 = 44.
    for (uint32_t i = 0; i < colours; ++i)
        fields.palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(3 * i)});
    return fields;
}

// The decoded pixels are compared with the unpacked indices, so a page of 1, 2 or 4 bits must come
// back as one byte per pixel. The ASSERT leaves only this function; a calling test goes on after
// it.
void expectPage(const Decoded& result, const PngFields& fields) {
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.image.width, int32_t(fields.width));
    EXPECT_EQ(result.image.height, int32_t(fields.height));
    EXPECT_EQ(result.image.pixels, fields.pixels);
    std::array<uint8_t, model::kPaletteBytes> palette = {};
    for (std::size_t i = 0; i < fields.palette.size(); ++i)
        for (std::size_t c = 0; c < 3; ++c)
            palette[i * 3 + c] = fields.palette[i][c];
    EXPECT_EQ(result.image.palette, palette) << "entries past the PLTE chunk are black";
}

TEST(PngReader, PagesOfManyTilesAtEveryDepthWithAndWithoutInterlacing) {
    for (const uint8_t depth : {1, 2, 4, 8}) {
        for (const bool interlaced : {false, true}) {
            SCOPED_TRACE(std::to_string(depth) + " bits" + (interlaced ? ", interlaced" : ""));
            // At 128 pixels a row takes 16, 32, 64 or 128 bytes for the four depths, and the page
            // is 16 x 8 tiles. Wrong unpacking or a misplaced interlace pass therefore shows up in
            // the pixels.
            PngFields fields = page(128, 64, depth);
            fields.interlaced = interlaced;
            expectPage(decode(buildPng(fields)), fields);
        }
    }
}

// The indices are made for 4 bits and stay within 0 to 15, then the depth is raised to 8 so that
// each is stored as a whole byte. The tRNS chunk gives entry 1 an alpha of 128, which must alter
// neither the indices nor the colours.
TEST(PngReader, TransparencyChunkChangesNothingAndUnusedEntriesStay) {
    // An 8-bit page drawn with bank 0 only still keeps all 256 colours it carries.
    PngFields fields = page(16, 8, 4);
    fields.bitDepth = 8;
    fields.palette.clear();
    for (uint32_t i = 0; i < 256; ++i)
        fields.palette.push_back({uint8_t(255 - i), uint8_t(i), uint8_t(i / 2)});
    fields.transparency = true;
    expectPage(decode(buildPng(fields)), fields);
}

TEST(PngReader, APaletteLongerThanTheDepthNeedsIsKeptWhole) {
    // Some paint programs keep all 256 colours in a 4-bit page's palette.
    PngFields fields = page(16, 8, 4);
    // Indices in this page reach 15 at most, yet the PLTE chunk carries 256 entries. Entries 16 to
    // 255 must survive too, instead of being cut off at 2^4.
    fields.palette.clear();
    for (uint32_t i = 0; i < 256; ++i)
        fields.palette.push_back({uint8_t(i), uint8_t(i / 3), uint8_t(200 - i / 2)});
    expectPage(decode(buildPng(fields)), fields);
}

// A true-colour page one tile high whose tile k uses 15 colours no other
// tile uses, with a transparent pixel at the top left: k tiles need k banks.
std::vector<uint8_t> bankedTiles(int tiles) {
    // Starting from zeroes leaves pixel 0 of each tile fully transparent, because the loop below
    // begins at pixel 1.
    std::vector<uint8_t> rgba(std::size_t(tiles) * 64 * 4, 0);
    for (int tile = 0; tile < tiles; ++tile) {
        for (int pixel = 1; pixel < 64; ++pixel) {
            // Tile k takes the 15-bit colours 15k + 1 to 15k + 15: tile 0 has 1 to 15 and tile 1
            // has 16 to 30. No two tiles share a colour, so no two can share a bank. Starting from
            // 15-bit values also keeps the colours distinct when they are rounded to that depth.
            const auto rgb = base::FromBgr555(uint16_t(1 + tile * 15 + pixel % 15));
            // The tiles stand side by side, so a row is tiles * 8 pixels long. With 3 tiles, pixel
            // 10 of tile 2 is at 1 * 24 + 16 + 2 = 42, which is byte 168.
            uint8_t* at = &rgba[(std::size_t(pixel / 8) * std::size_t(tiles) * 8 +
                                 std::size_t(tile) * 8 + std::size_t(pixel % 8)) *
                                4];
            std::copy(rgb.begin(), rgb.end(), at);
            at[3] = 255;
        }
    }
    return rgba;
}

// The tiles may land in any bank and in any order within it, so the test does not compare indices.
// It checks what must hold instead: one bank per tile, the same colours on screen, transparency at
// entry 0, and a bank of its own for each tile. Sixteen tiles fill the page's banks completely.
TEST(PngReader, TrueColourPagesBecomeSixteenColourBanksThatKeepEveryPicture) {
    for (const int tiles : {1, 3, 16}) {
        for (const bool alpha : {true, false}) {
            SCOPED_TRACE(std::to_string(tiles) + (alpha ? " tiles RGBA" : " tiles RGB"));
            std::vector<uint8_t> rgba = bankedTiles(tiles);
            // Tile k's corner is pixel 8k of the top row, byte 32k, and its neighbour is 4 bytes
            // on. Left alone, the corner would turn into opaque black once alpha is dropped, a
            // sixteenth colour for a tile whose bank has room for 15.
            if (!alpha) // without alpha the corner pixel takes its neighbour's colour
                for (int tile = 0; tile < tiles; ++tile)
                    std::copy_n(&rgba[std::size_t(tile) * 32 + 4], 4, &rgba[std::size_t(tile) * 32]);
            const Decoded result =
                decode(testing::buildTrueColourPng(uint32_t(tiles) * 8, 8, rgba, alpha));
            ASSERT_TRUE(result.ok) << result.message;
            const std::size_t width = std::size_t(tiles) * 8;
            std::vector<int> bankOfTile;
            for (std::size_t at = 0; at < result.image.pixels.size(); ++at) {
                const uint8_t index = result.image.pixels[at];
                const uint8_t* source = &rgba[at * 4];
                const std::size_t tile = (at % width) / 8;
                // The first row runs through the tiles from left to right, so tile k is first met
                // when the list holds k entries. Later pixels are compared with the bank noted
                // then.
                if (bankOfTile.size() <= tile)
                    bankOfTile.push_back(index >> 4);
                EXPECT_EQ(index >> 4, bankOfTile[tile]) << "pixel " << at;
                if (alpha && source[3] == 0) {
                    // A transparent pixel may be in any bank but has to be entry 0 of it. Its
                    // colour is not compared, as nothing of it is shown.
                    EXPECT_EQ(index & 0x0F, 0) << "pixel " << at;
                    continue;
                }
                const uint8_t* shown = &result.image.palette[std::size_t(index) * 3];
                // Both sides are reduced to 15 bits before comparing, so a palette that holds a
                // slightly different 8-bit value for the same 15-bit colour still passes.
                EXPECT_EQ(base::ToBgr555(shown[0], shown[1], shown[2]),
                          base::ToBgr555(source[0], source[1], source[2]))
                    << "pixel " << at;
            }
            // After sorting, unique() moves the distinct banks to the front and their count must
            // equal the number of tiles. Two tiles put in one bank would make it smaller.
            std::sort(bankOfTile.begin(), bankOfTile.end());
            EXPECT_EQ(std::unique(bankOfTile.begin(), bankOfTile.end()) - bankOfTile.begin(),
                      tiles);
        }
    }
}

// Covers pages that are intact but unusable as well as bytes that are no PNG. Seventeen tiles are
// one more than the 16 banks can take; counted from 0, the one left over is tile 16, as the
// message says.
TEST(PngReader, RefusesWhatIsNoTilePage) {
    PngFields odd = page(12, 8, 4);
    PngFields noPalette = page(8, 8, 4);
    noPalette.palette.clear();
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"true colour in 17 banks", testing::buildTrueColourPng(17 * 8, 8, bankedTiles(17)),
         "File <tiles.png> is a true-colour picture that cannot be made a page of 16-colour "
         "banks: The page's tiles need 17 banks of 15 colours; a page has 16. Tile 16 falls in "
         "the banks past the last.\n\nNo colour is changed to make it fit; please reduce the "
         "colours of those tiles, or save the page as an indexed (palette) PNG."},
        {"sides not multiples of 8", buildPng(odd),
         "All tilesets must have sides in multiples of 8, such as 64x48 or 128x128.  File "
         "<tiles.png> has dimensions of 12x8.\n"},
        {"no palette", buildPng(noPalette), ""},
        {"not a PNG",
         {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0},
         "The file <tiles.png> is not a valid .png file!"},
        {"signature only", testing::pngSignature(),
         "The file <tiles.png> is not a valid .png file!"},
        {"empty", {}, "The file <tiles.png> is not a valid .png file!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded result = decode(c.bytes);
        EXPECT_FALSE(result.ok);
        // A case that gives no text of its own is still held to the check in decode() that a
        // refusal says something.
        if (!c.message.empty()) {
            EXPECT_EQ(result.message, c.message);
        }
    }
}

TEST(PngReader, PagesPastTheTileLimitAreRefusedFromTheHeaderAlone) {
    // Neither file has pixels: the refusal comes from the header, before the
    // page is allocated (the next allocation would fail and say so).
    const struct {
        // 4096 * 4096 / 64 = 262144 tiles. The second case is the largest multiple of 8 that a PNG
        // side can hold; its 2147483640 * 8 pixels do not fit in 32 bits, so the 268435455 in the
        // message also shows that the count did not wrap.
        uint32_t width, height;
        std::string message;
    } cases[] = {
        {4096, 4096,
         "File <tiles.png> is 4096x4096 pixels, which makes 262144 tiles.\n\nA tileset can hold "
         "at most 32768 tiles (for example 2048x1024 pixels); map cells cannot name any tile "
         "beyond that."},
        // Past the sides the decoder is told to accept at all.
        {2147483640, 8,
         "File <tiles.png> is 2147483640x8 pixels, which makes 268435455 tiles.\n\nA tileset can "
         "hold at most 32768 tiles (for example 2048x1024 pixels); map cells cannot name any "
         "tile beyond that."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        base::AllocationFaults::failNext();
        const Decoded result = decode(testing::pngHeaderOnly(c.width, c.height));
        // A refusal from the header uses up no allocation, so the armed failure is still waiting
        // here. Without the reset it would hit whatever allocates next, in this loop or in a later
        // test.
        base::AllocationFaults::reset();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
    }
}

// The lengths are worked out from the end of the file: the end chunk takes 12 bytes and the CRC of
// the pixel chunk the 4 before it. Cutting 18 therefore also removes 2 of the 4 checksum bytes
// that close the deflate stream, and the pixels can no longer be confirmed.
TEST(PngReader, DamagedFilesAreRefused) {
    const std::vector<uint8_t> good = buildPng(page(64, 32, 4));
    ASSERT_TRUE(decode(good).ok);
    // Cut inside the header, inside the pixels, and inside their deflate stream's checksum.
    for (const std::size_t length : {std::size_t(20), good.size() / 2, good.size() - 18}) {
        SCOPED_TRACE("cut to " + std::to_string(length));
        const Decoded result = decode({good.begin(), good.begin() + std::ptrdiff_t(length)});
        EXPECT_FALSE(result.ok);
        // The signature is 8 bytes and the header chunk 25, so 33 is where the header ends. The
        // cut at 20 stops inside it, before any image data is in question, and its wording is not
        // compared.
        if (length > 33) {
            EXPECT_EQ(result.message,
                      "The file <tiles.png> is damaged: it ends before its image data does.");
        }
    }
    // One bit of the pixel chunk's CRC flipped.
    std::vector<uint8_t> flipped = good;
    // With 12 bytes of end chunk behind it, the byte 13 from the end is the last one of the pixel
    // chunk's CRC. The pixel data itself is intact, so only the checksum comparison can catch
    // this.
    flipped[good.size() - 13] ^= 0x10;
    const Decoded crc = decode(flipped);
    EXPECT_FALSE(crc.ok);
    EXPECT_EQ(crc.message, "The file <tiles.png> is damaged: invalid chunk checksum.");
}

// The counterpart to the cuts above. Removing 12 bytes takes the whole end chunk, 4 take only its
// CRC, and 14 take the end chunk and half of the pixel chunk's CRC. In each case the deflate
// stream is complete with its own checksum, so the page must load; up to 16 bytes can go before
// that stream is touched.
TEST(PngReader, AFileCutAfterAllItsPixelsLoadsWhole) {
    const PngFields fields = page(64, 32, 4);
    const std::vector<uint8_t> good = buildPng(fields);
    // The end chunk missing, cut inside it, or the pixel chunk's CRC cut too.
    for (const std::size_t cut : {std::size_t(12), std::size_t(4), std::size_t(14)}) {
        SCOPED_TRACE("cut by " + std::to_string(cut));
        expectPage(decode({good.begin(), good.end() - std::ptrdiff_t(cut)}), fields);
    }
}

// The bytes of a chunk of `type` whose data starts with `lead` and goes on
// with `body`, deflated when `deflated`.
std::vector<uint8_t> metadataChunk(const std::string& type, const std::string& lead,
                                   std::size_t bodySize, bool deflated) {
    // One repeated letter deflates to a tiny fraction of its size, so a chunk can be small in the
    // file and large once unpacked.
    std::vector<uint8_t> body(bodySize, 'a');
    std::vector<uint8_t> data(lead.begin(), lead.end());
    if (deflated) {
        // packedSize goes into compress2() as the room available and comes out as the length
        // written; only that many bytes are taken into the chunk.
        uLongf packedSize = compressBound(uLong(body.size()));
        std::vector<uint8_t> packed(packedSize);
        compress2(packed.data(), &packedSize, body.data(), uLong(body.size()), 1);
        data.insert(data.end(), packed.begin(), packed.begin() + std::ptrdiff_t(packedSize));
    } else {
        data.insert(data.end(), body.begin(), body.end());
    }
    std::vector<uint8_t> chunk;
    testing::appendChunk(chunk, type, data);
    return chunk;
}

// Right after the header, where each of these chunks may stand.
std::vector<uint8_t> withChunkAfterHeader(std::vector<uint8_t> png,
                                          const std::vector<uint8_t>& chunk) {
    // 33 is the length of the signature (8) plus the header chunk (4 length, 4 type, 13 data, 4
    // CRC). The palette and pixels move back unchanged.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

// Each chunk carries 5 MB of body, packed or plain, and the page behind it must decode exactly as
// it would without one. The iCCP body is just the letter a repeated, no usable colour profile, and
// even that must not stop the page.
TEST(PngReader, LargeTextAndColourProfileChunksDoNotStopAPage) {
    const PngFields fields = page(64, 32, 8);
    const std::vector<uint8_t> good = buildPng(fields);
    constexpr std::size_t kLarge = std::size_t(5) << 20;
    const struct {
        const char* type;
        // The lead is what stands before the text in each chunk type: a keyword, a zero byte and,
        // where the type has them, compression and language fields. The lengths are spelled out
        // because a string made from the bare literal would end at its first zero; "Comment" with
        // its zero and the method byte is 9.
        std::string lead;
        bool deflated;
    } cases[] = {
        {"tEXt", std::string("Comment\0", 8), false},
        {"zTXt", std::string("Comment\0\0", 9), true},
        {"iTXt", std::string("XML:com.adobe.xmp\0\1\0en\0\0", 24), true},
        {"iTXt", std::string("XML:com.adobe.xmp\0\0\0en\0\0", 24), false},
        {"iCCP", std::string("Profile\0\0", 9), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.deflated ? " deflated" : " plain"));
        expectPage(
            decode(withChunkAfterHeader(good, metadataChunk(c.type, c.lead, kLarge, c.deflated))),
            fields);
    }
}

// The body is 65 MB when unpacked, just over the limit, but deflates to far less in the file. The
// limit thus has to be applied to the unpacked size, as the file's own length gives no hint.
TEST(PngReader, MetadataPastTheLimitIsRefusedNamingTheLimit) {
    const std::vector<uint8_t> bytes = withChunkAfterHeader(
        buildPng(page(8, 8, 8)),
        metadataChunk("zTXt", std::string("Comment\0\0", 9), std::size_t(65) << 20, true));
    const Decoded result = decode(bytes);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
              "The file <tiles.png> carries more text, colour profile or Exif data (tEXt, zTXt, "
              "iTXt, iCCP or eXIf chunks) than a tile page is read with: they unpack to more "
              "than 64 MB.\n\nA tile page needs none of it. Please save the page again without "
              "its metadata and colour profile.");
}

TEST(PngReader, DamagedAncillaryChunkIsRefusedToo) {
    std::vector<uint8_t> bytes = buildPng(page(8, 8, 8));
    // A text chunk after the header, its CRC one off.
    std::vector<uint8_t> text;
    testing::appendChunk(text, "tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'});
    // The last byte of the chunk is the end of its CRC. The page needs no text and its pixel chunk
    // is untouched, but a wrong checksum in a chunk it could do without is still reason to refuse
    // the file.
    text.back() ^= 1;
    bytes.insert(bytes.begin() + 33, text.begin(), text.end());
    EXPECT_FALSE(decode(bytes).ok);
}

TEST(PngReader, AllocationFailureIsRefusedInWords) {
    const std::vector<uint8_t> bytes = buildPng(page(64, 32, 2));
    // Armed only after the file is built, so that it is the decoder that meets the failure; the
    // reset keeps it from reaching other tests should it not be used up.
    base::AllocationFaults::failNext();
    const Decoded result = decode(bytes);
    base::AllocationFaults::reset();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Memory allocation failed trying to load <tiles.png>!");
}

// The picture every format of the image corpus holds (see its MANIFEST): tile
// (tx, ty) uses bank (tx + 3ty) mod 16, pixel 16 bank + ((x mod 8) + 2 (y mod 8))
// mod 16, the bottom-right tile blank; entry i is (i, 7i mod 256, 255 - i).
PngFields corpusPicture() {
    // For example, the tile at (9, 4) uses bank (9 + 12) mod 16 = 5, and its pixel (3, 6) is 16 *
    // 5 + (3 + 12) = 95. The formulas have to stay in step with the stored BMP and PCX files,
    // which are compared with this picture.
    PngFields fields;
    fields.width = 128;
    fields.height = 64;
    for (uint32_t y = 0; y < 64; ++y) {
        for (uint32_t x = 0; x < 128; ++x) {
            const uint32_t tx = x / 8, ty = y / 8;
            const bool blank = tx == 15 && ty == 7;
            const uint32_t bank = (tx + 3 * ty) % 16;
            const uint32_t inner = (x % 8 + 2 * (y % 8)) % 16;
            fields.pixels.push_back(blank ? 0 : uint8_t(16 * bank + inner));
        }
    }
    for (uint32_t i = 0; i < 256; ++i)
        fields.palette.push_back({uint8_t(i), uint8_t(7 * i), uint8_t(255 - i)});
    return fields;
}

// The BMP and PCX files come from the test data and the PNG is built on the spot. All three go
// through LoadImageFile(), so this also checks that each reaches the right reader. The first
// image, from the BMP, is the one the others are measured against.
TEST(PngReader, OnePageDecodesEqualAsBmpPcxAndPng) {
    const std::string folder = std::string(BRIXA_TEST_DATA) + "/images/";
    testing::TempFolder temp;
    const std::string pngPath = temp.file("ok_png8_128x64.png");
    testing::writeBytes(pngPath, buildPng(corpusPicture()));
    std::vector<model::IndexedImage> images;
    for (const std::string& path :
         {folder + "ok_bmp8_128x64.bmp", folder + "ok_pcx8_128x64.pcx", pngPath}) {
        SCOPED_TRACE(path);
        model::Tileset tileset;
        tileset.path = path;
        std::vector<uint8_t> rgba;
        std::string message;
        // Asserted rather than expected: leaving here on a failure guarantees that the list holds
        // all three images when they are compared.
        ASSERT_TRUE(LoadImageFile(tileset, message, rgba)) << message;
        images.push_back(tileset.image);
    }
    for (std::size_t i = 1; i < images.size(); ++i) {
        EXPECT_EQ(images[i].width, images[0].width);
        EXPECT_EQ(images[i].height, images[0].height);
        EXPECT_EQ(images[i].pixels, images[0].pixels);
        EXPECT_EQ(images[i].palette, images[0].palette);
    }
}

// The page has 384 pixels, and since 37 is odd the values i * 37 run through all 256 indices
// before repeating. The 3 x 2 tiles make width and height differ, so swapped sides would not go
// unnoticed.
TEST(PngWriter, WrittenPageReadsBackTheSame) {
    model::IndexedImage image;
    image.width = 24;
    image.height = 16;
    for (int i = 0; i < 24 * 16; ++i)
        image.pixels.push_back(uint8_t(i * 37));
    for (int i = 0; i < model::kPaletteBytes; ++i)
        image.palette[std::size_t(i)] = uint8_t(i * 11 + 5);
    testing::TempFolder temp;
    const std::string path = temp.file("page.png");
    std::string message;
    ASSERT_TRUE(WriteImageFile(path, image, message)) << message;
    const std::vector<uint8_t> bytes = testing::readBytes(path);
    model::IndexedImage read;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), path, read, message)) << message;
    EXPECT_EQ(read.width, image.width);
    EXPECT_EQ(read.height, image.height);
    EXPECT_EQ(read.pixels, image.pixels);
    EXPECT_EQ(read.palette, image.palette);
    // Any other name still gets the BMP bytes.
    const std::string bmpPath = temp.file("page.bmp");
    ASSERT_TRUE(WriteImageFile(bmpPath, image, message)) << message;
    EXPECT_EQ(testing::readBytes(bmpPath),
              EncodeBmp8(image.pixels.data(), image.width, image.height, image.palette.data()));
}

// Pixels that deflate hardly at all, so the encoded rows run to many times
// the writer's buffer.
model::IndexedImage noisyPage(int32_t width, int32_t height) {
    model::IndexedImage image;
    image.width = width;
    image.height = height;
    // A fixed start value gives the same noise on every run, so a failure can be repeated. The top
    // byte is used because the low bits of such a generator repeat after a few steps and would
    // deflate well.
    uint32_t state = 12345;
    for (int32_t i = 0; i < width * height; ++i) {
        state = state * 1103515245u + 12345u;
        image.pixels.push_back(uint8_t(state >> 24));
    }
    for (int i = 0; i < model::kPaletteBytes; ++i)
        image.palette[std::size_t(i)] = uint8_t(255 - i);
    return image;
}

// Follows one path through the writer: the page is streamed to disk, compared with the same page
// encoded in memory, decoded again, and finally kept in place through a write that fails.
TEST(PngWriter, LargePagesAreStreamedIntoTheFileAndReadBackTheSame) {
    const model::IndexedImage image = noisyPage(512, 640);
    testing::TempFolder temp;
    const std::string path = temp.file("page.png");
    std::string message;
    ASSERT_TRUE(WriteImageFile(path, image, message)) << message;
    const std::vector<uint8_t> bytes = testing::readBytes(path);
    // The 327680 noisy pixels must give more than 4 * 65536 = 262144 bytes. This guards the test
    // itself: a page that deflated well might fit in a single buffer and leave the streaming
    // untested.
    ASSERT_GT(bytes.size(), std::size_t(4) << 16);
    std::vector<uint8_t> encoded;
    ASSERT_TRUE(EncodePng8(image, encoded, message)) << message;
    EXPECT_EQ(bytes, encoded);
    model::IndexedImage read;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), path, read, message)) << message;
    EXPECT_EQ(read.pixels, image.pixels);
    EXPECT_EQ(read.palette, image.palette);

    // A full disk midway says so and leaves the file that was there.
    FailNextAtomicWrites(1);
    EXPECT_FALSE(WriteImageFile(path, noisyPage(512, 64), message));
    EXPECT_EQ(message, "File <" + path + "> could not be written.\n\nCould not write " + path +
                           ": No space left on device.");
    EXPECT_EQ(testing::readBytes(path), bytes);
}

TEST(PngRowWriter, MissingRowsAndARefusingSinkAreFailures) {
    const model::IndexedImage image = noisyPage(256, 256);
    std::string message;
    {
        // One row of 256 is written, so finish() has to refuse although the sink took everything.
        // sinkFailed() stays false, which lets a caller tell an incomplete picture from a failed
        // write.
        PngRowWriter png(256, 256, image.palette.data(),
                         [](const uint8_t*, std::size_t) { return true; });
        ASSERT_TRUE(png.writeRow(image.pixels.data()));
        EXPECT_FALSE(png.finish(message));
        EXPECT_EQ(message, "the picture ended before its last row");
        EXPECT_FALSE(png.sinkFailed());
    }
    // The sink takes the first part and refuses the next.
    int parts = 0;
    PngRowWriter png(256, 256, image.palette.data(),
                     [&parts](const uint8_t*, std::size_t) { return ++parts < 2; });
    // The results of writeRow() are left aside because rows may be refused once the sink has given
    // up; finish() must report the failure all the same. The noise matters here, as a page that
    // deflated into one part would never reach the refusing call.
    for (int y = 0; y < 256; ++y)
        png.writeRow(image.pixels.data() + std::size_t(y) * 256);
    EXPECT_FALSE(png.finish(message));
    EXPECT_TRUE(png.sinkFailed());
}

// The folder does not exist, so neither call can write a file. The first passes an image without
// pixels, the second a valid 8 x 8 one, which leaves the path as its only fault.
TEST(PngWriter, NoImageOrNoFolderIsAFailureInWords) {
    std::string message;
    EXPECT_FALSE(WriteImagePng("/nonexistent-folder/page.png", model::IndexedImage{}, message));
    EXPECT_NE(message.find("</nonexistent-folder/page.png>"), std::string::npos);
    model::IndexedImage image;
    image.width = image.height = 8;
    image.pixels.resize(64);
    // Emptied so that the next check cannot pass on text left by the first call.
    message.clear();
    EXPECT_FALSE(WriteImagePng("/nonexistent-folder/page.png", image, message));
    // rfind() with position 0 matches only at the start, so this tests how the message begins and
    // leaves open what follows.
    EXPECT_EQ(
        message.rfind("File </nonexistent-folder/page.png> could not be opened for writing.", 0),
        0u)
        << message;
}

} // namespace
} // namespace brixa::io
