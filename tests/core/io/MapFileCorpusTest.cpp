// The fuzz target's seeds: small valid maps of several versions. Run with
// BRIXA_WRITE_MAP_CORPUS=1 to write them again after a change of the builder.

#include "core/io/MapBytes.h"
#include "fakes/TempFolder.h"
#include "io/MapFileReader.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::io {
namespace {

const std::filesystem::path kCorpus =
    std::filesystem::path(BRIXA_TEST_DATA) / ".." / ".." / "fuzz" / "corpus" / "map_reader";

struct YesPrompts final : MapReadPrompts {
    bool readAsOldFormat() override { return true; }
    bool readImplausibleLayerCount(int32_t) override { return true; }
};

TEST(MapFileCorpus, SeedsAreValidMapsOfSeveralVersions) {
    const int versions[] = {1, 2, 3, 4, 5, 6, 7};
    if (std::getenv("BRIXA_WRITE_MAP_CORPUS")) {
        std::filesystem::create_directories(kCorpus);
        for (int version : versions)
            testing::writeBytes((kCorpus / ("v" + std::to_string(version) + ".brx")).string(),
                                testing::SampleMap(version).build(version).data);
    }
    for (int version : versions) {
        SCOPED_TRACE(version);
        const std::vector<uint8_t> bytes =
            testing::readBytes((kCorpus / ("v" + std::to_string(version) + ".brx")).string());
        ASSERT_FALSE(bytes.empty());
        YesPrompts prompts;
        MapFileContents contents;
        std::string message;
        EXPECT_EQ(DecodeMapFile(bytes.data(), bytes.size(), prompts, contents, message),
                  MapReadStatus::Loaded)
            << message;
        EXPECT_EQ(contents.version, version);
    }
}

} // namespace
} // namespace brixa::io
