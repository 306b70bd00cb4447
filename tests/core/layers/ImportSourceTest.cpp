// Importing a layer from palette, tile and map data as Brixa's C export, grit
// (C, assembly) and binary files hold it. The fixtures are written here by
// hand in each tool's layout.
#include "core/model/LayerFixtures.h"
#include "fakes/MemorySettings.h"
#include "fakes/TempFolder.h"
#include "layers/ImportSourceData.h"
#include "layers/ImportSourceDialogModel.h"
#include "layers/ImportSourceLayer.h"
#include "model/ProjectEditing.h"

#include <cstdio>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brixa::layers {
namespace {

using model::LayerKind;
using ::testing::HasSubstr;

// Palette: 32 grey steps (colour i = i in each channel). Tile 0 is empty;
// tile 1's even rows are the pixels 3,10,14,13,13,2,5,2 (the word 0x252DDEA3)
// and its odd rows all colour 1. The map, 3 x 2: tile 1; tile 1 h-flipped;
// tile 1 in bank 1; tile 1 h+v-flipped; the empty tile; tile 1 in bank 1
// v-flipped.
const std::vector<uint16_t> kEntries = {0x0001, 0x0401, 0x1001, 0x0C01, 0x0000, 0x1801};
// Pixels are four bits each with the leftmost in the lowest digit, so the hex digits read
// backwards: 0x252DDEA3 ends in 3, A, E, which are the pixels 3, 10, 14.
constexpr uint32_t kEvenRow = 0x252DDEA3;
constexpr uint32_t kOddRow = 0x11111111;
constexpr int kWidth = 3;
constexpr int kHeight = 2;

// The same five-bit value goes into all three channels, so grey(31) is 0x7FFF, the white the tests
// look for at colour 31.
uint16_t grey(int i) {
    return uint16_t(i | i << 5 | i << 10);
}

// Sixteen words, one per row of eight pixels: eight zeros for tile 0, then four pairs of even and
// odd rows for tile 1.
std::vector<uint32_t> tileWords() {
    std::vector<uint32_t> words(8, 0);
    for (int row = 0; row < 8; ++row)
        words.push_back(row % 2 == 0 ? kEvenRow : kOddRow);
    return words;
}

// The star in the format takes its width from digits, which counts only the digits after 0x:
// hex(1, 4) gives 0x0001. The longest result, 0x and eight digits, fits the buffer with its
// terminator.
std::string hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// Separators go only between values. The grit fixtures add their own comma after the last value,
// and the Brixa ones end without one.
template <typename T>
std::string list(const std::vector<T>& values, int digits, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i > 0 ? separator : "") + hex(values[i], digits);
    return text;
}

// Two banks of 16 colours, so pixel p drawn in bank b is grey number 16 * b + p.
std::vector<uint16_t> paletteValues() {
    std::vector<uint16_t> colours;
    for (int i = 0; i < 32; ++i)
        colours.push_back(grey(i));
    return colours;
}

// The tile words as Brixa's C export writes them: each row's low half first.
std::vector<uint16_t> tileHalves() {
    // Two halves per word make 32 values, the size bgTiles is declared with. 0x252DDEA3 becomes
    // 0xDEA3, then 0x252D.
    std::vector<uint16_t> halves;
    for (uint32_t word : tileWords()) {
        halves.push_back(uint16_t(word & 0xFFFF));
        halves.push_back(uint16_t(word >> 16));
    }
    return halves;
}

// The grit choices below set no mapWidth, yet a width of 3 is expected of them: the 3x2 on the map
// line is where the size is given. The other lines fit the data too: 32 colours are 64 bytes, 2
// tiles are 64 and 6 entries are 12.
const char* kGritComment = "\n//{{BLOCK(hills)\n\n//====\n//\n//\thills, 24x16@4, \n"
                           "//\t+ palette 32 entries, not compressed\n"
                           "//\t+ 2 tiles (t|f|p reduced) not compressed\n"
                           "//\t+ regular map (flat), not compressed, 3x2 \n"
                           "//\tTotal size: 64 + 64 + 12 = 140\n//\n//====\n\n";

