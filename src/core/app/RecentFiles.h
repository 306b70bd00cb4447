#pragma once

#include "platform/SettingsStore.h"

#include <string>
#include <vector>

namespace brixa::app {

inline constexpr int kRecentFileCount = 9;
// Kept beside the program's own settings: "File1" (newest) to "File9".
inline constexpr const char* kRecentFileSection = "Recent File List";

// The most recently opened or saved maps, newest first, each path once.
class RecentFiles {
public:
    explicit RecentFiles(platform::SettingsStore& settings) : settings_(settings) {}

    std::vector<std::string> entries() const;
    // Puts the path first (as an absolute path), dropping an older entry of
    // the same path and the oldest entry beyond nine.
    void add(const std::string& path);
    void remove(const std::string& path);

private:
    void store(const std::vector<std::string>& paths);

    platform::SettingsStore& settings_;
};

} // namespace brixa::app
