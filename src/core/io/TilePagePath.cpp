/*
 * Resolves a relative page path against the map's folder by text alone: maps/a.map with
 * ../tiles/p.pcx gives tiles/p.pcx.
 */
#include "io/TilePagePath.h"

#include <filesystem>

namespace brixa::io {

std::string TilePageFile(const std::string& pagePath, const std::string& mapPath) {
    const std::filesystem::path page(pagePath);
    if (page.empty() || page.is_absolute() || mapPath.empty())
        return pagePath;
    return (std::filesystem::path(mapPath).parent_path() / page).lexically_normal().string();
}

} // namespace brixa::io
