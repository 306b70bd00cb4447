// Start-up takes away what interrupted saves left beside the recent maps and
// in the recovery folder, but never a file another editor is writing.

#include "app/RecentFiles.h"
#include "app/RecoveryFiles.h"
#include "app/Startup.h"
#include "fakes/MemorySettings.h"
#include "fakes/TempFolder.h"

#include <filesystem>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace brixa::app {
namespace {

// Looks only at the folder's own entries, not inside subfolders. rfind with position 0 can match
// only at the start of the name, so this is a prefix test: .brixa-Zz0912 counts, a.brx does not.
std::size_t temporariesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().rfind(".brixa-", 0) == 0;
    return count;
}

TEST(OrphanedTemporaries, StartUpClearsTheFoldersOfTheRecentMaps) {
    testing::TempFolder one;
    testing::TempFolder two;
    testing::TempFolder elsewhere;
    testing::MemorySettings settings;
    RecentFiles recent(settings);
    recent.add(one.file("a.brx"));
    recent.add(two.file("b.brx"));
    // The third folder gets the same file but holds no recent map, so a sweep that strays beyond
    // the listed folders would bring its count down to 0.
    for (const testing::TempFolder* folder : {&one, &two, &elsewhere})
        testing::writeBytes(folder->file(".brixa-Zz0912"), {1});

    PrepareStartup(settings, "");
    EXPECT_EQ(temporariesIn(one.path()), 0u);
    EXPECT_EQ(temporariesIn(two.path()), 0u);
    EXPECT_EQ(temporariesIn(elsewhere.path()), 1u);
}

TEST(OrphanedTemporaries, StartUpClearsTheRecoveryFolderButSparesAWriteUnderWay) {
    testing::TempFolder state;
    // setenv may overwrite the text getenv points to, so it is copied first. The pointer is later
    // only tested for null, which tells an unset variable from one set to nothing.
    const char* saved = std::getenv("XDG_STATE_HOME");
    const std::string kept = saved ? saved : "";
    ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    // Asked for after the variable is set, so that the test works under its temporary folder.
    const std::filesystem::path folder = RecoveryFolder();
    std::filesystem::create_directories(folder);
    testing::writeBytes((folder / ".brixa-Ab1234").string(), {1});
    testing::writeBytes((folder / ".brixa-Cd5678").string(), {2});
    testing::writeBytes((folder / "copy-12-34.brx").string(), {3});
    // Another editor's write: its temporary file is open and locked.
    const int held = ::open((folder / ".brixa-Cd5678").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file description, so start-up opening the same file anew
    // meets the lock even within this one process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    testing::MemorySettings settings;
    PrepareStartup(settings, "");
    EXPECT_FALSE(std::filesystem::exists(folder / ".brixa-Ab1234"));
    EXPECT_TRUE(std::filesystem::exists(folder / ".brixa-Cd5678"));
    EXPECT_TRUE(std::filesystem::exists(folder / "copy-12-34.brx"));
    EXPECT_EQ(temporariesIn(folder), 1u);
    ::close(held);
    if (saved)
        ::setenv("XDG_STATE_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

} // namespace
} // namespace brixa::app
