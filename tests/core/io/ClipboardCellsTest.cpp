// The cells Copy puts on the clipboard: read back as they were written, the
// pages found again by their content in another map, damaged bytes refused,
// and the picture beside them opened by a PNG reader of the test's own (zlib
// and the PNG chunk layout) showing each cell's pixels with its flips.

#include "io/ClipboardCells.h"

#include "core/io/MapFileFixtures.h"
#include "io/ClipPicture.h"
#include "model/Tileset.h"
#include "model/selection/CellClip.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace brixa::io {
namespace {

using model::CellClip;
using model::ClipLayer;
using model::LayerKind;
using model::TileCell;

// One pixel of the decoded picture. The default is fully clear, and the defaulted comparison takes
// in alpha as well as the three colours.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// PNG stores its integers with the high byte first: 0, 0, 0, 16 is 16. Widening each byte before
// the shift keeps a first byte of 0x80 or more from shifting into the sign bit of an int.
uint32_t be32(const uint8_t* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

// An 8-bit indexed PNG decoded the plain way: chunks, inflate, unfilter.
std::vector<Rgba> readIndexedPng(const std::vector<uint8_t>& png, int& width, int& height) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // EXPECT and not ASSERT, here and below, because the fatal form returns without a value and
    // cannot be used in a function that returns one.
    EXPECT_TRUE(png.size() > 8 && std::equal(signature, signature + 8, png.begin()));
    // The compressed data may be spread over several IDAT chunks that form a single zlib stream,
    // so the pieces are joined first and inflated once after the loop.
    std::vector<uint8_t> palette, alpha, compressed;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum. That makes 12
    // bytes around the data, which is also the whole size of an empty chunk such as IEND.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = be32(&png[at]);
        const std::string type(png.begin() + std::ptrdiff_t(at + 4),
                               png.begin() + std::ptrdiff_t(at + 8));
        const uint8_t* data = &png[at + 8];
        if (type == "IHDR") {
            width = int(be32(data));
            height = int(be32(data + 4));
            EXPECT_EQ(data[8], 8);  // bit depth
            EXPECT_EQ(data[9], 3);  // indexed colour
            EXPECT_EQ(data[12], 0); // not interlaced
        } else if (type == "PLTE")
            palette.assign(data, data + length);
        else if (type == "tRNS")
            alpha.assign(data, data + length);
        else if (type == "IDAT")
            compressed.insert(compressed.end(), data, data + length);
        at += 12 + length;
    }
    // Each row is preceded by one byte naming its filter. A picture 16 pixels wide has rows of 17
    // bytes, and 16 such rows inflate to 272.
    const std::size_t stride = std::size_t(width) + 1;
    std::vector<uint8_t> raw(stride * std::size_t(height));
    // Goes in as the room available and comes back as the size written. Data that inflates to more
    // than the header promises makes uncompress return an error instead of Z_OK.
    uLongf rawSize = uLongf(raw.size());
    EXPECT_EQ(uncompress(raw.data(), &rawSize, compressed.data(), uLong(compressed.size())), Z_OK);
    std::vector<uint8_t> indices(std::size_t(width) * std::size_t(height));
    // Undoes the row filters. The neighbours are taken from the indices already restored, not from
    // the raw bytes, so pixels must be handled left to right and top to bottom. Neighbours outside
    // the picture count as 0. With one byte per pixel, the byte to the left is the pixel to the
    // left.
    for (int y = 0; y < height; ++y) {
        const uint8_t filter = raw[std::size_t(y) * stride];
        for (int x = 0; x < width; ++x) {
            const uint8_t value = raw[std::size_t(y) * stride + 1 + std::size_t(x)];
            const int left = x > 0 ? indices[std::size_t(y * width + x - 1)] : 0;
            const int up = y > 0 ? indices[std::size_t((y - 1) * width + x)] : 0;
            const int corner = x > 0 && y > 0 ? indices[std::size_t((y - 1) * width + x - 1)] : 0;
            // Stays 0 for filter 0, which stores the bytes unchanged.
            int predicted = 0;
            if (filter == 1)
                predicted = left;
            else if (filter == 2)
                predicted = up;
            else if (filter == 3)
                predicted = (left + up) / 2;
            else if (filter == 4) {
                // The Paeth filter picks the neighbour nearest to left + up - corner, with ties
                // going to left, then up. For left 10, up 20 and corner 12, p is 18 and the
                // distances are 8, 2 and 6, so up is chosen.
                const int p = left + up - corner;
                const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - corner);
                predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
            }
            // The sum is meant to wrap at 256: 250 + 10 gives 4.
            indices[std::size_t(y * width + x)] = uint8_t(value + predicted);
        }
    }
    // The alpha table may be shorter than the palette; by the PNG rules, the entries it does not
    // reach are opaque.
    std::vector<Rgba> pixels;
    for (uint8_t index : indices)
        pixels.push_back({palette[index * 3u], palette[index * 3u + 1], palette[index * 3u + 2],
                          index < alpha.size() ? alpha[index] : uint8_t(255)});
    return pixels;
}

