/*
 * Checks that a mapped file shows the bytes on disk, both through its data pointer and through
 * copy. The tests write a file to a temporary folder, open it and compare with the bytes in
 * memory. Sizes are a few pages of 4096 bytes plus a remainder, so that the last page is partly
 * filled.
 */
#include "io/MappedFile.h"

#include "fakes/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace brixa::io {
namespace {

TEST(MappedFile, HoldsTheFileAndKeepsTheUnreleasedPartAfterARelease) {
    testing::TempFolder folder;
    std::vector<uint8_t> bytes(3 * 4096 + 17);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7);
    testing::writeBytes(folder.file("map.brx"), bytes);

    MappedFile file;
    ASSERT_TRUE(file.open(folder.file("map.brx")));
    ASSERT_EQ(file.size(), bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(file.data(), file.data() + file.size()), bytes);
    file.release(4096 + 100); // mid-page: the page it lies in stays
    EXPECT_EQ(std::vector<uint8_t>(file.data() + 4096 + 100, file.data() + file.size()),
              std::vector<uint8_t>(bytes.begin() + 4096 + 100, bytes.end()));
    // The earlier release stands, and an offset past the end is accepted as well.
    file.release(1); // going back releases nothing more
    file.release(file.size() + 1000);
}

TEST(MappedFile, CopiesBytesFromTheFileAndRefusesRangesPastItsEnd) {
    testing::TempFolder folder;
    std::vector<uint8_t> bytes(2 * 4096 + 5);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 13);
    testing::writeBytes(folder.file("map.brx"), bytes);
    MappedFile file;
    ASSERT_TRUE(file.open(folder.file("map.brx")));

    std::vector<uint8_t> out(4100);
    // Bytes 4000 to 8099, a range that crosses the page boundary at 4096.
    ASSERT_TRUE(file.copy(4000, out.data(), out.size()));
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 4000));
    // An empty range may start exactly at the end, but not one byte after it.
    EXPECT_TRUE(file.copy(bytes.size(), out.data(), 0));
    EXPECT_FALSE(file.copy(bytes.size() - 2, out.data(), 3));
    EXPECT_FALSE(file.copy(bytes.size() + 1, out.data(), 0));
}

TEST(MappedFile, EmptyFilesOpenAndFoldersOrMissingFilesDoNot) {
    testing::TempFolder folder;
    testing::writeBytes(folder.file("empty.brx"), {});
    MappedFile empty;
    ASSERT_TRUE(empty.open(folder.file("empty.brx")));
    EXPECT_EQ(empty.size(), 0u);
    // Even an empty file gives a pointer, so null cannot serve as a test for emptiness.
    EXPECT_NE(empty.data(), nullptr);

    MappedFile other;
    EXPECT_FALSE(other.open(folder.path().string()));
    EXPECT_FALSE(other.open(folder.file("missing.brx")));
    EXPECT_EQ(other.size(), 0u);
}

} // namespace
} // namespace brixa::io
