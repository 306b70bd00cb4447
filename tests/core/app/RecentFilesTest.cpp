/*
 * Exercises the recent-map list against settings held in memory. Paths go in through `add` and
 * `remove`, and the tests look both at `entries()` and at the numbered `File1` to `File9` keys.
 * The settings are the lasting copy: a second list built on the same settings has to show the same
 * entries.
 */
#include "app/RecentFiles.h"

#include "fakes/MemorySettings.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentFiles, NewestFirstWithoutDuplicatesAndAtMostNine) {
    testing::MemorySettings settings;
    RecentFiles recent(settings);
    EXPECT_TRUE(recent.entries().empty());

    recent.add("/maps/a.brx");
    recent.add("/maps/b.brx");
    recent.add("/maps/a.brx"); // moves to the front instead of appearing twice
    EXPECT_EQ(recent.entries(), (Paths{"/maps/a.brx", "/maps/b.brx"}));

    // Twelve different paths compete for nine places. The ten new ones push out b, a and m0, so m1
    // is the oldest left.
    for (int i = 0; i < 10; ++i)
        recent.add("/maps/m" + std::to_string(i) + ".brx");
    const Paths entries = recent.entries();
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries.front(), "/maps/m9.brx");
    EXPECT_EQ(entries.back(), "/maps/m1.brx");

    // Kept in the settings, so a new list sees the same entries.
    EXPECT_EQ(settings.readString(kRecentFileSection, "File1", ""), "/maps/m9.brx");
    EXPECT_EQ(RecentFiles(settings).entries(), entries);

    // With eight entries left, the ninth key must be blanked: the read gives an empty string, not
    // the "unset" fallback, so no stale path comes back later.
    recent.remove("/maps/m5.brx");
    EXPECT_EQ(recent.entries().size(), 8u);
    EXPECT_EQ(settings.readString(kRecentFileSection, "File9", "unset"), "");
}

TEST(RecentFiles, RelativePathsAreStoredAbsolute) {
    testing::MemorySettings settings;
    RecentFiles recent(settings);
    // The `..` step is resolved before storing, so adding the absolute name afterwards matches
    // this entry instead of making a second one.
    recent.add("maps/../maps/x.brx");
    const std::string expected = (std::filesystem::current_path() / "maps/x.brx").string();
    EXPECT_EQ(recent.entries(), Paths{expected});
    recent.add(expected);
    EXPECT_EQ(recent.entries(), Paths{expected});
}

TEST(RecentFiles, EmptyAndRepeatedStoredEntriesAreSkipped) {
    testing::MemorySettings settings;
    settings.writeString(kRecentFileSection, "File1", "/a.brx");
    settings.writeString(kRecentFileSection, "File2", "");
    settings.writeString(kRecentFileSection, "File3", "/a.brx");
    settings.writeString(kRecentFileSection, "File4", "/b.brx");
    EXPECT_EQ(RecentFiles(settings).entries(), (Paths{"/a.brx", "/b.brx"}));
}

} // namespace
} // namespace brixa::app
