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

// A version 7 map whose layers are whole screens and more, so that the
// fuzzer mutates complete layers, not only the first few cells.
testing::SampleMap layeredMap() {
    testing::SampleMap map(7);
    const std::pair<uint16_t, uint16_t> sizes[] = {{32, 20}, {32, 20}, {40, 24}};
    for (std::size_t i = 0; i < 3; ++i) {
        map.layers[i].width = sizes[i].first;
        map.layers[i].height = sizes[i].second;
        map.cells[i] = testing::numberedCells(sizes[i].first * sizes[i].second, 4);
    }
    map.layers.insert(map.layers.begin() + 3,
                      {.kind = 2, .name = "Far", .width = 16, .height = 16, .parallaxX = 0.25f});
    map.cells.insert(map.cells.begin() + 3, testing::numberedCells(16 * 16, 4));
    return map;
}

TEST(MapFileCorpus, SeedsAreValidMapsOfSeveralVersions) {
    struct Seed {
        std::string name;
        int version;
        testing::SampleMap map;
    };
    std::vector<Seed> seeds;
    for (int version = 1; version <= 7; ++version) {
        std::string name(1, 'v');
        name.append(std::to_string(version)).append(".brx");
        seeds.push_back({name, version, testing::SampleMap(version)});
    }
    seeds.push_back({"v7-layers.brx", 7, layeredMap()});
    if (std::getenv("BRIXA_WRITE_MAP_CORPUS")) {
        std::filesystem::create_directories(kCorpus);
        for (const Seed& seed : seeds)
            testing::writeBytes((kCorpus / seed.name).string(),
                                seed.map.build(seed.version).data);
    }
    for (const Seed& seed : seeds) {
        SCOPED_TRACE(seed.name);
        const std::vector<uint8_t> bytes = testing::readBytes((kCorpus / seed.name).string());
        ASSERT_FALSE(bytes.empty());
        YesPrompts prompts;
        MapFileContents contents;
        std::string message;
        EXPECT_EQ(DecodeMapFile(bytes.data(), bytes.size(), prompts, contents, message),
                  MapReadStatus::Loaded)
            << message;
        EXPECT_EQ(contents.version, seed.version);
        EXPECT_EQ(contents.layers.size(), seed.map.layers.size());
    }
}

} // namespace
} // namespace brixa::io