// The map and clip that the tests share: two tile pages, a collision page and a 2 x 2 clip with a
// hole. The cells between them use a horizontal flip, a vertical flip and both at once. The tile
// layer uses pages 3 and 5, the collision layer page 1, and the tests name these numbers directly.
struct ClipMap {
    ClipMap() {
        grass = testing::addTileset(t.workspace, 3, 32, 16, false, false, "/art/grass.bmp");
        stone = testing::addTileset(t.workspace, 5, 16, 16, false, false, "/art/stone.bmp");
        testing::addTileset(t.workspace, 1, 64, 32, true, false, "collisionTiles.bmp");
        // Two columns by two rows, the top right cell outside the clip.
        clip.width = 2;
        // The mask runs row by row, so its second entry is column 1 of row 0. Each layer still
        // lists four cells, with an empty TileCell holding the place of the hole, so that cell
        // (cx, cy) is found at cy * 2 + cx in both.
        clip.height = 2;
        clip.mask = {1, 0, 1, 1};
        clip.layers.push_back(
            ClipLayer{LayerKind::Primary,
                      {TileCell{1, 3, 4, 0x12, model::kAttrHFlip, 0}, TileCell{},
                       TileCell{3, 5, 15, 0, model::kAttrVFlip, 0},
                       TileCell{2, 3, 0, 0, model::kAttrHFlip | model::kAttrVFlip, 0}}});
        clip.layers.push_back(ClipLayer{LayerKind::Collision,
                                        {TileCell{7, 1, 0, 0x40, 0, 0}, TileCell{},
                                         TileCell{2, 1, 0, 0, 0, 0}, TileCell{0, 1, 0, 0, 0, 0}}});
    }
    testing::TestWorkspace t;
    // Points to a page in the workspace above, as stone does, so neither may be used after this
    // ClipMap is gone.
    model::Tileset* grass = nullptr;
    model::Tileset* stone = nullptr;
    CellClip clip;
};

TEST(ClipboardCells, RoundTripKeepsCellsFlipsBanksAndPages) {
    ClipMap m;
    const std::vector<uint8_t> bytes = EncodeClipboardCells(m.clip, m.t.workspace.registry);
    ClipboardCells read;
    std::string message;
    ASSERT_TRUE(DecodeClipboardCells(bytes.data(), bytes.size(), read, message)) << message;
    EXPECT_EQ(read.clip, m.clip);
    // The tile pages the cells use, not the collision page.
    const std::vector<ClipPage> pages = {{3, PageContentHash(*m.grass)},
                                         {5, PageContentHash(*m.stone)}};
    EXPECT_EQ(read.pages, pages);
    // Pages are matched by these hashes, so two pages with different pictures must not share one.
    EXPECT_NE(pages[0].hash, pages[1].hash);
}

TEST(ClipboardCells, PagesAreFoundByContentInAnotherMap) {
    ClipMap from;
    const std::vector<uint8_t> bytes = EncodeClipboardCells(from.clip, from.t.workspace.registry);
    // The other map holds the grass page under another number and no stone page.
    testing::TestWorkspace other;
    // A copy has the same content as the original, so only the number set below differs and a
    // match must come from the content.
    auto grass = std::make_unique<model::Tileset>(*from.grass);
    grass->id = 9;
    model::TilesetRegistry& registry = other.workspace.registry;
    registry.insert(std::move(grass));
    ClipboardCells read;
    std::string message;
    ASSERT_TRUE(DecodeClipboardCells(bytes.data(), bytes.size(), read, message)) << message;
    // Rewrites the page numbers inside read.clip and returns the pages for which the registry has
    // no equal.
    const std::vector<ClipPage> missing = MatchClipPages(read, registry);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].cellId, 5);
    const std::vector<TileCell>& cells = read.clip.layers[0].cells;
    EXPECT_EQ(cells[0].tileset, 9);
    // The stone page was not found, so its cell keeps the old number 5, the same number that the
    // returned entry carries.
    EXPECT_EQ(cells[2].tileset, 5);
    EXPECT_EQ(cells[3].tileset, 9);
    EXPECT_EQ(read.clip.layers[1].cells[0].tileset, 1) << "collision cells keep their page";
}

