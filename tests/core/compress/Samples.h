#pragma once

// Inputs the compressor tests share, and a token-by-token reading of LZ77
// streams that checks what the decoder cannot see (distances, sizes).
#include "io/BmpReader.h"
#include "io/FileBytes.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace brixa::compress::samples {

using Bytes = std::vector<uint8_t>;

inline Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The picture's pixels in hardware tile order: 8 x 8 cells one after the
// other, as 8-bit tiles, or as 4-bit ones (two pixels a byte, left one low).
inline Bytes tileBytes(const std::string& path, bool fourBit) {
    Bytes file;
    model::IndexedImage image;
    std::string message;
    if (!io::ReadWholeFile(path, file) ||
        !io::DecodeBmp(file.data(), file.size(), path, image, message))
        return {};
    Bytes out;
    for (int ty = 0; ty < image.height / 8; ++ty)
        for (int tx = 0; tx < image.width / 8; ++tx)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; x += fourBit ? 2 : 1) {
                    const std::size_t at = std::size_t(ty * 8 + y) * std::size_t(image.width) +
                                           std::size_t(tx * 8 + x);
                    if (fourBit)
                        out.push_back(
                            uint8_t((image.pixels[at] & 15) | (image.pixels[at + 1] & 15) << 4));
                    else
                        out.push_back(image.pixels[at]);
                }
    return out;
}

inline Bytes randomBytes(std::size_t size, unsigned seed, int alphabet = 256) {
    std::mt19937 random(seed);
    Bytes out(size);
    for (uint8_t& b : out)
        b = uint8_t(random() % unsigned(alphabet));
    return out;
}

struct Sample {
    std::string name;
    Bytes bytes;
};

// Empty, one byte, runs, random, real tile pages, and data whose cheapest
// references reach back one byte.
inline std::vector<Sample> allSamples() {
    const std::string data = BRIXA_TEST_DATA;
    std::vector<Sample> samples = {
        {"empty", {}},
        {"one byte", {0x5A}},
        {"two bytes", {0x00, 0xFF}},
        {"ABAB pattern", text("ABABABAB")},
        {"run of 1000 zeros", Bytes(1000, 0)},
        {"run of 131", Bytes(131, 0x77)},
        {"runs of every length", {}},
        {"random 5000", randomBytes(5000, 1)},
        {"random 4 symbols", randomBytes(3001, 2, 4)},
        {"byte pairs", {}},
        {"tile page 8-bit", tileBytes(data + "/images/ok_bmp8_256x256.bmp", false)},
        {"tile page 4-bit", tileBytes(data + "/images/ok_bmp4_128x64.bmp", true)},
        {"demo background", tileBytes(data + "/../../examples/demo/background.bmp", true)},
        {"demo terrain", tileBytes(data + "/../../examples/demo/terrain.bmp", true)},
        {"every byte value", {}},
    };
    for (Sample& s : samples) {
        if (s.name == "runs of every length")
            for (int length = 1; length < 300; length += 7)
                s.bytes.insert(s.bytes.end(), std::size_t(length), uint8_t(length));
        if (s.name == "byte pairs")
            // "xxy" repeated: one byte back is the only reference at every x.
            for (int i = 0; i < 400; ++i)
                s.bytes.insert(s.bytes.end(), {uint8_t(i), uint8_t(i), uint8_t(i), 1});
        if (s.name == "every byte value")
            for (int round = 0; round < 3; ++round)
                for (int v = 0; v < 256; ++v)
                    s.bytes.push_back(uint8_t(v * 7 + round));
    }
    return samples;
}

// One LZ77 token: a literal (length 1, distance 0) or a reference.
struct Token {
    std::size_t length;
    std::size_t distance;
};

// The tokens of a well-formed stream and where they end (the stream's
// size before padding).
struct Tokens {
    std::vector<Token> tokens;
    std::size_t end = 0;
};

inline Tokens readTokens(const Bytes& stream) {
    Tokens result;
    const std::size_t size =
        std::size_t(stream[1]) | std::size_t(stream[2]) << 8 | std::size_t(stream[3]) << 16;
    std::size_t at = 4;
    std::size_t made = 0;
    while (made < size) {
        const uint8_t flags = stream.at(at++);
        for (int bit = 7; bit >= 0 && made < size; --bit) {
            if (flags >> bit & 1) {
                const std::size_t length = (stream.at(at) >> 4) + 3u;
                const std::size_t distance =
                    (std::size_t(stream.at(at) & 15) << 8 | stream.at(at + 1)) + 1;
                result.tokens.push_back({length, distance});
                at += 2;
                made += length;
            } else {
                result.tokens.push_back({1, 0});
                ++at;
                ++made;
            }
        }
    }
    result.end = at;
    return result;
}

// The size before padding of the stream a greedy parse writes: the longest
// reference wherever there is one (the nearest among equals), a literal
// elsewhere.
inline std::size_t greedySize(const Bytes& data, std::size_t minDistance) {
    std::size_t tokens = 0;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < data.size();) {
        std::size_t best = 0;
        for (std::size_t d = minDistance; d <= 4096 && d <= i; ++d) {
            std::size_t length = 0;
            while (length < 18 && i + length < data.size() &&
                   data[i + length] == data[i + length - d])
                ++length;
            if (length > best)
                best = length;
        }
        ++tokens;
        if (best >= 3) {
            bytes += 2;
            i += best;
        } else {
            bytes += 1;
            i += 1;
        }
    }
    return 4 + bytes + (tokens + 7) / 8;
}

} // namespace brixa::compress::samples
