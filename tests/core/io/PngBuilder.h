#pragma once

// Hand-built PNG files, chunk by chunk (zlib does the deflating), so a test
// can bend exactly the chunk it is about without going through the editor's
// own PNG code.

#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace brixa::testing {

struct PngFields {
    uint32_t width = 8;
    uint32_t height = 8;
    uint8_t bitDepth = 8;
    uint8_t colourType = 3;
    bool interlaced = false;
    std::vector<uint8_t> pixels; // one index per pixel, top row first
    std::vector<std::array<uint8_t, 3>> palette;
    bool transparency = false; // a tRNS chunk making entry 1 half transparent
};

inline void appendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

inline void appendChunk(std::vector<uint8_t>& out, const std::string& type,
                        const std::vector<uint8_t>& data) {
    appendBigEndian(out, uint32_t(data.size()));
    std::vector<uint8_t> typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    appendBigEndian(out, uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

inline std::vector<uint8_t> pngSignature() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

inline std::vector<uint8_t> pngHeaderData(uint32_t width, uint32_t height, uint8_t bitDepth,
                                          uint8_t colourType, bool interlaced) {
    std::vector<uint8_t> data;
    appendBigEndian(data, width);
    appendBigEndian(data, height);
    data.insert(data.end(), {bitDepth, colourType, 0, 0, uint8_t(interlaced ? 1 : 0)});
    return data;
}

// The scan lines of the pixels at (x0 + i * dx, y0 + j * dy), each led by filter 0.
inline void appendScanLines(const PngFields& f, uint32_t x0, uint32_t y0, uint32_t dx, uint32_t dy,
                            std::vector<uint8_t>& out) {
    for (uint32_t y = y0; y < f.height; y += dy) {
        if (x0 >= f.width)
            return;
        out.push_back(0);
        uint32_t bits = 0;
        unsigned filled = 0;
        for (uint32_t x = x0; x < f.width; x += dx) {
            bits = bits << f.bitDepth | f.pixels[std::size_t(y) * f.width + x];
            filled += f.bitDepth;
            if (filled == 8) {
                out.push_back(uint8_t(bits));
                bits = 0;
                filled = 0;
            }
        }
        if (filled > 0)
            out.push_back(uint8_t(bits << (8 - filled)));
    }
}

inline std::vector<uint8_t> buildPng(const PngFields& f) {
    std::vector<uint8_t> out = pngSignature();
    appendChunk(out, "IHDR",
                pngHeaderData(f.width, f.height, f.bitDepth, f.colourType, f.interlaced));
    if (!f.palette.empty()) {
        std::vector<uint8_t> plte;
        for (const auto& entry : f.palette)
            plte.insert(plte.end(), entry.begin(), entry.end());
        appendChunk(out, "PLTE", plte);
    }
    if (f.transparency)
        appendChunk(out, "tRNS", {255, 128});
    std::vector<uint8_t> raw;
    if (!f.interlaced) {
        appendScanLines(f, 0, 0, 1, 1, raw);
    } else {
        static constexpr uint32_t kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8},
                                                   {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2},
                                                   {0, 1, 1, 2}};
        for (const auto& pass : kPasses)
            appendScanLines(f, pass[0], pass[1], pass[2], pass[3], raw);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9);
    packed.resize(packedSize);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", {});
    return out;
}

// An 8-bit RGBA (colour type 6) or RGB (2) picture from RGBA pixels, top row
// first; RGB drops the alpha bytes.
inline std::vector<uint8_t> buildTrueColourPng(uint32_t width, uint32_t height,
                                               const std::vector<uint8_t>& rgba,
                                               bool withAlpha = true) {
    std::vector<uint8_t> out = pngSignature();
    appendChunk(out, "IHDR", pngHeaderData(width, height, 8, withAlpha ? 6 : 2, false));
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        for (uint32_t x = 0; x < width; ++x)
            for (uint32_t c = 0; c < (withAlpha ? 4u : 3u); ++c)
                raw.push_back(rgba[(std::size_t(y) * width + x) * 4 + c]);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9);
    packed.resize(packedSize);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", {});
    return out;
}

// A signature, a header and an end: no palette and no pixels at all.
inline std::vector<uint8_t> pngHeaderOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = pngSignature();
    appendChunk(out, "IHDR", pngHeaderData(width, height, 8, 3, false));
    appendChunk(out, "IEND", {});
    return out;
}

} // namespace brixa::testing
