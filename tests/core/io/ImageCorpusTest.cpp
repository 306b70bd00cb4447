// Every file of the two image corpora against its expected verdict, size and
// digests. Where this reader deliberately differs from the table (mended
// faults), the difference is written out below with its reason.

#include "base/Bgr555.h"
#include "base/Sha256.h"
#include "fakes/TempFolder.h"
#include "io/ImageFile.h"
#include "model/Tileset.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace brixa::io {
namespace {

struct ExpectedRow {
    std::string file;
    bool loads = false;
    int width = 0;
    int height = 0;
    std::string pixelsSha;
    std::string paletteSha;
    std::string reason; // "step N: message"
};

std::vector<ExpectedRow> readExpected(const std::string& path) {
    std::vector<ExpectedRow> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line); // column names
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        fields.resize(7);
        ExpectedRow row;
        row.file = fields[0];
        row.loads = fields[1] == "load";
        row.width = row.loads ? std::stoi(fields[2]) : 0;
        row.height = row.loads ? std::stoi(fields[3]) : 0;
        row.pixelsSha = fields[4];
        row.paletteSha = fields[5];
        row.reason = fields[6];
        rows.push_back(row);
    }
    return rows;
}

// The table writes each "\n" of a message as a blank and drops a final one.
std::string flattened(std::string text) {
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The program's own text where the table quotes one: steps 1 to 4, the file
// and extension checks. Bounds and "free" refusals have our own wording.
std::optional<std::string> quotedMessage(const std::string& reason) {
    const auto colon = reason.find(": ");
    if (colon == std::string::npos)
        return std::nullopt;
    const std::string step = reason.substr(0, colon);
    static const char* const kQuotedSteps[] = {"step 1", "step 2",    "step 3",
                                               "step 4", "step file", "step ext"};
    for (const char* quoted : kQuotedSteps)
        if (step == quoted)
            return reason.substr(colon + 2);
    return std::nullopt;
}

// Where this reader's result deliberately differs from the table.
struct Mended {
    bool loads = false;
    std::string message;     // for refusals; empty: any clear message
    std::string pixelsLike;  // file whose expected pixel digest applies
    std::string paletteLike; // file whose expected palette digest applies
    std::string paletteSha;  // or the digest itself
    // A true-colour picture, made into 16-colour banks: loaded, it must show
    // every pixel as the file does (in 15 bits); refused, say why it cannot.
    bool madeIntoBanks = false;
};

Mended madeIntoBanks() {
    Mended m;
    m.madeIntoBanks = true;
    return m;
}

Mended refusedWith(const std::string& message) {
    Mended m;
    m.message = message;
    return m;
}
Mended loadsWithPaletteOf(const std::string& file) {
    Mended m;
    m.loads = true;
    m.paletteLike = file;
    return m;
}
Mended loadsWithPalette(const std::string& digest) {
    Mended m;
    m.loads = true;
    m.paletteSha = digest;
    return m;
}
Mended loadsWithPixelsOf(const std::string& file) {
    Mended m;
    m.loads = true;
    m.pixelsLike = file;
    return m;
}

struct Outcome {
    bool loaded = false;
    std::string message;
    int width = 0;
    int height = 0;
    std::string pixelsSha;
    std::string paletteSha;
};

Outcome load(const std::string& folder, const std::string& file) {
    model::Tileset tileset;
    tileset.path = folder + "/" + file;
    std::vector<uint8_t> rgba;
    Outcome outcome;
    outcome.loaded = LoadImageFile(tileset, outcome.message, rgba);
    // Messages name the path the reader was given; the table names the file.
    for (auto at = outcome.message.find(tileset.path); at != std::string::npos;
         at = outcome.message.find(tileset.path))
        outcome.message.replace(at, tileset.path.size(), file);
    if (!outcome.loaded) {
        EXPECT_TRUE(tileset.image.empty() && tileset.image.pixels.empty()) << file;
        EXPECT_TRUE(rgba.empty()) << file;
        EXPECT_FALSE(tileset.hasCollisionSet) << file;
        return outcome;
    }
    const model::IndexedImage& image = tileset.image;
    outcome.width = image.width;
    outcome.height = image.height;
    outcome.pixelsSha = base::Sha256Hex(image.pixels);
    outcome.paletteSha = base::Sha256Hex(image.palette.data(), image.palette.size());
    EXPECT_EQ(rgba.size(), image.pixels.size() * 4) << file;
    EXPECT_EQ(tileset.tileCount, image.width * image.height / 64) << file;
    EXPECT_EQ(outcome.message, "No errors.") << file;
    return outcome;
}

// Whatever a file holds, every decoder takes it without a fault.
void decodeWithEach(const std::string& path) {
    const std::vector<uint8_t> bytes = testing::readBytes(path);
    model::IndexedImage image;
    std::string message;
    DecodeBmp(bytes.data(), bytes.size(), path, image, message);
    DecodePcx(bytes.data(), bytes.size(), path, image, message);
    DecodePng(bytes.data(), bytes.size(), path, image, message);
}

// Either the page shows the file's picture exactly (colours in 15 bits,
// alpha 0 as colour 0 of a bank) or the refusal says it cannot be banked.
void expectBanked(const std::string& path) {
    model::Tileset tileset;
    tileset.path = path;
    std::vector<uint8_t> rgba;
    std::string message;
    const bool loaded = LoadImageFile(tileset, message, rgba);
    if (!loaded) {
        EXPECT_NE(message.find("is a true-colour picture that cannot be made a page of 16-colour "
                               "banks: "),
                  std::string::npos)
            << message;
        return;
    }
    const std::vector<uint8_t> bytes = testing::readBytes(path);
    PngPicture picture;
    ASSERT_TRUE(DecodePngPicture(bytes.data(), bytes.size(), path, true, picture, message));
    ASSERT_TRUE(picture.trueColour);
    ASSERT_EQ(tileset.image.pixels.size() * 4, picture.rgba.rgba.size());
    for (std::size_t at = 0; at < tileset.image.pixels.size(); ++at) {
        const uint8_t index = tileset.image.pixels[at];
        const uint8_t* source = &picture.rgba.rgba[at * 4];
        if (source[3] == 0) {
            EXPECT_EQ(index & 0x0F, 0) << "pixel " << at;
            continue;
        }
        const uint8_t* shown = &tileset.image.palette[std::size_t(index) * 3];
        ASSERT_EQ(base::ToBgr555(shown[0], shown[1], shown[2]),
                  base::ToBgr555(source[0], source[1], source[2]))
            << "pixel " << at;
    }
}

void checkCorpus(const std::string& folder, const std::map<std::string, Mended>& mended) {
    const std::vector<ExpectedRow> rows = readExpected(folder + "/expected.tsv");
    ASSERT_FALSE(rows.empty()) << folder;
    std::map<std::string, ExpectedRow> byFile;
    for (const ExpectedRow& row : rows)
        byFile[row.file] = row;
    for (const ExpectedRow& row : rows) {
        SCOPED_TRACE(row.file);
        decodeWithEach(folder + "/" + row.file);
        const Outcome outcome = load(folder, row.file);
        const auto found = mended.find(row.file);
        if (found != mended.end() && found->second.madeIntoBanks) {
            expectBanked(folder + "/" + row.file);
            continue;
        }
        if (found != mended.end()) {
            const Mended& m = found->second;
            ASSERT_EQ(outcome.loaded, m.loads) << outcome.message;
            if (!m.loads) {
                EXPECT_FALSE(outcome.message.empty());
                if (!m.message.empty()) {
                    EXPECT_EQ(flattened(outcome.message), m.message);
                }
                continue;
            }
            EXPECT_EQ(outcome.width, row.width);
            EXPECT_EQ(outcome.height, row.height);
            EXPECT_EQ(outcome.pixelsSha,
                      m.pixelsLike.empty() ? row.pixelsSha : byFile.at(m.pixelsLike).pixelsSha);
            EXPECT_EQ(outcome.paletteSha, !m.paletteSha.empty() ? m.paletteSha
                                          : m.paletteLike.empty()
                                              ? row.paletteSha
                                              : byFile.at(m.paletteLike).paletteSha);
            continue;
        }
        ASSERT_EQ(outcome.loaded, row.loads) << outcome.message;
        if (row.loads) {
            EXPECT_EQ(outcome.width, row.width);
            EXPECT_EQ(outcome.height, row.height);
            EXPECT_EQ(outcome.pixelsSha, row.pixelsSha);
            EXPECT_EQ(outcome.paletteSha, row.paletteSha);
        } else if (const auto quoted = quotedMessage(row.reason)) {
            if (quoted->starts_with("Only uncompressed")) {
                // The compression refusal also names the file and what it found.
                const std::string text = flattened(outcome.message);
                EXPECT_EQ(text.rfind("File <" + row.file + "> is a compressed ", 0), 0u) << text;
                EXPECT_TRUE(text.ends_with(*quoted)) << text;
            } else {
                EXPECT_EQ(flattened(outcome.message), *quoted);
            }
        } else {
            EXPECT_FALSE(outcome.message.empty());
        }
    }
}

TEST(ImageCorpus, EveryTestImageGetsItsVerdict) {
    const std::map<std::string, Mended> mended = {
        // Bit counts 5 to 7 are no real format: refused like any other depth.
        {"q_bmp8_bpp6_128x64.bmp",
         refusedWith(
             "File <q_bmp8_bpp6_128x64.bmp> is in 6-bit format.  Only 4- and 8-bit .bmp files are "
             "supported.")},
        // The table is read at 14 + header size: the V5 bitmap gets its true colours, the
        // same as the 40-byte-header bitmap of the same picture.
        {"q_bmp8_v5header_128x64.bmp", loadsWithPaletteOf("ok_bmp8_128x64.bmp")},
        // "Colours used" 16: entries 16..255 stay black instead of coming from pixel bytes;
        // the 16 colours are those of the 4-bit picture.
        {"q_bmp8_clrused16_128x64.bmp", loadsWithPaletteOf("ok_bmp4_128x64.bmp")},
        // Rows at offset 0 would be read from the headers.
        {"q_bmp8_offset_zero.bmp",
         refusedWith("The file <q_bmp8_offset_zero.bmp> is damaged: its pixel rows start inside "
                     "its header.")},
        // Decoded by bytes per line: the picture comes out unskewed.
        {"q_pcx8_bytes_per_line_130.pcx", loadsWithPixelsOf("ok_pcx8_128x64.pcx")},
        // No 0x0C before the palette: not a PCX palette.
        {"q_pcx8_no_palette_128x64.pcx",
         refusedWith("The file <q_pcx8_no_palette_128x64.pcx> is not a valid .pcx file!")},
        // Pages with more tiles than a cell can name are refused before anything is allocated.
        {"bad_pcx_dims_wrap32.pcx",
         refusedWith("File <bad_pcx_dims_wrap32.pcx> is 65528x65528 pixels, which makes 67092481 "
                     "tiles.  A tileset can hold at most 32768 tiles (for example 2048x1024 "
                     "pixels); map cells cannot name any tile beyond that.")},
        {"bad_pcx_dims_wrap_to_zero.pcx",
         refusedWith("The file <bad_pcx_dims_wrap_to_zero.pcx> is not a valid .pcx file!")},
    };
    checkCorpus(std::string(BRIXA_TEST_DATA) + "/images", mended);
}

TEST(ImageCorpus, EveryBmpSuiteFileGetsItsVerdict) {
    // 252-colour bitmaps: entries 252..255 stay black; with the table read at 14 + header
    // size the V4, V5 and OS/2 2.x headers give the colours of the plain 40-byte one.
    const Mended fullTable = loadsWithPaletteOf("w128/g_pal8-0_w128.bmp");
    const std::map<std::string, Mended> mended = {
        {"w128/g_pal8_w128.bmp", fullTable},
        {"w128/g_pal8nonsquare_w128.bmp", fullTable},
        {"w128/g_pal8v4_w128.bmp", fullTable},
        {"w128/g_pal8v5_w128.bmp", fullTable},
        {"w128/q_pal8os2v2_w128.bmp", fullTable},
        // An absurd "colours used" means a full table, cut where the pixel rows begin.
        {"w128/b_badpalettesize_w128.bmp", fullTable},
        // Short tables (252 grey, 101 and 12 entries): the missing entries stay black.
        {"w128/g_pal8gs_w128.bmp",
         loadsWithPalette("3718e8a5a95a52c47339e871d2a27791a8cbfdaf3db4d1fc914524f9d0c722d9")},
        {"w128/b_pal8badindex_w128.bmp",
         loadsWithPalette("9c9d81d59546ef2a933039d53587496fa38a894ea8ea17b5ff1efe3e3491037e")},
        {"w128/g_pal4_w128.bmp",
         loadsWithPalette("458386aa111eff72e7dd65e2c595c210bbc36d6800e4b01c7cf9fdc5978be051")},
        {"w128/g_pal4gs_w128.bmp",
         loadsWithPalette("c62e1871514b99303691276ca74ebc2250cc144417c7c2bb08f37ab99f136475")},
        // A 16-byte OS/2 header holds neither compression nor colour count.
        {"w128/q_pal8os2v2-16_w128.bmp",
         refusedWith("File <w128/q_pal8os2v2-16_w128.bmp> has a bitmap header of 16 bytes.  Only "
                     "bitmaps with a header of 40 bytes or more are supported.")},
    };
    checkCorpus(std::string(BRIXA_TEST_DATA) + "/bmpsuite", mended);
}

TEST(ImageCorpus, EveryPngSuiteFileGetsItsVerdict) {
    const std::string folder = std::string(BRIXA_TEST_DATA) + "/pngsuite";
    // RGB and RGBA pictures are made into 16-colour banks where their tiles'
    // colours allow; the table, written before that, refuses them all.
    std::map<std::string, Mended> mended;
    for (const ExpectedRow& row : readExpected(folder + "/expected.tsv"))
        if (row.reason.starts_with("colour type 2 ") || row.reason.starts_with("colour type 6 "))
            mended[row.file] = madeIntoBanks();
    ASSERT_FALSE(mended.empty());
    checkCorpus(folder, mended);
    // A grey-scale picture is refused in words that name its colour type and
    // say how to save it instead.
    for (const ExpectedRow& row : readExpected(folder + "/expected.tsv")) {
        const auto type = row.reason.find("colour type ");
        if (row.loads || type == std::string::npos || mended.count(row.file))
            continue;
        SCOPED_TRACE(row.file);
        const Outcome outcome = load(folder, row.file);
        EXPECT_NE(outcome.message.find("colour type " + row.reason.substr(type + 12, 1) + " ("),
                  std::string::npos)
            << outcome.message;
        EXPECT_NE(outcome.message.find("save the page as an indexed (palette) PNG"),
                  std::string::npos)
            << outcome.message;
    }
}

} // namespace
} // namespace brixa::io
