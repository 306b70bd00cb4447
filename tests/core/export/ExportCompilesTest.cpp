// The C export under the default definition as a game builds it: every data
// file compiled on its own as C and as C++, by the GBA cross compilers and by
// this machine's, and linked with a main that reads every array through the
// extern file. This machine's programs are run too, to see the values arrive.

#include "ShellCommand.h"
#include "WriterFixture.h"

#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

using namespace fixture;

// Prints each array's element count and its first and last values, and the
// entity list's length and the second entity's x.
std::string mainSource(const std::vector<std::string>& arrays) {
    std::string text = "#include \"BG_Externs.h\"\n#include <stdio.h>\n"
                       "static void show(const char* name, const u16* a, unsigned n) {\n"
                       "    printf(\"%s %u %04x %04x\\n\", name, n, a[0], a[n - 1]);\n}\n"
                       "int main(void) {\n";
    for (const std::string& array : arrays)
        text += "    show(\"" + array + "\", " + array + ", sizeof " + array + " / sizeof " +
                array + "[0]);\n";
    text += "    printf(\"list %u %d\\n\", (unsigned)(sizeof list / sizeof list[0]), "
            "list[1].x >> 16);\n    return 0;\n}\n";
    return text;
}

// The cross toolchain's C++ library is a package of its own, which a game
// that uses no part of it does without: its C++ objects are linked by the C
// driver.
struct Compiler {
    const char* what;
    std::string path;
    std::string linker;
    bool cxx;
    bool runs; // builds programs for this machine
};

const Compiler kCompilers[] = {
    {"arm-none-eabi-gcc", BRIXA_TEST_ARM_GCC, BRIXA_TEST_ARM_GCC, false, false},
    {"arm-none-eabi-g++", BRIXA_TEST_ARM_GXX, BRIXA_TEST_ARM_GCC, true, false},
    {"cc", BRIXA_TEST_HOST_CC, BRIXA_TEST_HOST_CC, false, true},
    {"c++", BRIXA_TEST_HOST_CXX, BRIXA_TEST_HOST_CXX, true, true},
};

struct ExportCompilesTest : WriterTest {
    // Builds the exported files with `compiler`; the program's output when it
    // runs here, else empty.
    std::string build(const Compiler& compiler, const std::vector<std::string>& arrays) {
        const std::string source = out(compiler.cxx ? "main.cpp" : "main.c");
        const std::string text = mainSource(arrays);
        testing::writeBytes(source, std::vector<uint8_t>(text.begin(), text.end()));
        const std::string program = out(std::string("game-") + (compiler.cxx ? "cxx" : "c"));
        const std::string target = compiler.runs ? "" : " -mthumb";
        std::string command = "cd " + quoted(folder.path().string()) + " && " +
                              quoted(compiler.path) + target +
                              " -c -Wall -Wextra -Werror -Wno-missing-braces";
        // The data files are named .cpp; as C they are compiled as C all the same.
        command += compiler.cxx ? " -std=c++17" : " -std=c11 -x c";
        command += " " + quoted(source);
        for (const char* name :
             {"BG_Palette.cpp", "BG_Tiles.cpp", "BG_Maps.cpp", "BG_Collisions.cpp"})
            command += " " + quoted(out(name));
        command += " && " + quoted(compiler.linker) + target +
                   (compiler.runs ? "" : " -specs=nosys.specs") +
                   " main.o BG_Palette.o BG_Tiles.o BG_Maps.o BG_Collisions.o -o " +
                   quoted(program);
        const CommandResult built = runShell(command);
        EXPECT_EQ(built.exitCode, 0) << command << "\n" << built.output;
        if (built.exitCode != 0 || !compiler.runs)
            return {};
        const CommandResult ran = runShell(quoted(program));
        EXPECT_EQ(ran.exitCode, 0) << ran.output;
        return ran.output;
    }
};

TEST_F(ExportCompilesTest, TheDefaultDefinitionGivesFilesThatCompileAndLinkAsCAndCxx) {
    struct Case {
        const char* what;
        bool withSecondary;
        std::vector<std::string> arrays;
        const char* output;
    };
    const Case cases[] = {
        {"one tile layer",
         false,
         {"bgPalette", "bgTiles", "bgMap", "bgCollision"},
         "bgPalette 256 7c1f 0000\nbgTiles 48 0000 9876\nbgMap 40 0000 0c01\n"
         "bgCollision 8 0000 e777\nlist 2 8\n"},
        {"two tile layers",
         true,
         {"bgPalette", "bgTiles", "bgMap_BG_Layer0", "bgMap_BG_Layer1", "bgCollision"},
         "bgPalette 256 7c1f 0000\nbgTiles 48 0000 9876\nbgMap_BG_Layer0 40 0000 0c01\n"
         "bgMap_BG_Layer1 8 0000 0001\nbgCollision 8 0000 e777\nlist 2 8\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TestWorkspace fresh;
        buildSampleMap(fresh.workspace, c.withSecondary);
        ASSERT_TRUE(exportToHeaders(fresh.workspace, options, setup));
        for (const Compiler& compiler : kCompilers) {
            SCOPED_TRACE(compiler.what);
            const std::string output = build(compiler, c.arrays);
            if (compiler.runs) {
                EXPECT_EQ(output, c.output);
            }
        }
    }
}

} // namespace
} // namespace brixa::exporting
