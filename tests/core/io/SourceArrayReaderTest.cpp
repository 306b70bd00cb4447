/*
 * Checks two readers: ReadSourceArrays, which pulls number arrays and defines out of C or assembly
 * text, and ReadGritSummary, which picks colour depth, map layout, map size and compression out of
 * the comment block grit writes. Most array cases are rows of one table, each pairing a text and
 * an array name with the values or the exact problem message expected. The separate tests cover
 * what a single row can't: several arrays in one text, defines, and input cut at every length. A
 * problem is stored in the array it belongs to, so a lookup by name has to succeed even for a list
 * that can't be read.
 */
#include "io/SourceArrayReader.h"

#include "io/GritSummary.h"

#include <gtest/gtest.h>

namespace brixa::io {
namespace {

using Values = std::vector<uint32_t>;

// What one array of a text reads as.
struct ArrayCase {
    const char* what;
    const char* text;
    const char* name;
    // Zero leaves the width unchecked, as in the row whose element type is unknown.
    int elementBytes;
    // Stays empty in each row that expects a problem, because a failed list must not hand out the
    // values read before the error.
    Values values;
    const char* problem; // "" when the values are read
};

class ReadsOneArray : public testing::TestWithParam<ArrayCase> {};

TEST_P(ReadsOneArray, AsWritten) {
    const ArrayCase& c = GetParam();
    const SourceArrays arrays = ReadSourceArrays(c.text);
    // An unreadable array must still be found, since its problem text is reached through it; the
    // assertion below also keeps the later lines from using a null pointer.
    const SourceArray* array = arrays.find(c.name);
    ASSERT_NE(array, nullptr) << c.what;
    EXPECT_EQ(array->problem, c.problem) << c.what;
    EXPECT_EQ(array->values, c.values) << c.what;
    if (c.elementBytes != 0) {
        EXPECT_EQ(array->elementBytes, c.elementBytes) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsOneArray,
    testing::Values(
        ArrayCase{"Brixa's default template",
                  "/* by Brixa */\r\n#include \"BG_Externs.h\"\r\n"
                  "const u16 bgMap[3]ALIGN4 = \r\n{\r\n0x0001,0x0402,"
                  "\r\n0xF3FF\r\n};",
                  "bgMap",
                  2,
                  {1, 0x402, 0xF3FF},
                  ""},
        ArrayCase{"grit -ftc",
                  "//{{BLOCK(hills)\nconst unsigned short hillsMap[2] "
                  "__attribute__((aligned(4))) __attribute__((visibility(\"hidden\")))=\n{\n"
                  "\t0x0001,0x0002,\n};\n",
                  "hillsMap",
                  2,
                  {1, 2},
                  ""},
        ArrayCase{"grit -fts",
                  "@{{BLOCK(hills)\n\t.section .rodata\n\t.align\t2\n\t.global hillsTiles\t\t@ 8 "
                  "unsigned chars\n\t.hidden hillsTiles\nhillsTiles:\n\t.word "
                  "0x00000000,0x252DDEA3\n\n\t.section .rodata\n",
                  "hillsTiles",
                  4,
                  {0, 0x252DDEA3},
                  ""},
        ArrayCase{"assembly lines of one label run on",
                  "m:\n .hword 1,2\n .hword 3\nnext:\n .byte 9\n",
                  "m",
                  2,
                  {1, 2, 3},
                  ""},
        ArrayCase{"a defined size pads with zeros",
                  "#define N 4\nu8 a[N] = {7, 010};",
                  "a",
                  1,
                  {7, 8, 0, 0},
                  ""},
        ArrayCase{"two dimensions are one list",
                  "const u32 g[2][2] = {{1,2},{3,4},};",
                  "g",
                  4,
                  {1, 2, 3, 4},
                  ""},
        ArrayCase{
            "a signed type takes a minus", "const s16 d[] = { -1, 5u };", "d", 2, {0xFFFF, 5}, ""},
        ArrayCase{"extern \"C\" blocks and typedefs are stepped over",
                  "typedef struct { int a[3]; } T;\nextern \"C\" {\nint f(int x) { return x[0]; "
                  "}\nunsigned v[] = {0xFFFFFFFF};\n}\n",
                  "v",
                  4,
                  {0xFFFFFFFF},
                  ""},
        ArrayCase{"an assembly line of a word alone ends with its line",
                  "\t.text\n\tnop\nm:\n\t.hword 7\n",
                  "m",
                  2,
                  {7},
                  ""},
        ArrayCase{"a value too wide for its type",
                  "u8 b[] = {1,\n256};",
                  "b",
                  1,
                  {},
                  "line 2: the value 256 does not fit in 1 byte"},
        ArrayCase{"an expression is not a number",
                  "const TEnemyList list[]ALIGN4 = {\n\t3, -1, (100<<16), (40<<16),\n};",
                  "list",
                  0,
                  {},
                  "line 1: its element type is not u8, u16 or u32 (or another type of 1, "
                  "2 or 4 bytes)"},
        ArrayCase{"a name among the numbers",
                  "u16 m[] = {1,\nTWO};",
                  "m",
                  2,
                  {},
                  "line 2: \"TWO\" is not a number"},
        ArrayCase{"a number past 32 bits",
                  "u32 w[] = {0x100000000};",
                  "w",
                  4,
                  {},
                  "line 1: \"0x100000000\" is not a number that fits in 32 bits"},
        ArrayCase{"digits run into letters",
                  "u16 w[] = {12ab};",
                  "w",
                  2,
                  {},
                  "line 1: \"12ab\" is not a number that fits in 32 bits"},
        ArrayCase{"more values than the size",
                  "u16 s[2] = {1,2,3};",
                  "s",
                  2,
                  {},
                  "line 1: the list holds 3 values, more than its size of 2"},
        ArrayCase{"an absurd size",
                  "u16 s[99999999] = {1};",
                  "s",
                  2,
                  {},
                  "line 1: its size 99999999 is larger than 4194304"},
        ArrayCase{"a list cut off by the end of the file",
                  "u16 s[] = {1,2,\n",
                  "s",
                  2,
                  {},
                  "line 2: the list ends with the file, without its closing brace"},
        ArrayCase{"a missing comma",
                  "u16 s[] = {1 2};",
                  "s",
                  2,
                  {},
                  "line 1: \"2\" where a comma should be"},
        ArrayCase{"a directive line ending in a comma",
                  "m:\n .hword 1,\n",
                  "m",
                  2,
                  {},
                  "line 2: the line ends where a value should be"},
        ArrayCase{"directives of two sizes",
                  "m:\n .hword 1\n .word 2\n",
                  "m",
                  2,
                  {},
                  "line 3: .word after values of 2 bytes"}));

// The text holds two defines, but ALIGN4 has no numeric value, so hillsTilesLen is the one
// expected back, found on the second line.
TEST(SourceArrayReader, KeepsDefinesAndDeclarationsAndSkipsComments) {
    const SourceArrays arrays = ReadSourceArrays(
        "#ifndef GRIT_HILLS_H\n#define hillsTilesLen 96\n#define ALIGN4 __attribute__((x))\n"
        "extern const unsigned int hillsTiles[24];\n"
        "/* u16 hidden[] = {1}; */ // u16 gone[] = {1};\n@ u16 asm[] = {1};\n"
        "const char* text = \"u16 q[] = {1};\";\n"
        "const u16 hillsTiles[] = {4};\n");
    ASSERT_EQ(arrays.defines.size(), 1u);
    EXPECT_EQ(arrays.defines[0].name, "hillsTilesLen");
    EXPECT_EQ(arrays.defines[0].value, 96u);
    EXPECT_EQ(arrays.defines[0].line, 2);
    // hillsTiles appears twice, first as an extern declaration and then with values, yet must be
    // listed once. The arrays inside comments or the string, and the char pointer itself, must not
    // be listed at all.
    EXPECT_EQ(arrays.definedNames(), std::vector<std::string>{"hillsTiles"});
    // The definition wins over the declaration before it.
    ASSERT_NE(arrays.find("hillsTiles"), nullptr);
    EXPECT_FALSE(arrays.find("hillsTiles")->declaredOnly);
    EXPECT_EQ(arrays.find("hillsTiles")->values, Values{4});
    // These three names sit in a block comment, after a line comment and inside a string literal,
    // in that order.
    EXPECT_EQ(arrays.find("hidden"), nullptr);
    EXPECT_EQ(arrays.find("gone"), nullptr);
    EXPECT_EQ(arrays.find("q"), nullptr);
}

// The first list fails inside a nested brace, so the reader has to find the end of that list
// before it can pick up the next array. The last one never closes its brace, which must be
// reported there without touching the arrays before it.
TEST(SourceArrayReader, ABadArrayLeavesTheNextOneReadable) {
    const SourceArrays arrays =
        ReadSourceArrays("u16 bad[] = {1, {2, x}, 3};\nu16 good[] = {5};\nu8 worse[] = {1");
    ASSERT_NE(arrays.find("bad"), nullptr);
    // Only the presence of a problem matters here; the wording is pinned by the table above.
    EXPECT_FALSE(arrays.find("bad")->problem.empty());
    ASSERT_NE(arrays.find("good"), nullptr);
    EXPECT_EQ(arrays.find("good")->values, Values{5});
    EXPECT_EQ(arrays.find("good")->line, 2);
    ASSERT_NE(arrays.find("worse"), nullptr);
    EXPECT_FALSE(arrays.find("worse")->problem.empty());
}

TEST(SourceArrayReader, TextCutAnywhereNeverReadsPastItsEnd) {
    // Mixes a define used as a size, hexadecimal and octal numbers, an assembly label with a
    // directive, and a comment and quote that never close, so that cuts land in the middle of each
    // kind of token.
    const std::string text = "#define A 2\nconst u16 m[A] = {0x1, 02};\nl:\n .byte 1, 2\n"
                             "/* open comment \"quote";
    // The bounds take in both ends: length 0 is an empty text and the last pass is the whole one.
    for (std::size_t length = 0; length <= text.size(); ++length) {
        // A copy of exactly `length` bytes, so the sanitizer sees any read past it.
        const std::unique_ptr<char[]> cut(new char[length]);
        std::copy(text.begin(), text.begin() + std::ptrdiff_t(length), cut.get());
        // The copy has no terminating zero, so the length of the view is all that tells the reader
        // where to stop.
        const SourceArrays arrays = ReadSourceArrays(std::string_view(cut.get(), length));
        // An array carries either a problem or values, never both. Expected values would differ
        // from cut to cut, but this rule holds at each length.
        for (const SourceArray& array : arrays.arrays)
            EXPECT_TRUE(array.problem.empty() || array.values.empty());
    }
}

// Depth is the number after the @ in "16x8@4", and the map size is the "2x1" that ends the map
// line, counted in tiles: 16x8 pixels are 2x1 tiles of 8 pixels.
TEST(GritSummary, ReadsDepthMapSizeLayoutAndCompression) {
    const GritSummary plain = ReadGritSummary(
        "\n@{{BLOCK(hills)\n@\n@\thills, 16x8@4, \n@\t+ palette 256 entries, not compressed\n"
        "@\t+ 3 tiles (t|f reduced) not compressed\n"
        "@\t+ regular map (flat), not compressed, 2x1 \n@\tTotal size: 512 + 96 + 4 = 612\n");
    EXPECT_EQ(plain.bitsPerPixel, 4);
    EXPECT_TRUE(plain.hasMap);
    EXPECT_FALSE(plain.screenBlocks);
    EXPECT_FALSE(plain.affine);
    EXPECT_EQ(plain.mapWidth, 2);
    EXPECT_EQ(plain.mapHeight, 1);
    // Each part of this block says "not compressed", and that wording must not be taken for a
    // compression name.
    EXPECT_EQ(plain.compressedParts, "");

    // The same kind of block behind C comment marks instead of the assembler's @. "(in SBBs)" is
    // what sets screenBlocks, where "(flat)" above leaves it clear.
    const GritSummary packed =
        ReadGritSummary("//\tbig, 320x256@8, \n//\t+ palette 228 entries, lz77 compressed\n"
                        "//\t+ 40 tiles (t|f reduced) huf compressed\n"
                        "//\t+ regular map (in SBBs), not compressed, 40x32 \n");
    EXPECT_EQ(packed.bitsPerPixel, 8);
    EXPECT_TRUE(packed.screenBlocks);
    EXPECT_EQ(packed.mapWidth, 40);
    EXPECT_EQ(packed.mapHeight, 32);
    // Parts are listed in the order of their lines with the method in brackets; the map is missing
    // because its line says it is not compressed.
    EXPECT_EQ(packed.compressedParts, "palette (lz77), tiles (huf)");

    const GritSummary affine =
        ReadGritSummary("@\trot, 128x128@8, \n@\t+ affine map, not compressed, 16x16 \n");
    EXPECT_TRUE(affine.affine);
    EXPECT_EQ(affine.mapWidth, 16);

    // A text without a grit block is no error: the depth stays 0 and there is no map.
    const GritSummary none = ReadGritSummary("const u16 bgMap[4] = {0};");
    EXPECT_EQ(none.bitsPerPixel, 0);
    EXPECT_FALSE(none.hasMap);
}

} // namespace
} // namespace brixa::io
