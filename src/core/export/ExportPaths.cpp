/*
 * Builds the folder and file names of an export and refuses names that would land outside the
 * export folder. ExportFileNameRefusal runs its tests from cheap to costly: first on the text
 * alone, then on the real location with symbolic links resolved. Nothing is stored between calls,
 * and a refusal comes back as finished message text.
 */
#include "export/ExportPaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace brixa::exporting {

std::string NormaliseExportFolder(const std::string& folder) {
    std::string out = folder;
    for (char& c : out) {
        if (c == '\\')
            c = '/';
    }
    // The empty test must come first, since back() on an empty string is undefined. An empty
    // folder comes out as "/".
    if (out.empty() || out.back() != '/')
        out.push_back('/');
    return out;
}

std::string DefaultExportFolder() {
    const char* home = std::getenv("HOME");
    // A HOME that is set but empty counts as unset and falls through to the user database.
    if (home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

bool StaysInsideExportFolder(const std::string& fileName) {
    if (!fileName.empty() && fileName.front() == '/')
        return false;
    // Counts how many folders below the export folder the name has reached. "a/../b" goes 1, 0, 1
    // and passes; "a/../../b" goes 1, 0, -1 and fails at the second "..".
    int depth = 0;
    std::size_t start = 0;
    // With <= an empty last part, as in "a/", is still visited; it leaves the depth alone, and
    // start then passes the end and stops the loop.
    while (start <= fileName.size()) {
        std::size_t end = fileName.find('/', start);
        if (end == std::string::npos)
            end = fileName.size();
        const std::string part = fileName.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0)
                return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

std::string EscapingFileNameMessage(const std::string& fileName) {
    return "The export file name \"" + fileName +
           "\" would write outside the export folder, so nothing was exported.\n\n"
           "File names must be relative to the export folder; sub-folders below it are "
           "allowed, but not absolute paths or \"..\" that leaves the folder.";
}

namespace {

bool namesAFile(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::string last = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    return !last.empty() && last != "." && last != "..";
}

// The real location of `path`: links of the part that exists resolved, the
// rest taken as written, without a trailing separator.
std::filesystem::path realLocation(const std::filesystem::path& path, std::error_code& error) {
    std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
    // A path ending in a separator has an empty last element, which would make liesWithin fail for
    // folders that do match. The root has no file name either, but its parent is itself, so it
    // stays "/".
    if (!real.has_filename() && real.has_parent_path())
        real = real.parent_path();
    return real;
}

// Compares whole path elements, so "/out2" does not lie within "/out", and a folder lies within
// itself.
bool liesWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first ==
           outer.end();
}

} // namespace

std::string ExportFileNameRefusal(const std::string& folder, const std::string& fileName) {
    if (!namesAFile(fileName))
        return "The export file name \"" + fileName +
               "\" does not name a file, so nothing was exported.\n\nEvery file of the export "
               "needs a name of its own after its last \"/\"; an empty name, \".\" and \"..\" "
               "cannot be used.";
    if (!StaysInsideExportFolder(fileName))
        return EscapingFileNameMessage(fileName);
    std::error_code error;
    const std::filesystem::path base = realLocation(std::filesystem::path(folder), error);
    // The second lookup is skipped after an error, because a successful one would clear the error
    // code and hide the first failure.
    const std::filesystem::path parent =
        error ? std::filesystem::path()
              : realLocation((std::filesystem::path(folder) / fileName).parent_path(), error);
    if (error || !liesWithin(parent, base))
        return "The export file name \"" + fileName +
               "\" leads through a symbolic link out of the export folder, so nothing was "
               "exported.\n\nFolders below the export folder that the export writes into must "
               "lie inside it.";
    return {};
}

std::string RawFileName(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = fileName.find_last_of('.');
    // A dot in a folder name or at the start of the file name begins no extension: "gfx.d/map"
    // becomes "gfx.d/map.raw" and ".map" becomes ".map.raw", while "gfx/map.bin" becomes
    // "gfx/map.raw".
    if (dot == std::string::npos || dot <= baseStart)
        return fileName + ".raw";
    return fileName.substr(0, dot) + ".raw";
}

} // namespace brixa::exporting
