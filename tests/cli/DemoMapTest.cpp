// The demo map in examples/demo stays within what the hardware holds, so every
// export and the ROM image accept it.

#include "cli/CliRunner.h"
#include "export/ExportDefinitionFile.h"
#include "fakes/TempFolder.h"

#include <gtest/gtest.h>

namespace brixa::cli {
namespace {

using testing::quoted;

// Reached by climbing two folders up from the test data, so moving either folder breaks these
// tests.
const std::string kDemoMap = std::string(BRIXA_TEST_DATA) + "/../../examples/demo/demo.brx";

// Each test gets a temporary folder of its own, which takes the exported files as well as the
// program's settings.
class DemoMapTest : public ::testing::Test {
protected:
    testing::TempFolder folder;

    testing::CliResult run(const std::string& arguments) {
        return testing::runCli(folder, arguments);
    }
};

TEST_F(DemoMapTest, EveryExportAcceptsTheDemoWithoutDataErrors) {
    // 4100 is not a multiple of 1024, unlike the base size in the next test, so here the map block
    // cannot follow the base directly: the next boundary is at 5120.
    testing::writeBytes(folder.file("base.gba"), std::vector<uint8_t>(4100, 0x55));
    const std::string map = quoted(kDemoMap);
    const std::string out = quoted(folder.file("out"));
    // Its three tile layers need map arrays of their own names.
    exporting::ExportDefinition layerNamed;
    layerNamed.file(exporting::DataKind::Map).format =
        "const u16 %layerName%[%arraySize%]ALIGN4 = \r\n{\r\n%data%\r\n};";
    std::string message;
    ASSERT_TRUE(exporting::WriteExportDefinitionFile(folder.file("named.mdf"), layerNamed, message))
        << message;
    const std::string commands[] = {
        "counts " + map,
        "export-c " + map + " " + out + " --definition " + quoted(folder.file("named.mdf")),
        "export-raw " + map + " " + out + " --default-definition",
        "rom " + quoted(folder.file("base.gba")) + " " + map + " " + quoted(folder.file("o.gba")),
        "layer-bmp " + map + " Sky " + quoted(folder.file("sky.bmp")),
        "layer-bmp " + map + " Hills " + quoted(folder.file("hills.bmp")),
        "layer-bmp " + map + " Ground " + quoted(folder.file("ground.bmp")),
    };
    // The commands run in turn in one folder, so the C and the raw export write into the same out
    // folder.
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const testing::CliResult result = run(command);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        // A problem may also be reported in the normal output, so that is searched as well as the
        // exit code and the error text.
        EXPECT_EQ(result.out.find("Error"), std::string::npos) << result.out;
    }
}

// Bottom to top: sky at a quarter of the speed, hills at half, the ground,
// and the ground's collision layer.
TEST_F(DemoMapTest, RomImageHoldsThreeParallaxLayersAndTheCollisionLayer) {
    // 2048 is a multiple of 1024, so the marker is expected right after the base.
    testing::writeBytes(folder.file("base.gba"), std::vector<uint8_t>(2048, 0));
    ASSERT_EQ(run("rom " + quoted(folder.file("base.gba")) + " " + quoted(kDemoMap) + " " +
                  quoted(folder.file("o.gba")))
                  .exitCode,
              0);
    const std::vector<uint8_t> rom = testing::readBytes(folder.file("o.gba"));
    // The marker takes 16 bytes and 17 header fields of 4 bytes take 68, so field(16) below is
    // still inside the file.
    ASSERT_GT(rom.size(), 2048u + 16 + 68);
    EXPECT_EQ(std::string(rom.begin() + 2048, rom.begin() + 2048 + 15), "TessarynFileSys");
    // Reads header field i as a signed value: field(5) lies at 2048 + 16 + 20 = 2084.
    auto field = [&](int i) {
        return int32_t(testing::u32At(rom, 2048 + 16 + std::size_t(i) * 4));
    };
    // Fields 5 and 6 are the size of the collision layer, 11 to 13 the widths of the tile layers
    // from bottom to top, and 14 to 16 their parallax, where 65536 is full speed and 16384 a
    // quarter of it.
    EXPECT_EQ(field(5), 64);
    EXPECT_EQ(field(6), 32);
    EXPECT_EQ(field(11), 40);
    EXPECT_EQ(field(12), 48);
    EXPECT_EQ(field(13), 64);
    EXPECT_EQ(field(14), 16384);
    EXPECT_EQ(field(15), 32768);
    EXPECT_EQ(field(16), 65536);
}

} // namespace
} // namespace brixa::cli
