/*
 * Writes a map and its external tilesets to disk, choosing each file's format by its extension.
 * The path and the kind of map are checked before any file is touched; then come the tileset
 * files, and last the map that names them. Each text is encoded whole in memory and handed to one
 * atomic write. The steps can also be called one by one, in which case the caller does the checks
 * first.
 */
#include "io/tiled/TiledWriting.h"

#include "io/FileBytes.h"
#include "io/tiled/TiledData.h"

#include <algorithm>
#include <cctype>

namespace brixa::io::tiled {

namespace {

std::string lowerExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

} // namespace

std::optional<MapFormat> MapFormatOf(const std::string& path) {
    const std::string extension = lowerExtension(path);
    if (extension == "tmx")
        return MapFormat::Tmx;
    if (extension == "tmj" || extension == "json")
        return MapFormat::Tmj;
    return std::nullopt;
}

bool CheckTiledMapPath(const std::string& path, std::string& message) {
    if (MapFormatOf(path))
        return true;
    message = "\"" + path + "\" names no Tiled map format: use .tmx or .tmj.";
    return false;
}

std::string EncodeTiledMap(const std::string& path, const TiledMap& map, CellEncoding encoding) {
    // A path that names no format compares unequal to Tmx and so ends up as TMJ; CheckTiledMapPath
    // has to come before.
    return MapFormatOf(path) == MapFormat::Tmx ? EncodeTmx(map, encoding)
                                               : EncodeTmj(map, encoding);
}

bool WriteTilesetFiles(const std::string& path, const TiledMap& map, std::string& message) {
    for (const TilesetUse& use : map.tilesets) {
        // An embedded tileset has no file of its own.
        if (use.source.empty())
            continue;
        const std::string extension = lowerExtension(use.source);
        if (extension != "tsx" && extension != "tsj") {
            message = "The tileset \"" + use.source +
                      "\" names no Tiled tileset format: use .tsx or .tsj.";
            return false;
        }
        // The source is relative to the map's folder. The first failure stops the loop, and
        // tilesets written before it stay on disk.
        if (!WriteTextFile(RelativeTo(path, use.source),
                           extension == "tsx" ? EncodeTsx(use.tileset) : EncodeTsj(use.tileset),
                           message))
            return false;
    }
    return true;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& message) {
    std::string detail;
    if (WriteFileAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                            detail))
        return true;
    message = "\"" + path + "\" could not be written: " + detail;
    return false;
}

bool WriteTiledMap(const std::string& path, const TiledMap& map, CellEncoding encoding,
                   std::string& message) {
    if (!CheckTiledMapPath(path, message))
        return false;
    if (map.infinite) {
        message = "\"" + path +
                  "\" cannot be written: the map is infinite, and only maps of a fixed size are "
                  "written.";
        return false;
    }
    // The && keeps the order: if a tileset file fails, the map is not written.
    return WriteTilesetFiles(path, map, message) &&
           WriteTextFile(path, EncodeTiledMap(path, map, encoding), message);
}

} // namespace brixa::io::tiled