// Writes each format's fixture files into one temporary folder and hands back a SourceChoice
// naming them. The paths lead into that folder, so a test keeps its Files object for as long as it
// reads. Tests then spoil a single field or file of a good choice.
struct Files {
    testing::TempFolder folder;

    std::string write(const std::string& name, const std::string& text) {
        const std::string path = folder.file(name);
        // Binary mode keeps the line ends as given, \r\n for Brixa and \n for grit. The stream is
        // a temporary, so the file is flushed and closed before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Bytes are cut out by shifting, low byte first, so the file is the same whatever the byte
    // order of the machine running the test: 0x252DDEA3 is stored as A3 DE 2D 25.
    template <typename T>
    std::string writeBinary(const std::string& name, const std::vector<T>& values) {
        std::string bytes;
        for (T value : values)
            for (std::size_t i = 0; i < sizeof(T); ++i)
                bytes += char(uint8_t(value >> (8 * i)));
        return write(name, bytes);
    }

    // One array per file, each under its own name, so all three paths and all three names are
    // given. Nothing in these files tells the map's width, so it is set here.
    SourceChoice brixaC() {
        SourceChoice choice;
        choice.format = SourceFormat::BrixaC;
        choice.paths = {write("BG_Palettes.cpp",
                              "#include \"BG_Externs.h\"\r\n\r\nconst u16 bgPalette[32]ALIGN4 "
                              "= \r\n{\r\n" +
                                  list(paletteValues(), 4, ",") + "\r\n};"),
                        write("BG_Tiles.cpp", "const u16 bgTiles[32]ALIGN4 = \r\n{\r\n" +
                                                  list(tileHalves(), 4, ",") + "\r\n};"),
                        write("BG_Maps.cpp", "const u16 bgMap[6]ALIGN4 = \r\n{\r\n" +
                                                 list(kEntries, 4, ",") + "\r\n};")};
        choice.arrayNames = {"bgPalette", "bgTiles", "bgMap"};
        choice.mapWidth = kWidth;
        return choice;
    }
    // All three arrays stand in one file in the order tiles, map, palette, so the path is repeated
    // for each part and the names come from symbol plus a suffix.
    SourceChoice gritC() {
        SourceChoice choice;
        choice.format = SourceFormat::GritC;
        // This text lands between the closing bracket of the array size and the brace, so a reader
        // has to get past two attributes with nested parentheses before it reaches the values.
        const std::string attributes =
            " __attribute__((aligned(4))) __attribute__((visibility(\"hidden\")))=\n{\n\t";
        const std::string path = write(
            "hills.c",
            kGritComment + std::string("const unsigned int hillsTiles[16]") + attributes +
                list(tileWords(), 8, ",") + ",\n};\n\n" + "const unsigned short hillsMap[6]" +
                attributes + list(kEntries, 4, ",") + ",\n};\n\nconst unsigned short hillsPal[32]" +
                attributes + list(paletteValues(), 4, ",") + ",\n};\n\n" + "//}}BLOCK(hills)\n");
        choice.paths = {path, path, path};
        choice.symbol = "hills";
        return choice;
    }
    SourceChoice gritAssembly() {
        SourceChoice choice;
        choice.format = SourceFormat::GritAssembly;
        std::string comment = kGritComment;
        // Turns the C comment marks into the assembler's. Every pass removes one // and searches
        // on from the same place, so the loop ends when none is left.
        for (std::size_t at = comment.find("//"); at != std::string::npos;
             at = comment.find("//", at))
            comment.replace(at, 2, "@");
        // The values are pasted in after the first directive, so a caller may pass text that goes
        // on with further directive lines, as the tile block does.
        auto block = [](const std::string& name, const char* directive, const std::string& values) {
            return "\t.section .rodata\n\t.align\t2\n\t.global " + name +
                   "\t\t@ 64 unsigned chars\n"
                   "\t.hidden " +
                   name + "\n" + name + ":\n\t" + directive + " " + values + "\n\n";
        };
        // Kept in a variable because both halves need iterators into the same vector. The tiles
        // are split over two .word lines, so an array must be read on past its first directive.
        const std::vector<uint32_t> words = tileWords();
        const std::string path = write(
            "hills.s",
            comment +
                block("hillsTiles", ".word",
                      list(std::vector<uint32_t>(words.begin(), words.begin() + 8), 8, ",") +
                          "\n\t.word " +
                          list(std::vector<uint32_t>(words.begin() + 8, words.end()), 8, ",")) +
                block("hillsMap", ".hword", list(kEntries, 4, ",")) +
                block("hillsPal", ".hword", list(paletteValues(), 4, ",")) + "@}}BLOCK(hills)\n");
        choice.paths = {path, path, path};
        choice.symbol = "hills";
        return choice;
    }
    // Raw values without names or sizes: the counts follow from the file lengths. 64 bytes of
    // palette are 32 colours, 64 bytes of tiles are 2 tiles, and 12 bytes of map are 6 entries,
    // which a width of 3 makes 2 rows.
    SourceChoice binary() {
        SourceChoice choice;
        choice.format = SourceFormat::Binary;
        choice.paths = {writeBinary("hills.pal.bin", paletteValues()),
                        writeBinary("hills.img.bin", tileWords()),
                        writeBinary("hills.map.bin", kEntries)};
        choice.mapWidth = kWidth;
        return choice;
    }
};

// The four choices are built before the first is read. That works because the formats write to
// different file names, so none overwrites another's fixture.
TEST(ImportSourceData, EveryFormatReadsToTheSameData) {
    Files files;
    for (const SourceChoice& choice :
         {files.brixaC(), files.gritC(), files.gritAssembly(), files.binary()}) {
        SCOPED_TRACE(ImportSourceDialogModel::formatName(choice.format));
        SourceData data;
        std::string message;
        // An assertion rather than an expectation, since the checks below index into arrays that a
        // failed read need not have filled.
        ASSERT_TRUE(ReadSourceData(choice, data, message)) << message;
        EXPECT_EQ(data.colourCount, 32);
        EXPECT_EQ(data.palette[31], 0x7FFF);
        // The palette has room beyond the colours read, and the entry just past the last one stays
        // zero.
        EXPECT_EQ(data.palette[32], 0);
        ASSERT_EQ(data.tileCount(), 2);
        // Pixels are unpacked to a byte each, 64 to a tile, so 64 to 79 are the first two rows of
        // tile 1: the even pattern, then the row of ones.
        EXPECT_EQ(std::vector<uint8_t>(data.tilePixels.begin() + 64, data.tilePixels.begin() + 80),
                  (std::vector<uint8_t>{3, 10, 14, 13, 13, 2, 5, 2, 1, 1, 1, 1, 1, 1, 1, 1}));
        EXPECT_EQ(data.entries, kEntries);
        EXPECT_EQ(data.width, kWidth);
        EXPECT_EQ(data.height, kHeight);
        EXPECT_FALSE(data.affine);
    }
}

// Follows the map from its entries to layer cells and to the page image, then undoes the import. A
// cell's tile number can differ from its entry's, because a tile used in a second bank gets its
// own copy on the page.
TEST(ImportSourceLayer, CellsKeepFlipsAndBanksAndThePageDrawsEachBank) {
    Files files;
    SourceData data;
    std::string message;
    ASSERT_TRUE(ReadSourceData(files.gritAssembly(), data, message)) << message;
    model::fixtures::Fixture f;
    f.create("main", 30, 20, LayerKind::Primary);
    const std::string page = files.folder.file("hills_page.png");
    model::MapLayer* layer = ImportSourceLayer(f.ws(), data, page, "hills");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->nameString(), "hills");
    EXPECT_EQ(layer->kind, LayerKind::Secondary);
    ASSERT_EQ(layer->width, kWidth);
    ASSERT_EQ(layer->height, kHeight);
    const model::Tileset* tileset = f.ws().registry.firstNonCollision();
    ASSERT_NE(tileset, nullptr);
    EXPECT_EQ(tileset->path, page);
    EXPECT_TRUE(std::filesystem::exists(page));
    // Tile 1 keeps its number in bank 0, the bank it is first drawn in; its
    // bank 1 copy comes after the tiles of the data.
    const std::vector<int> tiles = {1, 1, 2, 1, 0, 2};
    // The bank is the top four bits of an entry, so 0x1001 and 0x1801 are in bank 1. Both use page
    // tile 2: their flips differ, but a flip needs no further copy.
    const std::vector<int> banks = {0, 0, 1, 0, 0, 1};
    // In an entry 0x0400 flips horizontally and 0x0800 vertically: 0x0401 has the first, 0x0C01
    // both, and 0x1801 the second beside its bank.
    const std::vector<int> flips = {0, model::kAttrHFlip, 0, model::kAttrHFlip | model::kAttrVFlip,
                                    0, model::kAttrVFlip};
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const model::TileCell& cell = layer->cells[std::size_t(i)];
        EXPECT_EQ(cell.tile, tiles[std::size_t(i)]) << i;
        EXPECT_EQ(cell.palette, banks[std::size_t(i)]) << i;
        // The mask leaves just the two flip bits to compare.
        EXPECT_EQ(cell.attributes & 3, flips[std::size_t(i)]) << i;
        EXPECT_EQ(cell.tileset, tileset->id);
    }
    uint8_t pixels[64];
    ASSERT_TRUE(model::GetTilePixels(*tileset, 1, pixels));
    EXPECT_EQ(pixels[1], 10);
    ASSERT_TRUE(model::GetTilePixels(*tileset, 2, pixels));
    // The bank is worked into the pixels of the copy: colour 10 of bank 1 is stored as 26, and the
    // odd row's colour 1 as 17. One 32-colour page palette then serves both banks.
    EXPECT_EQ(pixels[1], 16 + 10);
    EXPECT_EQ(pixels[8], 16 + 1);
    // Colour 31 of the page is the palette's white.
    EXPECT_EQ(tileset->image.palette[31 * 3], 255);

    // The page, the layer and its cells come back as one step.
    model::UndoLastEdit(f.ws());
    EXPECT_EQ(f.project().layerCount(), 1);
    EXPECT_EQ(f.ws().registry.firstNonCollision(), nullptr);
}

