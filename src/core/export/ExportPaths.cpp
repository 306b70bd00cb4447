#include "export/ExportPaths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace brixa::exporting {

std::string NormaliseExportFolder(const std::string& folder) {
    std::string out = folder;
    for (char& c : out) {
        if (c == '\\')
            c = '/';
    }
    if (out.empty() || out.back() != '/')
        out.push_back('/');
    return out;
}

std::string DefaultExportFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

bool StaysInsideExportFolder(const std::string& fileName) {
    if (!fileName.empty() && fileName.front() == '/')
        return false;
    int depth = 0;
    std::size_t start = 0;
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

std::string RawFileName(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || dot <= baseStart)
        return fileName + ".raw";
    return fileName.substr(0, dot) + ".raw";
}

} // namespace brixa::exporting
