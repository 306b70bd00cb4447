/*
 * Finds, reads and writes the .cll file that holds one collision byte per tile of an image.
 * Loading derives the file name from the tileset's path, checks the size in the header against the
 * image and only then stores the values in the tileset. Writing funnels a tileset or a layer into
 * one overload, which checks the value count, encodes the bytes and hands them to the atomic file
 * writer. The read and write names follow different rules, so loading tries both.
 */
#include "io/CollisionSetFile.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "io/FileBytes.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace brixa::io {

namespace {

// Two int32 values, width then height, come before the tile values.
constexpr std::size_t kHeaderBytes = 8;

std::string trimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement is never scanned again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads exactly `count` bytes; false when the file is shorter.
bool readExactly(std::FILE* file, uint8_t* out, std::size_t count) {
    // A count of zero succeeds without touching the file, since an empty vector may hand over a
    // null pointer.
    return count == 0 || std::fread(out, 1, count, file) == count;
}

} // namespace

std::string CollisionSetReadPath(const std::string& imagePath) {
    const auto separator = imagePath.find_last_of("/\\");
    std::string directory;
    std::string fileName = imagePath;
    if (separator != std::string::npos) {
        directory = trimBlanks(imagePath.substr(0, separator));
        std::replace(directory.begin(), directory.end(), '\\', '/');
        directory += '/';
        fileName = imagePath.substr(separator + 1);
    }
    // The folder is already split off, so a dot in it is not taken for an extension:
    // "maps.v2/tiles" gives "maps.v2/tiles.cll". Only the last extension goes: "a.b.bmp" gives
    // "a.b.cll".
    const auto dot = fileName.rfind('.');
    if (dot != std::string::npos)
        fileName.erase(dot);
    return directory + fileName + ".cll";
}

std::string CollisionSetWritePath(const std::string& imagePath) {
    const auto separator = imagePath.find_last_of("/\\");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::string folder = imagePath.substr(0, nameStart);
    std::string name = imagePath.substr(nameStart);
    // Only A to Z change, whatever the locale, so the bytes of UTF-8 letters outside ASCII pass
    // through intact.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
    });
    // The first extension found decides, and its match may sit anywhere in the name: "a.bmp.bmp"
    // becomes "a.cll.cll". A name with none of the three keeps its ending, so "tiles.tga" becomes
    // "tiles.tga.cll".
    if (name.find(".bmp") != std::string::npos)
        return folder + replaceAll(name, ".bmp", ".cll");
    if (name.find(".pcx") != std::string::npos)
        return folder + replaceAll(name, ".pcx", ".cll");
    if (name.find(".png") != std::string::npos)
        return folder + replaceAll(name, ".png", ".cll");
    return folder + name + ".cll";
}

bool LoadCollisionSet(model::Tileset& tileset) {
    const model::IndexedImage& image = tileset.image;
    if (image.width <= 0 || image.height <= 0)
        return false;
    // The name kept in its letter case first, then the lowercased name this
    // program writes (and that sets made on case-blind systems carry).
    std::unique_ptr<std::FILE, FileCloser> file(
        std::fopen(CollisionSetReadPath(tileset.path).c_str(), "rb"));
    // The second name is tried only when the first cannot be opened. A first file that opens but
    // is short or of another size ends the load.
    if (!file)
        file.reset(std::fopen(CollisionSetWritePath(tileset.path).c_str(), "rb"));
    if (!file)
        return false;
    uint8_t header[kHeaderBytes];
    if (!readExactly(file.get(), header, kHeaderBytes))
        return false;
    base::ByteReader in(header, kHeaderBytes);
    int32_t width = 0;
    int32_t height = 0;
    in.i32(width);
    in.i32(height);
    // Pixels left over from whole tiles do not count: a 130 x 64 image needs a header of 16 x 8
    // and then 128 values.
    if (width != image.width / 8 || height != image.height / 8)
        return false;
    // The size now follows from the image, so the file cannot make us allocate more.
    std::vector<uint8_t> values(std::size_t(width) * std::size_t(height));
    if (!readExactly(file.get(), values.data(), values.size()))
        return false;
    tileset.collisionSet = std::move(values);
    tileset.hasCollisionSet = true;
    return true;
}

std::vector<uint8_t> EncodeCollisionSet(int32_t widthInTiles, int32_t heightInTiles,
                                        const uint8_t* values) {
    // Widened before multiplying, so the product is not computed in 32-bit int. A size of zero or
    // less yields a header with no values; 20 x 12 yields 8 + 240 = 248 bytes.
    const std::size_t count = widthInTiles > 0 && heightInTiles > 0
                                  ? std::size_t(widthInTiles) * std::size_t(heightInTiles)
                                  : 0;
    base::ByteWriter out;
    out.reserve(kHeaderBytes + count);
    out.i32(widthInTiles);
    out.i32(heightInTiles);
    out.bytes(values, count);
    return std::move(out.buffer());
}

bool WriteCollisionSet(const std::string& path, int32_t widthInTiles, int32_t heightInTiles,
                       const std::vector<uint8_t>& values, std::string& message) {
    const std::size_t count = widthInTiles > 0 && heightInTiles > 0
                                  ? std::size_t(widthInTiles) * std::size_t(heightInTiles)
                                  : 0;
    // The encoder gets a bare pointer and reads count bytes from it, so a short vector has to be
    // stopped here. Surplus values are ignored.
    if (values.size() < count) {
        message = "Could not write " + path + ": the collision set is smaller than its size.";
        return false;
    }
    return WriteFileAtomically(path, EncodeCollisionSet(widthInTiles, heightInTiles, values.data()),
                               message);
}

// Divides as LoadCollisionSet does, so the header written matches the same image when it is read
// back.
bool WriteCollisionSet(const model::Tileset& tileset, const std::string& path,
                       std::string& message) {
    return WriteCollisionSet(path, tileset.image.width / 8, tileset.image.height / 8,
                             tileset.collisionSet, message);
}

bool WriteCollisionSet(const model::MapLayer& layer, const std::string& path,
                       std::string& message) {
    // The values start at zero, so a layer without cells is written as all zeros. A tile above 255
    // keeps its low byte: 258 is stored as 2.
    std::vector<uint8_t> values(layer.cellCount());
    if (layer.cells)
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = uint8_t(layer.cells[i].tile & 0xFF);
    return WriteCollisionSet(path, layer.width, layer.height, values, message);
}

} // namespace brixa::io
