// The tool-chain files as a game builds them: grit's assembly and C with
// their header by the GBA cross compiler (and the C by this machine's
// compiler, run to see the values arrive), and the Butano header of map
// cells against the few declarations of Butano's it uses.

#include "ShellCommand.h"
#include "TargetFixture.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using namespace fixture;

// Gives each test the sample map and a temporary folder that holds the exported files, the
// hand-written sources and the build results side by side.
struct TargetsCompileTest : TargetTest {
    TargetsCompileTest() { buildSampleMap(ws); }

    void writeText(const std::string& name, const std::string& text) {
        testing::writeBytes(out(name), std::vector<uint8_t>(text.begin(), text.end()));
    }

    // Runs the command from inside the export folder so that it can name files relatively. A
    // failed cd stops the rest through &&. A non-zero exit is recorded as a test failure but does
    // not end the test, and the output is returned for further checks.
    CommandResult inFolder(const std::string& command) {
        const CommandResult result =
            runShell("cd " + quoted(folder.path().string()) + " && " + command);
        EXPECT_EQ(result.exitCode, 0) << command << "\n" << result.output;
        return result;
    }
};

// Every symbol's size is its Len, and the map's second entry and the tiles'
// ninth word arrive as the raw export has them.
const char* kGritMain = R"(#include "level1.h"
#include <stdio.h>
_Static_assert(sizeof level1Tiles == level1TilesLen, "tiles");
_Static_assert(sizeof level1BG_Layer0Map == level1BG_Layer0MapLen, "map 0");
_Static_assert(sizeof level1BG_Layer1Map == level1BG_Layer1MapLen, "map 1");
_Static_assert(sizeof level1Pal == level1PalLen, "palette");
int main(void) {
    printf("%04x %08x %04x\n", level1BG_Layer0Map[1], level1Tiles[8], level1Pal[17]);
    return 0;
}
)";

TEST_F(TargetsCompileTest, GritAssemblyAndCBuildWithTheirHeader) {
    // raw() exports the same map to a folder of its own, so these reference values do not mix with
    // the files under test. The widths match the element types: 2-byte map entries and colours,
    // 4-byte tile words.
    const std::vector<uint32_t> maps = littleEndian(raw("BG_Maps.raw"), 2);
    const std::vector<uint32_t> tiles = littleEndian(raw("BG_Tiles.raw"), 4);
    const std::vector<uint32_t> palette = littleEndian(raw("BG_Palette.raw"), 2);
    writeText("main.c", kGritMain);
    const std::string arm = quoted(BRIXA_TEST_ARM_GCC) + " -mthumb -Wall -Wextra -Werror -std=c11";
    // The order matters: both rounds write level1.h and level1.o, and the C round has to come last
    // so that level1.c and its matching header are there for the host build below.
    for (const char* format : {"s", "c"}) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(runTarget("grit", {{"format", format}})) << lastMessage().text;
        const std::string data = std::string("level1.") + format;
        // The ARM program is only compiled and linked, not run. nosys.specs supplies the system
        // call stubs that printf needs to link without an operating system.
        inFolder(arm + " -c main.c " + data + " && " + quoted(BRIXA_TEST_ARM_GCC) +
                 " -mthumb -specs=nosys.specs main.o level1.o -o game.elf");
    }
    inFolder(quoted(BRIXA_TEST_HOST_CC) +
             " -Wall -Wextra -Werror -std=c11 main.c level1.c -o game");
    char expected[64];
    // Word 8 is the start of the second tile, as a tile is 32 bytes or 8 words, and colour 17 is
    // colour 1 of bank 1.
    std::snprintf(expected, sizeof expected, "%04x %08x %04x\n", maps[1], tiles[8], palette[17]);
    EXPECT_EQ(inFolder("./game").output, expected);
}

TEST_F(TargetsCompileTest, ButanoMapCellsBuildAsMapItems) {
    ASSERT_TRUE(runTarget("butano", {{"variant", "tiles"}})) << lastMessage().text;
    writeText("include/bn_regular_bg_map_cell.h",
              "#pragma once\nnamespace bn { using regular_bg_map_cell = unsigned short; }\n");
    // The constructor is constexpr and keeps its arguments in public members, so the
    // static_asserts in main.cpp can read the dimensions at compile time.
    writeText(
        "include/bn_regular_bg_map_item.h",
        "#pragma once\n#include \"bn_regular_bg_map_cell.h\"\nnamespace bn {\n"
        "struct size { int width; int height; constexpr size(int w, int h) : width(w), "
        "height(h) {} };\nenum class compression_type { NONE };\n"
        "struct regular_bg_map_item {\n    constexpr regular_bg_map_item(const "
        "regular_bg_map_cell& cells, size dimensions, compression_type, int maps, bool big)\n"
        "        : first(&cells), dimensions(dimensions), maps(maps), big(big) {}\n"
        "    const regular_bg_map_cell* first; size dimensions; int maps; bool big;\n};\n}\n");
    // The raw file packs layer 0 at 20 cells a row, while the Butano array pads rows to 32. Row 1,
    // column 19 is therefore raw entry 20 + 19 = 39 but cell 32 + 19. Layer 1 starts at raw entry
    // 40, so its cell 1 is entry 41.
    const std::vector<uint32_t> maps = littleEndian(raw("BG_Maps.raw"), 2);
    writeText("main.cpp",
              "#include \"level1_map.h\"\n"
              "static_assert(sizeof level1_map::level1_bg_layer0_cells == 32 * 32 * 2);\n"
              "static_assert(level1_map::level1_bg_layer0.dimensions.width == 32);\n"
              "static_assert(level1_map::level1_bg_layer1_cells[1] == " +
                  std::to_string(maps[41]) +
                  ");\n"
                  "static_assert(level1_map::level1_bg_layer0_cells[32 + 19] == " +
                  std::to_string(maps[39]) +
                  ");\n"
                  "int main() { return level1_map::level1_bg_layer1.first[0]; }\n");
    // Compiling is the whole test, since the values are checked by static_assert. -Iinclude makes
    // the stub headers stand in for Butano's.
    inFolder(quoted(BRIXA_TEST_ARM_GXX) +
             " -mthumb -std=c++17 -Wall -Wextra -Werror -Iinclude -c main.cpp -o main.o");
}

} // namespace
} // namespace brixa::exporting
