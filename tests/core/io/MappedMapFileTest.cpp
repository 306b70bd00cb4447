// Reading a map from a mapped file, where the layers' cells are copied out of
// the file rather than read through the mapping.

#include "core/io/MapBytes.h"
#include "fakes/TempFolder.h"
#include "io/MapFileReader.h"
#include "io/MappedFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::io {
namespace {

using model::MapLayer;
using testing::SampleMap;

struct NoQuestions final : MapReadPrompts {
    bool readAsOldFormat() override { return true; }
    bool readImplausibleLayerCount(int32_t) override { return true; }
};

// The sample map with a layer larger than one slice of cells in front.
testing::Bytes mapWithALargeLayer(int version) {
    SampleMap sample(version);
    sample.layers.insert(sample.layers.begin(),
                         {.kind = 2, .name = "Large", .width = 300, .height = 250});
    sample.cells.insert(sample.cells.begin(), testing::numberedCells(300 * 250, 4));
    return sample.build(version);
}

bool sameLayer(const MapLayer& a, const MapLayer& b) {
    if (a.kind != b.kind || a.width != b.width || a.height != b.height ||
        std::strcmp(a.name, b.name) != 0)
        return false;
    if (a.isEntityLayer())
        return std::memcmp(a.entities.get(), b.entities.get(), model::kEntityArraySize) == 0;
    return std::equal(a.cells.get(), a.cells.get() + a.cellCount(), b.cells.get());
}

class MappedMapFile : public ::testing::TestWithParam<int> {};

// Version 1 cells are translated through a buffer a slice at a time; the
// current ones go straight into the layer.
TEST_P(MappedMapFile, ReadsWhatTheSameBytesInMemoryRead) {
    const int version = GetParam();
    const testing::Bytes bytes = mapWithALargeLayer(version);
    testing::TempFolder folder;
    testing::writeBytes(folder.file("map.brx"), bytes.data);

    NoQuestions prompts;
    MapFileContents inMemory;
    std::string message;
    ASSERT_EQ(DecodeMapFile(bytes.data.data(), bytes.size(), prompts, inMemory, message),
              MapReadStatus::Loaded)
        << message;
    MappedFile file;
    ASSERT_TRUE(file.open(folder.file("map.brx")));
    MapFileContents mapped;
    ASSERT_EQ(DecodeMapFile(file, prompts, mapped, message), MapReadStatus::Loaded) << message;

    ASSERT_EQ(mapped.layers.size(), inMemory.layers.size());
    for (std::size_t i = 0; i < mapped.layers.size(); ++i)
        EXPECT_TRUE(sameLayer(*mapped.layers[i], *inMemory.layers[i])) << "layer " << i + 1;
    ASSERT_EQ(mapped.tilesets.size(), 1u);
    EXPECT_EQ(mapped.tilesets[0]->image.pixels, inMemory.tilesets[0]->image.pixels);
    EXPECT_EQ(mapped.tilesets[0]->collisionSet, inMemory.tilesets[0]->collisionSet);
    EXPECT_EQ(mapped.header.path, inMemory.header.path);
}

// A file cut short after it was opened (another program writing it) is
// refused with the reason, not read past its new end.
TEST_P(MappedMapFile, AFileCutShortWhileOpenIsRefused) {
    const int version = GetParam();
    const testing::Bytes bytes = mapWithALargeLayer(version);
    testing::TempFolder folder;
    const std::string path = folder.file("map.brx");
    testing::writeBytes(path, bytes.data);

    MappedFile file;
    ASSERT_TRUE(file.open(path));
    std::filesystem::resize_file(path, bytes.size() / 2); // inside the large layer's cells
    NoQuestions prompts;
    MapFileContents contents;
    std::string message;
    EXPECT_EQ(DecodeMapFile(file, prompts, contents, message), MapReadStatus::Failed);
    EXPECT_NE(message.find("the cells of layer 1 could not be read"), std::string::npos) << message;
    EXPECT_TRUE(contents.layers.empty());
}

INSTANTIATE_TEST_SUITE_P(MapFile, MappedMapFile, ::testing::Values(1, 5, 7));

} // namespace
} // namespace brixa::io
