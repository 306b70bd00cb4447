// Temporary files of interrupted saves: left by a killed process, removed by
// the next successful save or the editor's start-up, never while the save
// that owns one is still running.

#include "fakes/TempFolder.h"
#include "io/FileBytes.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brixa::io {
namespace {

// Takes names that begin with ".brixa-", whatever kind of entry they belong to; rfind with
// position 0 can match only at the start, so it is a prefix test. Directory order is unspecified,
// hence the sort.
std::vector<std::string> temporariesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".brixa-", 0) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A save in a child process that has written two buffers' worth and then
// waits, in the middle of its write, until it is killed.
class StalledSave {
public:
    // Returns once the child has handed over its data and sent one byte through the pipe, so the
    // temporary file is there by then without sleeping or polling.
    explicit StalledSave(const std::string& target) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            std::string message;
            WriteFileAtomically(
                target,
                [&](base::ByteWriter& out) {
                    const std::vector<uint8_t> block(kWriteBufferSize * 2, 7);
                    out.bytes(block.data(), block.size());
                    const char signal = 1;
                    if (::write(ready[1], &signal, 1) != 1)
                        ::_exit(2);
                    for (;;)
                        ::pause();
                },
                message);
            ::_exit(1);
        }
        ::close(ready[1]);
        char signal = 0;
        // The parent has closed its own write end, so a child that dies early ends this read with
        // 0 and started_ is false, instead of the test hanging.
        started_ = pid_ > 0 && ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
    }
    ~StalledSave() { kill(); }
    StalledSave(const StalledSave&) = delete;
    StalledSave& operator=(const StalledSave&) = delete;

    bool started() const { return started_; }
    // SIGKILL cannot be caught, so the child gets no chance to tidy up. Waiting for it means it is
    // gone before a later save looks at its file. Resetting pid_ lets the destructor follow an
    // explicit call without signalling twice.
    void kill() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool started_ = false;
};

TEST(OrphanedTemporaries, KilledSavesLeaveFilesThatTheNextSaveRemovesButARunningOneKeeps) {
    testing::TempFolder folder;
    const std::string target = folder.file("map.brx");
    // Each StalledSave is killed at the end of its round. None of them finishes, so none removes
    // what the earlier ones left, and the files add up to three.
    for (int i = 0; i < 3; ++i) {
        StalledSave killed(target);
        ASSERT_TRUE(killed.started());
    }
    EXPECT_EQ(temporariesIn(folder.path()).size(), 3u);

    StalledSave running(target);
    ASSERT_TRUE(running.started());
    const std::vector<std::string> all = temporariesIn(folder.path());
    ASSERT_EQ(all.size(), 4u);

    std::string message;
    ASSERT_TRUE(WriteFileAtomically(target, std::vector<uint8_t>{1, 2, 3}, message)) << message;
    EXPECT_EQ(testing::readBytes(target), (std::vector<uint8_t>{1, 2, 3}));
    // Only the running save's file is left, still growing under its own name.
    const std::vector<std::string> left = temporariesIn(folder.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(std::find(all.begin(), all.end(), left[0]), all.end());
    EXPECT_EQ(std::filesystem::file_size(folder.path() / left[0]), kWriteBufferSize * 2);

    // With its owner dead the last file is an orphan too, so the next save removes it.
    running.kill();
    ASSERT_TRUE(WriteFileAtomically(target, std::vector<uint8_t>{4}, message)) << message;
    EXPECT_TRUE(temporariesIn(folder.path()).empty());
}

TEST(OrphanedTemporaries, OnlyFilesNamedAsOurTemporariesAreRemoved) {
    testing::TempFolder folder;
    const std::filesystem::path at = folder.path();
    // Near misses in name: three or seven characters after the prefix instead of the six in
    // ".brixa-a1B2c3", no leading dot, or nothing after the prefix.
    for (const char* name : {".brixa-abc", ".brixa-abcdefg", "brixa-abcdef", ".brixa-", "map.brx"})
        testing::writeBytes((at / name).string(), {1});
    // This name and the link's both have six characters after the prefix, so what keeps them is
    // being a folder and a link rather than a regular file.
    std::filesystem::create_directory(at / ".brixa-folder");
    std::filesystem::create_symlink(at / "map.brx", at / ".brixa-link12");
    testing::writeBytes((at / ".brixa-a1B2c3").string(), {1});

    EXPECT_EQ(RemoveOrphanedTemporaries(at.string()), 1);
    EXPECT_FALSE(std::filesystem::exists(at / ".brixa-a1B2c3"));
    for (const char* kept : {".brixa-abc", ".brixa-abcdefg", "brixa-abcdef", ".brixa-", "map.brx",
                             ".brixa-folder", ".brixa-link12"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(at / kept))) << kept;
}

} // namespace
} // namespace brixa::io