// The map of a 40 x 32 grit -mLs export: two screen blocks, the second
// holding 8 used columns. The entry of cell (35, 3) sits in block 1.
TEST(ImportSourceData, ScreenBlockMapsComeBackInCellOrder) {
    // Each block is 32 x 32, or 1024 entries, stored whole before the next one. Cell (35, 3) is
    // column 3, row 3 of block 1, at index 1024 + 96 + 3 = 1123.
    std::vector<uint16_t> stored(2048, 0);
    stored[1024 + 3 * 32 + (35 - 32)] = 0x0001;
    stored[31 * 32 + 5] = 0x0401;
    Files files;
    // The remark "(in SBBs)" with 40x32 is what tells of the block order and the size here, as the
    // choice sets neither.
    std::string text = "@\tbig, 320x256@4, \n@\t+ regular map (in SBBs), not compressed, 40x32 \n"
                       "bigTiles:\n\t.word " +
                       list(tileWords(), 8, ",") + "\nbigMap:\n";
    for (std::size_t i = 0; i < stored.size(); i += 8)
        text += "\t.hword " +
                list(std::vector<uint16_t>(stored.begin() + std::ptrdiff_t(i),
                                           stored.begin() + std::ptrdiff_t(i + 8)),
                     4, ",") +
                "\n";
    text += "bigPal:\n\t.hword 0x0000,0x7FFF\n";
    SourceChoice choice;
    choice.format = SourceFormat::GritAssembly;
    const std::string path = files.write("big.s", text);
    choice.paths = {path, path, path};
    choice.symbol = "big";
    SourceData data;
    std::string message;
    ASSERT_TRUE(ReadSourceData(choice, data, message)) << message;
    ASSERT_EQ(data.width, 40);
    ASSERT_EQ(data.height, 32);
    // In cell order the entry is at 3 * 40 + 35 = 155. Read straight through at a width of 40,
    // index 1123 would have come out at column 3, row 28.
    EXPECT_EQ(data.entries[3 * 40 + 35], 0x0001);
    EXPECT_EQ(data.entries[31 * 40 + 5], 0x0401);
    // Just the two painted entries are not zero. The 2048 stored entries shrink to 1280 cells, as
    // the 24 unused columns of block 1 are dropped.
    EXPECT_EQ(std::count(data.entries.begin(), data.entries.end(), 0), 40 * 32 - 2);

    // Binary files do not say: the width and the order come from the user.
    // 64 x 64 is four blocks; the bottom-right one is block 3.
    std::vector<uint16_t> square(4096, 0);
    // Cell (50, 40) is column 18, row 8 of block 3, at index 3072 + 256 + 18 = 3346.
    square[3 * 1024 + (40 - 32) * 32 + (50 - 32)] = 0x2001;
    // Assigning a whole new choice also clears the symbol and format left from the grit part
    // above.
    choice = files.binary();
    choice.paths[MapPart] = files.writeBinary("square.map.bin", square);
    choice.mapWidth = 64;
    choice.screenBlocks = true;
    ASSERT_TRUE(ReadSourceData(choice, data, message)) << message;
    ASSERT_EQ(data.height, 64);
    EXPECT_EQ(data.entries[40 * 64 + 50], 0x2001);
    // Without the block order the same file is plain rows of 64: index 3346 is then column 18, row
    // 52, and cell (50, 40) is empty.
    choice.screenBlocks = false;
    ASSERT_TRUE(ReadSourceData(choice, data, message)) << message;
    EXPECT_EQ(data.entries[40 * 64 + 50], 0);
}

