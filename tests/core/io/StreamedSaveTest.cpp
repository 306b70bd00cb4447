// Saves go to disk through a bounded buffer and write the same bytes as the
// whole file encoded in memory.

#include "core/io/MapFileFixtures.h"
#include "io/FileBytes.h"
#include "io/MapFileWriter.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::io {
namespace {

using testing::MapFileTest;

class StreamedSave : public MapFileTest {
protected:
    void SetUp() override {
        testing::buildSampleMap(workspace());
        // Larger than the write buffer, so its cells go past it.
        model::MapLayer* big = model::CreateLayer(workspace(), "Big", 512, 512, 1.0f, 1.0f,
                                                  model::LayerKind::Secondary, false);
        ASSERT_NE(big, nullptr);
        for (std::size_t i = 0; i < big->cellCount(); ++i)
            big->cells[i].tile = uint16_t(i * 7);
    }
};

TEST_F(StreamedSave, SavedFileHoldsExactlyTheEncodedBytes) {
    const std::vector<uint8_t> encoded = EncodeMapFile(project(), workspace().registry);
    ASSERT_GT(encoded.size(), kWriteBufferSize * 2);
    const std::string path = folder.file("map.brx");
    std::string message;
    ASSERT_TRUE(SaveMapFile(path, project(), workspace().registry, message)) << message;
    EXPECT_EQ(testing::readBytes(path), encoded);
}

TEST_F(StreamedSave, AnyBufferSizeGivesTheSameBytesAndNeverHoldsMoreThanItsShare) {
    const std::vector<uint8_t> encoded = EncodeMapFile(project(), workspace().registry);
    for (const std::size_t capacity : {std::size_t(64), std::size_t(1000), std::size_t(65536)}) {
        std::vector<uint8_t> streamed;
        std::size_t largestHeld = 0;
        base::ByteWriter* writerSeen = nullptr;
        base::ByteWriter out(
            [&](const uint8_t* data, std::size_t size) {
                largestHeld = std::max(largestHeld, writerSeen->size());
                streamed.insert(streamed.end(), data, data + size);
                return true;
            },
            capacity);
        writerSeen = &out;
        WriteMapFile(out, project(), workspace().registry);
        ASSERT_TRUE(out.flush());
        EXPECT_EQ(streamed, encoded) << capacity;
        // A few bytes past the capacity at most: the last value written.
        EXPECT_LE(largestHeld, capacity + 8) << capacity;
    }
}

TEST_F(StreamedSave, AWriteThatFailsStopsTheStreamAndKeepsThePreviousFile) {
    int calls = 0;
    base::ByteWriter out(
        [&](const uint8_t*, std::size_t) {
            ++calls;
            return calls < 2;
        },
        64);
    WriteMapFile(out, project(), workspace().registry);
    EXPECT_FALSE(out.flush());
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(calls, 2);

    // On disk: a device that is always full fails the write part-way.
    const std::string path = folder.file("map.brx");
    testing::writeBytes(path, {1, 2, 3});
    std::string message;
    AtomicWriteFailure failure = AtomicWriteFailure::None;
    FailNextAtomicWrites(1);
    EXPECT_FALSE(SaveMapFile(path, project(), workspace().registry, message, &failure));
    EXPECT_EQ(failure, AtomicWriteFailure::Write);
    EXPECT_EQ(testing::readBytes(path), (std::vector<uint8_t>{1, 2, 3}));
}

} // namespace
} // namespace brixa::io
