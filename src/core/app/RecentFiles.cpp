/*
 * Keeps the list of recent files in numbered settings slots, newest first; each change reads the
 * list, edits it and writes every slot back.
 */
#include "app/RecentFiles.h"

#include <algorithm>
#include <filesystem>

namespace brixa::app {

namespace {

// Slots count from 1: index 0 is "File1".
std::string keyFor(int index) {
    return "File" + std::to_string(index + 1);
}

// Entries are kept absolute so they still open from another working folder.
std::string absoluteForm(const std::string& path) {
    // The error_code overload reports failure without throwing, and the path is then kept as
    // given. Normalising works on the text alone, turning "a/../b" into "b".
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

} // namespace

std::vector<std::string> RecentFiles::entries() const {
    std::vector<std::string> paths;
    for (int i = 0; i < kRecentFileCount; ++i) {
        std::string path = settings_.readString(kRecentFileSection, keyFor(i), "");
        // Blank slots and repeats are skipped, so the result has no gaps and may be shorter than
        // the slot count.
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(std::move(path));
    }
    return paths;
}

void RecentFiles::add(const std::string& path) {
    if (path.empty())
        return;
    const std::string entry = absoluteForm(path);
    std::vector<std::string> paths = entries();
    // Removing first makes a reopened file move to the front instead of appearing twice.
    paths.erase(std::remove(paths.begin(), paths.end(), entry), paths.end());
    paths.insert(paths.begin(), entry);
    if (paths.size() > std::size_t(kRecentFileCount))
        paths.resize(kRecentFileCount);
    store(paths);
}

void RecentFiles::remove(const std::string& path) {
    std::vector<std::string> paths = entries();
    const std::string entry = absoluteForm(path);
    // Both forms are compared, since a slot may hold a path that was never made absolute.
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [&](const std::string& p) { return p == path || p == entry; }),
                paths.end());
    store(paths);
}

// Slots past the end are blanked, or removed entries would reappear.
void RecentFiles::store(const std::vector<std::string>& paths) {
    for (int i = 0; i < kRecentFileCount; ++i)
        settings_.writeString(kRecentFileSection, keyFor(i),
                              std::size_t(i) < paths.size() ? paths[std::size_t(i)] : "");
}

} // namespace brixa::app