// Data exported with the export dialog's tile and bank offsets reads as
// the same data once the dialog is given them.
TEST(ImportSourceData, TheExportsOffsetsAreTakenOff) {
    Files files;
    // Adding 0x2000 raises the bank by 2 and adding 64 the tile: 0x0001 becomes 0x2041 and 0x1801
    // becomes 0x3841. No field overflows into its neighbour, so taking the offsets off gives back
    // the very same entries.
    std::vector<uint16_t> shifted;
    for (uint16_t entry : kEntries)
        shifted.push_back(uint16_t(entry + 0x2000 + 64));
    SourceChoice choice = files.binary();
    choice.paths[MapPart] = files.writeBinary("shifted.map.bin", shifted);
    choice.tileOffset = 64;
    choice.bankOffset = 2;
    SourceData data;
    std::string message;
    ASSERT_TRUE(ReadSourceData(choice, data, message)) << message;
    EXPECT_EQ(data.entries, kEntries);

    choice.tileOffset = 65; // the empty tile's entry, 0x2040, is below it
    // The first four entries name tile 65 and pass. The fifth, tile 64, would go below zero and is
    // refused. Column 1, row 1 for that fifth entry shows that positions are counted from 0.
    EXPECT_FALSE(ReadSourceData(choice, data, message));
    EXPECT_EQ(message, "The map entry at column 1, row 1 (0x2040) has tile 64, below the tile "
                       "offset 65.");
}

