/*
 * Turns the parts of a Tiled file that need decoding or checking into plain values: cell text into
 * GIDs, colour text into bytes, sizes and tilesets into a yes or a message. DecodePendingCells
 * runs DecodeCells for many layers at once, which picks the CSV or the base64 path; both demand
 * exactly the announced number of cells. PlaceChunk copies already decoded cells into a layer, and
 * Within and ApplyGroup work out what a layer inherits from the groups around it.
 */
#include "io/tiled/TiledData.h"

#include "base/Base64.h"
#include "io/Decompression.h"

#include <bit>
#include <cstring>
#include <future>

namespace brixa::io::tiled {

namespace {

// Decimal numbers separated by commas and blanks, read straight into the
// layer's cells.
bool decodeCsv(std::string_view text, std::size_t cells, std::vector<uint32_t>& gids,
               std::string& message) {
    // Sized up front and filled by index, so the count is checked before each write below.
    gids.resize(cells);
    std::size_t count = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    const auto isSeparator = [](char c) {
        return c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\v' ||
               c == '\f';
    };
    while (at < end && isSeparator(*at))
        ++at;
    while (at < end) {
        const char* start = at;
        uint64_t gid = 0;
        // The value is tested before each digit, so it is at most 4294967295 when multiplied by
        // ten and cannot overflow 64 bits. The cast turns characters below '0' into large numbers,
        // so one comparison covers both ends of the digit range.
        while (at < end && static_cast<unsigned char>(*at - '0') < 10 && gid <= UINT32_MAX) {
            gid = gid * 10 + uint64_t(*at - '0');
            ++at;
        }
        // "12x" is named from the "x", while a number past 32 bits such as 4294967296 is named
        // from its first digit.
        if (at == start || gid > UINT32_MAX || (at < end && !isSeparator(*at))) {
            // Named from where the number stops being one.
            const char* bad = at == start || gid > UINT32_MAX ? start : at;
            message = "the CSV data holds \"" +
                      std::string(bad, std::size_t(std::min<std::ptrdiff_t>(end - bad, 12))) +
                      "\", which is not a tile number";
            gids.clear();
            return false;
        }
        if (count == cells) {
            message = "the CSV data holds more than the layer's " + std::to_string(cells) + " cells";
            gids.clear();
            return false;
        }
        gids[count++] = uint32_t(gid);
        // A run of separators counts as one, so "1,,2" is two cells and a comma after the last
        // number adds none.
        while (at < end && isSeparator(*at))
            ++at;
    }
    if (count != cells) {
        message = "the CSV data holds " + std::to_string(count) + " cells where the layer has " +
                  std::to_string(cells);
        gids.clear();
        return false;
    }
    return true;
}

bool decodeBase64(std::string_view compression, std::string_view text, std::size_t cells,
                  std::vector<uint32_t>& gids, std::string& message) {
    std::vector<uint8_t> bytes;
    if (!base::DecodeBase64(text, bytes)) {
        message = "the layer's base64 data is damaged";
        return false;
    }
    const std::size_t expected = cells * 4;
    if (!compression.empty()) {
        Compression method;
        if (compression == "zlib")
            method = Compression::Zlib;
        else if (compression == "gzip")
            method = Compression::Gzip;
        else if (compression == "zstd")
            method = Compression::Zstd;
        else {
            message = "the layer's data uses the compression \"" + std::string(compression) +
                      "\", which Brixa does not know";
            return false;
        }
        std::vector<uint8_t> unpacked;
        if (!Decompress(method, bytes.data(), bytes.size(), expected, unpacked, message))
            return false;
        bytes = std::move(unpacked);
    }
    // Holds for plain and unpacked data alike; the copy below reads exactly this many bytes, so a
    // layer of 10 cells must bring 40.
    if (bytes.size() != expected) {
        message = "the layer's data holds " + std::to_string(bytes.size()) + " bytes where its " +
                  std::to_string(cells) + " cells need " + std::to_string(expected);
        return false;
    }
    gids.resize(cells);
    // On a little-endian host the bytes already lie as the words do. Elsewhere they are put
    // together one by one: 01 02 00 00 gives 1 + 2 * 256 = 513.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(gids.data(), bytes.data(), expected);
        return true;
    }
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const uint8_t* word = &bytes[cell * 4];
        gids[cell] = uint32_t(word[0]) | uint32_t(word[1]) << 8 | uint32_t(word[2]) << 16 |
                     uint32_t(word[3]) << 24;
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool DecodeCells(std::string_view encoding, std::string_view compression, std::string_view text,
                 std::size_t cells, std::vector<uint32_t>& gids, std::string& message) {
    if (encoding == "csv") {
        if (!compression.empty()) {
            message = "CSV data cannot be compressed";
            return false;
        }
        return decodeCsv(text, cells, gids, message);
    }
    if (encoding == "base64")
        return decodeBase64(compression, text, cells, gids, message);
    message = "the layer's data uses the encoding \"" + std::string(encoding) +
              "\", which Brixa does not know";
    return false;
}

bool DecodePendingCells(const std::vector<PendingCells>& pending, TiledMap& map,
                        std::string& message) {
    std::vector<std::future<std::string>> tasks;
    // Each task holds references to its entry and to the map, and writes only its own layer's
    // GIDs. This needs each layer to be listed at most once and map.layers to keep its size until
    // the tasks are done.
    for (const PendingCells& cells : pending)
        tasks.push_back(std::async(std::launch::async, [&map, &cells] {
            // An empty text means success to the loop below, so a failure without a message is
            // given one.
            std::string why;
            if (!DecodeCells(cells.encoding, cells.compression, cells.text, cells.cells,
                             map.layers[cells.layer].gids, why) &&
                why.empty())
                why = "the layer's data cannot be read";
            return why;
        }));
    message.clear();
    for (std::future<std::string>& task : tasks) {
        std::string why = task.get();
        if (message.empty())
            message = std::move(why);
    }
    return message.empty();
}

// Worked through for "#80ff0010": the '#' goes, eight digits remain, "80" is dropped and the
// result is 255, 0, 16. A length other than six after that, or a character that is no hex digit,
// gives nothing.
std::optional<std::array<uint8_t, 3>> ParseColour(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() == 8)
        text.remove_prefix(2); // the alpha
    if (text.size() != 6)
        return std::nullopt;
    std::array<uint8_t, 3> colour{};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const int high = hexDigit(text[channel * 2]);
        const int low = hexDigit(text[channel * 2 + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        colour[channel] = uint8_t(high * 16 + low);
    }
    return colour;
}

bool CheckArea(int64_t width, int64_t height, const std::string& what, std::string& message) {
    // The sides are bounded before they are multiplied, so the product is at most 65535 * 65535
    // and fits 64 bits. Both limits matter: 65535 x 2000 passes the side limit but exceeds the
    // 67108864 cells.
    if (width < 1 || height < 1 || width > kMaxLayerSide || height > kMaxLayerSide ||
        width * height > kMaxLayerCells) {
        message = what + " is " + std::to_string(width) + " x " + std::to_string(height) +
                  " tiles; Brixa takes sides of 1 to " + std::to_string(kMaxLayerSide) +
                  " tiles and at most " + std::to_string(kMaxLayerCells) + " cells";
        return false;
    }
    return true;
}

std::string RelativeTo(const std::string& file, const std::string& path) {
    if (!path.empty() && path.front() == '/')
        return path;
    const auto slash = file.find_last_of('/');
    // The slash is kept: "maps/a.tmx" with "b.png" gives "maps/b.png"; a file without a folder
    // leaves the path as it is.
    return slash == std::string::npos ? path : file.substr(0, slash + 1) + path;
}

void PlaceChunk(Layer& layer, int x, int y, int width, int height,
                const std::vector<uint32_t>& chunk) {
    for (int row = 0; row < height; ++row) {
        // With originX -16, map column 0 is layer column 16. Cells falling outside the layer are
        // skipped; zeros in the chunk overwrite like other values. The layer's GIDs must already
        // be sized width x height.
        const int layerY = y + row - layer.originY;
        if (layerY < 0 || layerY >= layer.height)
            continue;
        for (int column = 0; column < width; ++column) {
            const int layerX = x + column - layer.originX;
            if (layerX < 0 || layerX >= layer.width)
                continue;
            layer.gids[std::size_t(layerY) * std::size_t(layer.width) + std::size_t(layerX)] =
                chunk[std::size_t(row) * std::size_t(width) + std::size_t(column)];
        }
    }
}

// Visibility needs both, a lock on either is enough, offsets add up, opacity and parallax
// multiply: 0.5 inside 0.5 gives 0.25. The result can serve as the group for the next level down.
GroupState Within(const GroupState& group, const Layer& layer) {
    GroupState inner;
    inner.visible = group.visible && layer.visible;
    inner.locked = group.locked || layer.locked;
    inner.opacity = group.opacity * layer.opacity;
    inner.offsetX = group.offsetX + layer.offsetX;
    inner.offsetY = group.offsetY + layer.offsetY;
    inner.parallaxX = group.parallaxX * layer.parallaxX;
    inner.parallaxY = group.parallaxY * layer.parallaxY;
    return inner;
}

// Changes the layer in place, so it is to be called once per layer; a second call would add the
// offsets and multiply the factors again.
void ApplyGroup(const GroupState& group, Layer& layer) {
    const GroupState combined = Within(group, layer);
    layer.visible = combined.visible;
    layer.locked = combined.locked;
    layer.opacity = combined.opacity;
    layer.offsetX = combined.offsetX;
    layer.offsetY = combined.offsetY;
    layer.parallaxX = combined.parallaxX;
    layer.parallaxY = combined.parallaxY;
}

bool CheckTileset(const Tileset& tileset, std::string& message) {
    const std::string name = "the tileset \"" + tileset.name + "\"";
    if (tileset.imageCollection) {
        message = name + " is a collection of images; Brixa needs one image cut into tiles";
        return false;
    }
    if (tileset.tileWidth < 1 || tileset.tileHeight < 1 || tileset.tileWidth > 1024 ||
        tileset.tileHeight > 1024) {
        message = name + " has no usable tile size";
        return false;
    }
    if (tileset.image.empty()) {
        message = name + " names no image";
        return false;
    }
    if (tileset.tileCount < 0 || tileset.columns < 0 || tileset.spacing < 0 ||
        tileset.margin < 0 || tileset.tileCount > (1 << 20)) {
        message = name + " has a negative or absurd tile count, column count, spacing or margin";
        return false;
    }
    return true;
}

} // namespace brixa::io::tiled