TEST(ClipboardCells, DamagedBytesAreRefusedWithAMessage) {
    ClipMap m;
    const std::vector<uint8_t> good = EncodeClipboardCells(m.clip, m.t.workspace.registry);
    struct Damage {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each damaged version starts from a good copy, so just one thing is wrong with it.
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 'X';
    std::vector<uint8_t> longer = good;
    // Bytes left over after the last layer are refused too; the length has to fit exactly.
    longer.push_back(0);
    std::vector<uint8_t> badKind = good;
    // Works out to byte 84: past the 14-byte header, two page entries of 33 bytes and 4 more
    // bytes. It depends on the clip in ClipMap, so using another page or changing the clip's size
    // there moves it.
    badKind[14 + 2 * 33 + 4] = 9; // the first layer's kind
    std::vector<uint8_t> zeroWidth = good;
    zeroWidth[8] = 0;
    const Damage damages[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"wrong magic", badMagic},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 14)},
        {"extra byte", longer},
        {"unknown layer kind", badKind},
        {"no width", zeroWidth},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        ClipboardCells read;
        // A marker that no decoded clip here would have, as the real width is 2. If decoding wrote
        // to the output before finding the damage, the 77 would be lost.
        read.clip.width = 77;
        std::string message;
        EXPECT_FALSE(DecodeClipboardCells(damage.bytes.data(), damage.bytes.size(), read, message));
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(read.clip.width, 77) << "the output is left as it was";
    }
}

TEST(ClipboardCells, PictureShowsEachCellsPixelsFlippedAndClearElsewhere) {
    ClipMap m;
    std::vector<uint8_t> png;
    std::string message;
    ASSERT_TRUE(EncodeClipPicture(m.clip, m.t.workspace.registry, png, message)) << message;
    int width = 0, height = 0;
    const std::vector<Rgba> pixels = readIndexedPng(png, width, height);
    // Two cells of 8 pixels each way.
    ASSERT_EQ(width, 16);
    ASSERT_EQ(height, 16);
    for (int cy = 0; cy < 2; ++cy)
        for (int cx = 0; cx < 2; ++cx) {
            // Compares with the tile layer only; the collision layer of the clip must leave no
            // trace in the picture.
            const TileCell& cell = m.clip.layers[0].cells[std::size_t(cy * 2 + cx)];
            const model::Tileset* page = m.t.workspace.registry.findByCellId(cell.tileset);
            for (int py = 0; py < 8; ++py)
                for (int px = 0; px < 8; ++px) {
                    SCOPED_TRACE(::testing::Message()
                                 << "cell " << cx << "," << cy << " pixel " << px << "," << py);
                    // For cell (1, 1) and pixel (2, 3) this is row 11, column 10, or 11 * 16 + 10
                    // = 186.
                    const Rgba got = pixels[std::size_t((cy * 8 + py) * 16 + cx * 8 + px)];
                    // Has to come before page is used, because the hole's empty cell names no page
                    // of the clip. Only alpha is compared, since the colour of a clear pixel does
                    // not show.
                    if (!m.clip.holds(cx, cy)) {
                        EXPECT_EQ(got.a, 0);
                        continue;
                    }
                    const int across = page->tilesAcrossCount();
                    // A flip mirrors the pixel within its own tile, so px 0 reads column 7, and
                    // the tile's place on the page stays the same. On a page 4 tiles across, tile
                    // 5 is in column 1 of row 1 and starts at pixel (8, 8).
                    const int sx = cell.tile % across * 8 +
                                   (cell.attributes & model::kAttrHFlip ? 7 - px : px);
                    const int sy = cell.tile / across * 8 +
                                   (cell.attributes & model::kAttrVFlip ? 7 - py : py);
                    const uint8_t index =
                        page->image.pixels[std::size_t(sy * page->image.width + sx)];
                    // Such an index also has a colour in the page's palette, but the picture must
                    // show it as clear.
                    if (model::isTransparentIndex(index)) {
                        EXPECT_EQ(got.a, 0);
                        continue;
                    }
                    const uint8_t* rgb = &page->image.palette[index * 3u];
                    EXPECT_EQ(got, (Rgba{rgb[0], rgb[1], rgb[2], 255}));
                }
        }
}

} // namespace
} // namespace brixa::io