// Each case starts from a choice that reads well and breaks one thing, so the message can be
// traced to that one change.
TEST(ImportSourceData, SaysWhatCouldNotBeRead) {
    Files files;
    struct Case {
        const char* what;
        // A function, so that a case's files are written just before it is read. Several cases
        // build the same good fixture again, which rewrites it in the shared folder.
        std::function<SourceChoice()> choice;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"an array the file lacks",
         [&] {
             // All three names are now wrong, and hillMap is the one reported: the map's array is
             // looked up before the others. The arrays are listed in the order they stand in the
             // file.
             SourceChoice c = files.gritC();
             c.symbol = "hill";
             return c;
         },
         "has no array named hillMap. Its arrays are: hillsTiles, hillsMap, hillsPal."},
        {"a value that does not fit",
         [&] {
             // 0x10000 is one more than two bytes can hold, and it stands on the file's third
             // line.
             SourceChoice c = files.brixaC();
             c.paths[MapPart] = files.write("bad.cpp", "const u16 bgMap[]={\n0x0001,\n0x10000};");
             return c;
         },
         "The map array bgMap in <" + files.folder.file("bad.cpp") +
             "> could not be read: line 3: the value 0x10000 does not fit in 2 bytes."},
        {"a header that only declares",
         [&] {
             SourceChoice c = files.gritAssembly();
             c.paths[MapPart] =
                 files.write("hills.h", "#define hillsMapLen 12\n"
                                        "extern const unsigned short hillsMap[6];\n");
             return c;
         },
         "The array hillsMap is only declared in <" + files.folder.file("hills.h") +
             "> (line 2); its values are in the .s file written with it. Choose that file."},
        {"an entry naming a missing tile",
         [&] {
             // 0x0C05 is tile 5 with both flips, and the data has tiles 0 and 1. The flip bits
             // must be masked off before the number is compared.
             SourceChoice c = files.binary();
             c.paths[MapPart] =
                 files.writeBinary("far.map.bin", std::vector<uint16_t>{1, 0, 0, 0, 0x0C05, 0});
             return c;
         },
         "The map entry at column 1, row 1 (0x0C05) names tile 5, but the tile data holds only 2 "
         "tiles."},
        {"tiles that are not whole",
         [&] {
             // Nine words are 36 bytes: one whole tile and 4 bytes over.
             SourceChoice c = files.binary();
             c.paths[TilePart] = files.writeBinary("cut.img.bin", std::vector<uint32_t>(9, 0));
             return c;
         },
         "are 36 bytes, which is not a whole number of 32-byte tiles (4 bits per pixel)."},
        {"a width that does not divide the map",
         [&] {
             SourceChoice c = files.binary();
             c.mapWidth = 4;
             return c;
         },
         "holds 6 entries, which is not a whole number of rows of 4 cells. Check the map width."},
        {"no width at all",
         [&] {
             // Zero stands for a width that was not given, which gets another message than a width
             // that does not divide the map.
             SourceChoice c = files.brixaC();
             c.mapWidth = 0;
             return c;
         },
         "does not say how wide it is: give the map width in cells."},
        {"grit data that was compressed",
         [&] {
             SourceChoice c = files.gritC();
             // The 23 characters replaced end with the word "not", so the line now reads "lz77
             // compressed". The arrays themselves are well formed: the comment alone gives the
             // compression away.
             std::string text = kGritComment;
             text.replace(text.find("regular map (flat), not"), 23, "regular map (flat), lz77");
             const std::string path =
                 files.write("packed.c", text + "const u16 hillsMap[1]={0};"
                                                "const u16 hillsPal[1]={0};"
                                                "const u32 hillsTiles[1]={0};");
             c.paths = {path, path, path};
             return c;
         },
         "grit compressed the map (lz77) in <" + files.folder.file("packed.c") +
             ">; only uncompressed data can be imported."},
        {"a missing file",
         [&] {
             SourceChoice c = files.binary();
             c.paths[PalettePart] = files.folder.file("none.pal.bin");
             return c;
         },
         "The file <" + files.folder.file("none.pal.bin") + "> could not be read"},
    };
    for (const Case& c : cases) {
        SourceData data;
        SourcePage page;
        std::string message;
        // Some faults may show only when the page is built, so a case holds if either step fails.
        // The && stops after a failed read, which leaves that step's message in place.
        EXPECT_FALSE(ReadSourceData(c.choice(), data, message) &&
                     BuildSourcePage(data, page, message))
            << c.what;
        EXPECT_THAT(message, HasSubstr(c.message)) << c.what;
    }
}

