#include "io/PcxReader.h"

#include "base/ByteReader.h"
#include "io/ImageReading.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace brixa::io {

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kPaletteSize = 768;
constexpr uint8_t kPaletteMarker = 0x0C;
constexpr std::size_t kPaletteBlock = kPaletteSize + 1; // marker + palette
constexpr uint8_t kRunFlag = 0xC0;
constexpr uint64_t kLongestRun = 63;

struct PcxHeader {
    uint8_t manufacturer = 0;
    uint8_t version = 0;
    uint8_t bitsPerPixel = 0;
    uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    uint8_t planes = 0;
    uint16_t bytesPerLine = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Header bytes the file does not have count as 0.
PcxHeader readHeader(const uint8_t* bytes, std::size_t length) {
    uint8_t raw[kHeaderSize] = {};
    if (length > 0)
        std::memcpy(raw, bytes, std::min(length, kHeaderSize));
    base::ByteReader in(raw, kHeaderSize);
    PcxHeader header;
    uint8_t encoding = 0;
    in.u8(header.manufacturer);
    in.u8(header.version);
    in.u8(encoding);
    in.u8(header.bitsPerPixel);
    in.u16(header.xMin);
    in.u16(header.yMin);
    in.u16(header.xMax);
    in.u16(header.yMax);
    in.seek(65);
    in.u8(header.planes);
    in.u16(header.bytesPerLine);
    header.width = std::abs(int32_t(header.xMax) - int32_t(header.xMin)) + 1;
    header.height = std::abs(int32_t(header.yMax) - int32_t(header.yMin)) + 1;
    return header;
}

std::string notPcxMessage(const std::string& path) {
    return "The file <" + path + "> is not a valid .pcx file!";
}

std::string truncatedMessage(const std::string& path, const PcxHeader& header) {
    return "The file <" + path + "> is damaged: its image data ends before all " +
           std::to_string(header.width) + "x" + std::to_string(header.height) +
           " pixels are decoded.";
}

// The most scan-line bytes `dataBytes` of run-length data can yield: every
// pair of bytes a run of 63.
uint64_t capacityOf(std::size_t dataBytes) {
    return uint64_t(dataBytes / 2) * kLongestRun + dataBytes % 2;
}

// The checks in their order; an empty result means the file can be decoded.
std::string refusalOf(const PcxHeader& header, std::size_t length,
                      const std::string& path) {
    if (header.manufacturer != 10 || header.version != 5)
        return notPcxMessage(path);
    if (header.bitsPerPixel != 8 || header.planes != 1)
        return "File <" + path + "> has " + std::to_string(header.planes) + " colour plane(s) of " +
               std::to_string(header.bitsPerPixel) +
               " bit(s).\n\nOnly 8-bit .pcx files with one colour plane are supported.";
    if (header.width % 8 != 0 || header.height % 8 != 0)
        return MultipleOfEightMessage(path, header.width, header.height);
    if (header.bytesPerLine < header.width)
        return notPcxMessage(path);
    if (std::string refusal = TileLimitRefusal(path, header.width, header.height); !refusal.empty())
        return refusal;
    if (length < kHeaderSize + kPaletteBlock)
        return "The file <" + path +
               "> is damaged: it is too short to hold its image data and palette.";
    const uint64_t lineBytes = uint64_t(header.bytesPerLine) * uint64_t(header.height);
    if (lineBytes > capacityOf(length - kHeaderSize - kPaletteBlock))
        return truncatedMessage(path, header);
    return {};
}

// Expands runs into `out` until `count` bytes are made; runs go on across
// the ends of rows. Returns the number of bytes made; `used` is the number of
// data bytes they took.
std::size_t decodeRuns(const uint8_t* data, std::size_t dataBytes, uint8_t* out,
                       std::size_t count, std::size_t& used) {
    const uint8_t* start = data;
    const uint8_t* end = data + dataBytes;
    std::size_t made = 0;
    while (made < count && data < end) {
        const uint8_t code = *data++;
        if (code < kRunFlag) {
            out[made++] = code;
            continue;
        }
        if (data == end)
            break;
        const std::size_t run = std::min<std::size_t>(code - kRunFlag, count - made);
        std::memset(out + made, *data++, run);
        made += run;
    }
    used = std::size_t(data - start);
    return made;
}

// The palette block follows the run-length data of the last row; some
// writers add bytes after it, others pad the data, so the marker is looked
// for right after the data first and at the end of the file second.
// `dataEnd` is the offset where the decoded rows ended.
std::optional<std::size_t> paletteOffset(const uint8_t* bytes, std::size_t length,
                                         std::size_t dataEnd) {
    if (dataEnd + kPaletteBlock <= length && bytes[dataEnd] == kPaletteMarker)
        return dataEnd + 1;
    if (length - kPaletteBlock >= dataEnd && bytes[length - kPaletteBlock] == kPaletteMarker)
        return length - kPaletteSize;
    return std::nullopt;
}

// Scan lines longer than the width carry padding; only the first `width`
// bytes of each are pixels. `used` is the number of data bytes the rows took.
bool decodePixels(const PcxHeader& header, const uint8_t* data, std::size_t dataBytes,
                  const std::string& path, model::IndexedImage& image, std::size_t& used,
                  std::string& message) {
    const std::size_t width = std::size_t(header.width);
    const std::size_t height = std::size_t(header.height);
    const std::size_t lineBytes = header.bytesPerLine;
    if (lineBytes == width) {
        if (decodeRuns(data, dataBytes, image.pixels.data(), width * height, used) ==
            width * height)
            return true;
        message = truncatedMessage(path, header);
        return false;
    }
    std::vector<uint8_t> lines;
    if (!AllocateBytes(lines, lineBytes * height)) {
        message = PixelAllocationMessage(path);
        return false;
    }
    if (decodeRuns(data, dataBytes, lines.data(), lines.size(), used) != lines.size()) {
        message = truncatedMessage(path, header);
        return false;
    }
    for (std::size_t y = 0; y < height; ++y)
        std::memcpy(image.pixels.data() + y * width, lines.data() + y * lineBytes, width);
    return true;
}

} // namespace

bool DecodePcx(const uint8_t* bytes, std::size_t length, const std::string& path,
               model::IndexedImage& image, std::string& message) {
    image.clear();
    const PcxHeader header = readHeader(bytes, length);
    message = refusalOf(header, length, path);
    if (!message.empty())
        return false;

    model::IndexedImage decoded;
    if (!AllocateImage(decoded, header.width, header.height, path, message))
        return false;
    // The rows may not reach into the palette block that ends the file.
    std::size_t used = 0;
    if (!decodePixels(header, bytes + kHeaderSize, length - kHeaderSize - kPaletteBlock, path,
                      decoded, used, message)) {
        if (bytes[length - kPaletteBlock] != kPaletteMarker)
            message = notPcxMessage(path);
        return false;
    }
    const std::optional<std::size_t> palette = paletteOffset(bytes, length, kHeaderSize + used);
    if (!palette) {
        message = notPcxMessage(path);
        return false;
    }
    std::memcpy(decoded.palette.data(), bytes + *palette, kPaletteSize);
    image = std::move(decoded);
    return true;
}

bool ReadPcxFile(model::Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba) {
    return ReadImageFile(tileset, DecodePcx, message, rgba);
}

} // namespace brixa::io
