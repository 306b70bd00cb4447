#pragma once

// Hand-built BMP and PCX files, field by field, so a test can bend exactly
// the field it is about.

#include "base/ByteWriter.h"

#include <cstdint>
#include <vector>

namespace brixa::testing {

struct BmpFields {
    int32_t width = 8;
    int32_t height = 8;
    uint16_t bitCount = 8;
    uint32_t compression = 0;
    uint32_t headerSize = 40;
    uint32_t coloursUsed = 0;
    uint32_t tableEntries = 256; // entries written
    // Colour-table entry i is (red, green, blue) = (i, 2i, 255 - i).
    // Stored rows, bottom row first, as they go into the file.
    std::vector<uint8_t> rows;
    int64_t rowOffset = -1;     // -1: right after the table
    int64_t fileSizeField = -1; // -1: the real length
};

inline std::vector<uint8_t> buildBmp(const BmpFields& fields) {
    const uint32_t offset = fields.rowOffset >= 0
                                ? uint32_t(fields.rowOffset)
                                : 14 + fields.headerSize + fields.tableEntries * 4;
    base::ByteWriter out;
    out.u16(0x4D42);
    out.u32(0); // patched below
    out.u32(0);
    out.u32(offset);
    out.u32(fields.headerSize);
    out.i32(fields.width);
    out.i32(fields.height);
    out.u16(1);
    out.u16(fields.bitCount);
    out.u32(fields.compression);
    out.u32(0);
    out.u32(2835);
    out.u32(2835);
    out.u32(fields.coloursUsed);
    out.u32(0);
    if (fields.headerSize > 40 && fields.headerSize <= 1024)
        out.zeros(fields.headerSize - 40);
    for (uint32_t i = 0; i < fields.tableEntries; ++i) {
        out.u8(uint8_t(255 - i));
        out.u8(uint8_t(2 * i));
        out.u8(uint8_t(i));
        out.u8(0);
    }
    if (out.size() < offset && offset < (1u << 20)) // a far-off offset stays a lie
        out.zeros(offset - out.size());
    out.bytes(fields.rows.data(), fields.rows.size());
    std::vector<uint8_t> bytes = out.buffer();
    const uint32_t size =
        fields.fileSizeField >= 0 ? uint32_t(fields.fileSizeField) : uint32_t(bytes.size());
    for (int i = 0; i < 4 && bytes.size() >= 6; ++i)
        bytes[2 + std::size_t(i)] = uint8_t(size >> (8 * i));
    return bytes;
}

// The first `length` bytes, with the file-size field telling the new length.
inline void cutBmp(std::vector<uint8_t>& bytes, std::size_t length) {
    bytes.resize(length);
    for (std::size_t i = 0; i < 4 && 2 + i < bytes.size(); ++i)
        bytes[2 + i] = uint8_t(length >> (8 * i));
}

struct PcxFields {
    uint8_t manufacturer = 10;
    uint8_t version = 5;
    uint8_t bitsPerPixel = 8;
    uint8_t planes = 1;
    uint16_t xMin = 0, yMin = 0, xMax = 7, yMax = 7;
    int32_t bytesPerLine = -1; // -1: the width
    std::vector<uint8_t> data; // run-length encoded scan lines
    bool paletteMarker = true;
    // Palette entry i is (red, green, blue) = (255 - i, i, i / 2).
};

inline std::vector<uint8_t> buildPcx(const PcxFields& fields) {
    const int width =
        (fields.xMax >= fields.xMin ? fields.xMax - fields.xMin : fields.xMin - fields.xMax) + 1;
    base::ByteWriter out;
    out.u8(fields.manufacturer);
    out.u8(fields.version);
    out.u8(1);
    out.u8(fields.bitsPerPixel);
    out.u16(fields.xMin);
    out.u16(fields.yMin);
    out.u16(fields.xMax);
    out.u16(fields.yMax);
    out.u16(72);
    out.u16(72);
    out.zeros(48); // 16-colour palette
    out.u8(0);
    out.u8(fields.planes);
    out.u16(uint16_t(fields.bytesPerLine >= 0 ? fields.bytesPerLine : width));
    out.u16(1);
    out.zeros(128 - out.size());
    out.bytes(fields.data.data(), fields.data.size());
    out.u8(fields.paletteMarker ? 0x0C : 0x00);
    for (int i = 0; i < 256; ++i) {
        out.u8(uint8_t(255 - i));
        out.u8(uint8_t(i));
        out.u8(uint8_t(i / 2));
    }
    return out.buffer();
}

// Literal bytes (all below 0xC0) for the given pixels.
inline std::vector<uint8_t> pcxLiterals(const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> data;
    for (uint8_t p : pixels) {
        if (p >= 0xC0)
            data.push_back(0xC1);
        data.push_back(p);
    }
    return data;
}

} // namespace brixa::testing