// One model is carried through all the steps, so their order matters: each step mends what the
// last message asked for, and some plant the next fault at the same time.
TEST(ImportSourceDialog, OkWaitsForWhatTheFormatNeedsAndChecksTheFields) {
    model::fixtures::Fixture f;
    ImportSourceDialogModel model(f.ws());
    model.format = SourceFormat::GritAssembly;
    const std::vector<std::pair<std::function<void()>, std::string>> steps = {
        {[&] { model.rows[0].path = "a.s"; }, "Give the tile file."},
        {[&] { model.rows[1].path = model.rows[2].path = "a.s"; },
         "Give the symbol base name grit gave the arrays: <name> in <name>Pal, <name>Tiles and "
         "<name>Map."},
        {[&] { model.symbol = "9lives"; }, "Give the file the tile page is written to."},
        // From here OK can be pressed; its checks look at what was given.
        {[&] { model.pagePath = "page.png"; },
         "The symbol base name \"9lives\" is not a C name: use letters, digits and _, not "
         "starting with a digit."},
        {[&] {
             model.symbol = "lives";
             model.mapWidthText = "0";
         },
         "The map width must be a whole number of cells from 1 to 65535."},
        {[&] {
             // An empty width is accepted for grit, so the check moves on to the bank offset,
             // where 16 is one past the last bank.
             model.mapWidthText = "";
             model.bankOffsetText = "16";
         },
         "The bank offset must be a whole number from 0 to 15."},
        {[&] {
             model.bankOffsetText = "0";
             model.pagePath = "page.bmp";
         },
         "The tile page is written as a PNG image: give a file name ending in .png."},
        {[&] {
             // The width left empty earlier now counts, as binary files need one. The symbol is no
             // longer asked for.
             model.pagePath = "page.png";
             model.format = SourceFormat::Binary;
         },
         "Give the map width in cells: these files do not say how wide the map is."},
        {[&] { model.format = SourceFormat::BrixaC; },
         "Choose the array the palette is read from (\"<\" lists the arrays of the file)."},
    };
    EXPECT_FALSE(model.okEnabled());
    for (const auto& [step, expected] : steps) {
        step();
        const std::optional<DialogCheck> check = model.validate();
        ASSERT_TRUE(check.has_value()) << expected;
        EXPECT_EQ(check->text, expected);
        // Messages for missing input start with "Give" or "Choose" and keep OK disabled. Those
        // about malformed input leave it enabled and appear when it is pressed. Only the start of
        // the text is compared, so the "give" inside the PNG message does not count.
        EXPECT_EQ(model.okEnabled(), expected.find("Give") != 0 && expected.find("Choose") != 0)
            << expected;
    }
}

