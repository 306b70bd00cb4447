// Start-up takes away what interrupted saves left beside the recent maps.

#include "app/RecentFiles.h"
#include "app/Startup.h"
#include "fakes/MemorySettings.h"
#include "fakes/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::app {
namespace {

// `rfind` with position 0 can match only at the start of the name, so this is a prefix test; its
// true or false adds 1 or 0.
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
    // The maps are only named, never written: the folder of each recent path is what matters here.
    recent.add(one.file("a.brx"));
    recent.add(two.file("b.brx"));
    // The same leftover goes into all three folders. The one in `elsewhere` must survive, since no
    // recent map lies there.
    for (const testing::TempFolder* folder : {&one, &two, &elsewhere})
        testing::writeBytes(folder->file(".brixa-Zz0912"), {1});

    PrepareStartup(settings, "");
    EXPECT_EQ(temporariesIn(one.path()), 0u);
    EXPECT_EQ(temporariesIn(two.path()), 0u);
    EXPECT_EQ(temporariesIn(elsewhere.path()), 1u);
}

} // namespace
} // namespace brixa::app
