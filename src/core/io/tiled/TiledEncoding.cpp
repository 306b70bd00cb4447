/*
 * Turns cells, numbers and colours into the text a Tiled file holds. LayerDataTexts picks the form
 * for each tile layer and runs CsvCells or ZlibBase64Words in a task per layer; the words are laid
 * out low byte first whatever the host. NumberText and ColourText format single values, and the id
 * functions scan the whole map for the next free number.
 */
#include "io/tiled/TiledEncoding.h"

#include "base/Base64.h"
#include "io/Decompression.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <future>

namespace brixa::io::tiled {

std::string CsvCells(const std::vector<uint32_t>& gids, int width) {
    std::string text;
    text.reserve(gids.size() * 4 + 2);
    text += '\n';
    char buffer[16];
    for (std::size_t cell = 0; cell < gids.size(); ++cell) {
        // A 32-bit number has at most ten digits, so the buffer suffices and the result needs no
        // error check.
        text.append(buffer, std::to_chars(buffer, buffer + sizeof(buffer), gids[cell]).ptr);
        // The last cell gets no comma: four cells at width 2 give "1,2,", a line break and "3,4".
        if (cell + 1 < gids.size()) {
            text += ',';
            if ((cell + 1) % std::size_t(width) == 0)
                text += '\n';
        }
    }
    text += '\n';
    return text;
}

std::string ZlibBase64Words(const uint32_t* words, std::size_t count) {
    std::vector<uint8_t> packed;
    if constexpr (std::endian::native == std::endian::little) {
        packed =
            CompressZlib(reinterpret_cast<const uint8_t*>(words), count * 4, ZlibEffort::Fastest);
    } else {
        std::vector<uint8_t> bytes(count * 4);
        // Low byte first: 513 becomes 01 02 00 00.
        for (std::size_t at = 0; at < count; ++at)
            for (int shift = 0; shift < 32; shift += 8)
                bytes[at * 4 + std::size_t(shift / 8)] = uint8_t(words[at] >> shift);
        packed = CompressZlib(bytes.data(), bytes.size(), ZlibEffort::Fastest);
    }
    return base::EncodeBase64(packed.data(), packed.size());
}

std::vector<std::string> LayerDataTexts(const TiledMap& map, CellEncoding encoding) {
    std::vector<std::future<std::string>> tasks;
    for (const Layer& layer : map.layers) {
        tasks.push_back(std::async(std::launch::async, [&layer, encoding] {
            if (layer.type != LayerType::Tiles)
                return std::string();
            return encoding == CellEncoding::Csv
                       ? CsvCells(layer.gids, layer.width)
                       : ZlibBase64Words(layer.gids.data(), layer.gids.size());
        }));
    }
    std::vector<std::string> texts;
    // Taken in the order they were started, so text and layer share an index.
    for (std::future<std::string>& task : tasks)
        texts.push_back(task.get());
    return texts;
}

std::string NumberText(double value) {
    // A double's shortest form takes at most 24 characters.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value).ptr);
}

std::string ColourText(const std::array<uint8_t, 3>& colour) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (uint8_t channel : colour) {
        text += kDigits[channel >> 4];
        text += kDigits[channel & 15];
    }
    return text;
}

int NextLayerId(const TiledMap& map) {
    // Starts at 1, the answer for a map without layers.
    int next = 1;
    for (const Layer& layer : map.layers)
        next = std::max(next, layer.id + 1);
    return next;
}

int NextObjectId(const TiledMap& map) {
    int next = 1;
    for (const Layer& layer : map.layers)
        for (const MapObject& item : layer.objects)
            next = std::max(next, item.id + 1);
    return next;
}

} // namespace brixa::io::tiled