// Walks through browse, accept, a refused second accept, and save and load. The answers of the
// fake services are queued before the call that asks for them.
TEST(ImportSourceDialog, BrowsingGritOutputFillsTheOtherRowsAndOkImportsOnce) {
    Files files;
    const SourceChoice grit = files.gritC();
    model::fixtures::Fixture f;
    f.create("main", 30, 20, LayerKind::Primary);
    ImportSourceDialogModel model(f.ws());
    model.format = SourceFormat::GritC;
    f.services().chooseFileNext(grit.paths[MapPart]);
    ASSERT_TRUE(model.browse(ImportSourceDialogModel::MapDataRow));
    EXPECT_EQ(f.services().fileDialogs.back().filter, "grit C Files (.c)|*.c||");
    for (const auto& row : model.rows)
        EXPECT_EQ(row.path, grit.paths[MapPart]);
    EXPECT_EQ(model.symbol, "hills");
    EXPECT_EQ(model.pagePath, files.folder.file("hills_page.png"));
    // OK is enabled though no width was typed, since grit's file holds it.
    ASSERT_TRUE(model.okEnabled());

    ASSERT_TRUE(model.accept());
    EXPECT_EQ(f.project().layerCount(), 2);
    // The imported layer comes first in the project, ahead of the one made before it.
    EXPECT_EQ(f.project().firstLayer->nameString(), "hills");
    // A second OK would replace the page: the user is asked and may say no.
    f.services().answerNext(platform::MessageAnswer::No);
    EXPECT_FALSE(model.accept());
    EXPECT_EQ(f.project().layerCount(), 2);
    EXPECT_THAT(f.services().messages.back().text, HasSubstr("exists already. Replace it?"));

    // What OK was given is what the dialog opens with next time.
    testing::MemorySettings settings;
    // These fields are changed after the import, so the values found below can only have passed
    // through save and load.
    model.bitsPerPixel = 8;
    model.screenBlocks = true;
    model.mapWidthText = "64";
    model.tileOffsetText = "16";
    model.save(settings);
    // A fresh model, so nothing can be left over from the first one.
    ImportSourceDialogModel again(f.ws());
    again.load(settings);
    EXPECT_EQ(again.format, SourceFormat::GritC);
    EXPECT_EQ(again.rows[TilePart].path, grit.paths[MapPart]);
    EXPECT_EQ(again.symbol, "hills");
    EXPECT_EQ(again.bitsPerPixel, 8);
    EXPECT_TRUE(again.screenBlocks);
    EXPECT_EQ(again.mapWidthText, "64");
    EXPECT_EQ(again.tileOffsetText, "16");
    EXPECT_EQ(again.bankOffsetText, "0");
    EXPECT_EQ(again.pagePath, model.pagePath);
}

