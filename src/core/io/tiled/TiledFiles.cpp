/*
 * Turns a path into a parsed Tiled map or tileset, picking the parser from the first character of
 * the content and not from the file's extension. Maps are read through a memory mapping, external
 * tilesets through a byte vector, and both use the same test for that character. Failures come
 * back as false with a sentence in `message`.
 */
#include "io/tiled/TiledFiles.h"

#include "io/FileBytes.h"
#include "io/MappedFile.h"
#include "io/tiled/TiledData.h"

namespace brixa::io::tiled {

namespace {

// The first byte that is not a blank (or a UTF-8 byte-order mark).
char firstSignificant(const uint8_t* bytes, std::size_t size) {
    std::size_t at = 0;
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        at = 3;
    // The size test comes first, so an empty or all-blank file is never read past its end.
    while (at < size &&
           (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n'))
        ++at;
    // '\0' matches neither format, so such a file lands in the callers' default branch.
    return at < size ? char(bytes[at]) : '\0';
}

bool readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& message) {
    if (!ReadWholeFile(path, bytes)) {
        message = "\"" + path + "\" cannot be read: it does not exist or is not a file.";
        return false;
    }
    return true;
}

} // namespace

// The map is mapped rather than copied: a layer's data may be tens of megabytes.
bool ReadTiledMap(const std::string& path, TiledMap& map, std::string& message) {
    // The parsers read straight from the mapping, so it has to stay open until they return.
    MappedFile file;
    if (!file.open(path)) {
        message = "\"" + path + "\" cannot be read: it does not exist or is not a file.";
        return false;
    }
    switch (firstSignificant(file.data(), file.size())) {
    case '<':
        return ParseTmx(file.data(), file.size(), path, map, message);
    case '{':
        return ParseTmj(file.data(), file.size(), path, map, message);
    default:
        message = "\"" + path + "\" is not a Tiled map: it is neither XML nor JSON.";
        return false;
    }
}

bool ReadExternalTileset(const std::string& mapPath, const std::string& source, Tileset& tileset,
                         std::string& message) {
    const std::string path = RelativeTo(mapPath, source);
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes, message)) {
        // Replaces the text from readFile with one that gives both the name the map uses and the
        // path it resolved to.
        message = "the tileset \"" + source + "\" it names cannot be read (looked for at \"" +
                  path + "\")";
        return false;
    }
    switch (firstSignificant(bytes.data(), bytes.size())) {
    case '<':
        return ParseTsx(bytes.data(), bytes.size(), path, tileset, message);
    case '{':
        return ParseTsj(bytes.data(), bytes.size(), path, tileset, message);
    default:
        message = "the tileset \"" + path + "\" is neither XML nor JSON";
        return false;
    }
}

} // namespace brixa::io::tiled
