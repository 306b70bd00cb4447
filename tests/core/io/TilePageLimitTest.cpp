// Tile pages with more tiles than a cell can name are refused from their
// header, before a byte of pixels is allocated; the largest usable page loads.

#include "ImageBuilders.h"
#include "base/Allocation.h"
#include "io/BmpReader.h"
#include "io/PcxReader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixa::io {
namespace {

using testing::BmpFields;
using testing::PcxFields;

// A PCX whose header claims width x height; `withPixels` adds run-length data
// for every pixel (runs of 63), otherwise the file ends after the header.
std::vector<uint8_t> pcxPage(int width, int height, bool withPixels) {
    PcxFields fields;
    fields.xMax = uint16_t(width - 1);
    fields.yMax = uint16_t(height - 1);
    if (withPixels) {
        for (std::size_t left = std::size_t(width) * std::size_t(height); left > 0;) {
            const std::size_t run = std::min<std::size_t>(left, 63);
            fields.data.push_back(uint8_t(0xC0 + run));
            fields.data.push_back(3);
            left -= run;
        }
    }
    return testing::buildPcx(fields);
}

std::vector<uint8_t> bmpPage(int width, int height, bool withPixels) {
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    if (withPixels)
        fields.rows.assign(std::size_t(width) * std::size_t(height), 3);
    return testing::buildBmp(fields);
}

using Decode = bool (*)(const uint8_t*, std::size_t, const std::string&, model::IndexedImage&,
                        std::string&);

struct PageCase {
    const char* label;
    Decode decode;
    std::vector<uint8_t> (*build)(int, int, bool);
    int width;
    int height;
    const char* tiles;
};

const PageCase kTooLarge[] = {
    {"pcx 32768 x 32768", DecodePcx, pcxPage, 32768, 32768, "16777216"},
    {"pcx 65528 x 65528", DecodePcx, pcxPage, 65528, 65528, "67092481"},
    {"pcx one tile row too many", DecodePcx, pcxPage, 2048, 1032, "33024"},
    {"bmp 32768 x 32768", DecodeBmp, bmpPage, 32768, 32768, "16777216"},
    {"bmp a single column of 32769 tiles", DecodeBmp, bmpPage, 8, 8 * 32769, "32769"},
};

TEST(TilePageLimit, PagesWithMoreTilesThanACellCanNameAreRefusedBeforeAnyAllocation) {
    for (const PageCase& page : kTooLarge) {
        SCOPED_TRACE(page.label);
        const std::vector<uint8_t> bytes = page.build(page.width, page.height, false);
        model::IndexedImage image;
        std::string message;
        // A pending allocation fault that is still pending afterwards shows that
        // the reader never asked for memory.
        base::AllocationFaults::failNext(1);
        EXPECT_FALSE(page.decode(bytes.data(), bytes.size(), "big.img", image, message));
        EXPECT_TRUE(base::AllocationFaults::consume());
        base::AllocationFaults::reset();
        EXPECT_EQ(message, "File <big.img> is " + std::to_string(page.width) + "x" +
                               std::to_string(page.height) + " pixels, which makes " + page.tiles +
                               " tiles.\n\nA tileset can hold at most 32768 tiles (for example "
                               "2048x1024 pixels); map cells cannot name any tile beyond that.");
        EXPECT_TRUE(image.pixels.empty());
    }
}

TEST(TilePageLimit, ThePagesACellCanStillNameAllLoad) {
    const PageCase usable[] = {
        {"pcx 2048 x 1024", DecodePcx, pcxPage, 2048, 1024, "32768"},
        {"bmp 2048 x 1024", DecodeBmp, bmpPage, 2048, 1024, "32768"},
        {"bmp a single column of 32768 tiles", DecodeBmp, bmpPage, 8, 8 * 32768, "32768"},
    };
    for (const PageCase& page : usable) {
        SCOPED_TRACE(page.label);
        const std::vector<uint8_t> bytes = page.build(page.width, page.height, true);
        model::IndexedImage image;
        std::string message;
        ASSERT_TRUE(page.decode(bytes.data(), bytes.size(), "big.img", image, message)) << message;
        EXPECT_EQ(image.width, page.width);
        EXPECT_EQ(image.height, page.height);
        EXPECT_EQ(image.pixels.back(), 3);
    }
}

} // namespace
} // namespace brixa::io