// The header holds no values. Choosing it must lead to hills.s, written beside it by gritAssembly,
// and fill all three rows with that path. Browsing from the palette row does this just as the map
// row does for a data file.
TEST(ImportSourceDialog, BrowsingGritsHeaderTakesTheDataFileBesideIt) {
    Files files;
    const SourceChoice grit = files.gritAssembly();
    const std::string header = files.write(
        "hills.h", "#define hillsMapLen 12\nextern const unsigned short hillsMap[6];\n");
    model::fixtures::Fixture f;
    ImportSourceDialogModel model(f.ws());
    model.format = SourceFormat::GritAssembly;
    f.services().chooseFileNext(header);
    ASSERT_TRUE(model.browse(ImportSourceDialogModel::PaletteRow));
    for (const auto& row : model.rows)
        EXPECT_EQ(row.path, grit.paths[MapPart]);
    EXPECT_EQ(model.symbol, "hills");
}

TEST(ImportSourceDialog, BrowsingOneBinaryFileFindsItsSiblings) {
    model::fixtures::Fixture f;
    ImportSourceDialogModel model(f.ws());
    model.format = SourceFormat::Binary;
    // The test writes nothing at this path, so the sibling names have to follow from the .img.bin
    // ending alone.
    f.services().chooseFileNext("/games/gfx/level.img.bin");
    ASSERT_TRUE(model.browse(ImportSourceDialogModel::TileDataRow));
    EXPECT_EQ(f.services().fileDialogs.back().title, "Load Data");
    EXPECT_EQ(model.rows[PalettePart].path, "/games/gfx/level.pal.bin");
    EXPECT_EQ(model.rows[TilePart].path, "/games/gfx/level.img.bin");
    EXPECT_EQ(model.rows[MapPart].path, "/games/gfx/level.map.bin");
    EXPECT_EQ(model.pagePath, "/games/gfx/level_page.png");
}

} // namespace
} // namespace brixa::layers
