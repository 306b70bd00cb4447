/*
 * Decodes uncompressed 4- and 8-bit bitmaps from memory into an indexed image with its rows turned
 * top to bottom. DecodeBmp reads the header, lets refusalOf check it and work out the layout, and
 * only then copies palette and rows. Those two copying steps do no bounds checks of their own and
 * rely on refusalOf having returned an empty text. ReadBmp and ReadBmpFile wrap the decoder for a
 * tileset, from a buffer or from the file at its path.
 */
#include "io/BmpReader.h"

#include "base/ByteReader.h"
#include "io/ImageReading.h"

#include <algorithm>
#include <cstring>

namespace brixa::io {

namespace {

constexpr uint16_t kSignature = 0x4D42; // "BM"
constexpr uint64_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// The fields of the 14-byte file header and the 40-byte information header
// that the reader uses.
struct BmpHeader {
    uint32_t rowOffset = 0;
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
};

// Expects the reader at byte 6, after the signature and file size that DecodeBmp has taken; the
// skip leads to the row offset at byte 10. The fields must be read in file order, and the chain
// stops at the first failed read. The ignored fields are still read, so a file that ends before
// byte 54 fails here.
bool readHeader(base::ByteReader& in, BmpHeader& header) {
    uint16_t planes = 0;
    uint32_t ignored = 0;
    return in.skip(4) && in.u32(header.rowOffset) && in.u32(header.headerSize) &&
           in.i32(header.width) && in.i32(header.height) && in.u16(planes) &&
           in.u16(header.bitCount) && in.u32(header.compression) && in.u32(ignored) &&
           in.u32(ignored) && in.u32(ignored) && in.u32(header.coloursUsed) && in.u32(ignored);
}

// Where the colour table and the pixel rows lie, in 64 bits so that no
// field value can wrap the sums.
struct BmpLayout {
    uint64_t tableOffset = 0;
    uint32_t tableEntries = 0;
    uint64_t tableEnd = 0;
    uint64_t rowBytes = 0;
    uint64_t pixelEnd = 0;
};

// Only for a 4- or 8-bit header with positive sides.
BmpLayout layoutOf(const BmpHeader& header) {
    BmpLayout layout;
    // The shift is defined only for small bit counts, which is why refusalOf checks the depth
    // before it asks for the layout.
    const uint32_t maxEntries = 1u << header.bitCount;
    layout.tableOffset = kFileHeaderSize + header.headerSize;
    // "Colours used" of 0, or more than the depth allows, means a full table.
    layout.tableEntries = header.coloursUsed >= 1 && header.coloursUsed <= maxEntries
                              ? header.coloursUsed
                              : maxEntries;
    // Entries the row offset leaves no room for would be pixel bytes: they stay black.
    if (header.rowOffset >= layout.tableOffset)
        layout.tableEntries = uint32_t(
            std::min<uint64_t>(layout.tableEntries, (header.rowOffset - layout.tableOffset) / 4));
    // With a 40-byte header the table starts at 14 + 40 = 54. For an 8-bit file with 0 colours
    // used and rows at 118, the 256 entries drop to (118 - 54) / 4 = 16, and the table ends at 54
    // + 64 = 118.
    layout.tableEnd = layout.tableOffset + uint64_t(layout.tableEntries) * 4;
    // Bitmap rows are padded to 4 bytes, but a width that is a multiple of 8 needs no padding at
    // either depth: width 24 takes 12 bytes at 4 bits and 24 bytes at 8 bits.
    layout.rowBytes = header.bitCount == 4 ? uint64_t(header.width) / 2 : uint64_t(header.width);
    // Both sides are below 2^31, so the product stays below 2^62 and the sum cannot wrap.
    layout.pixelEnd = uint64_t(header.rowOffset) + layout.rowBytes * uint64_t(header.height);
    return layout;
}

std::string notBitmapMessage(const std::string& path) {
    return "The file <" + path + "> is not a valid bitmap file!";
}

std::string compressionName(uint32_t compression) {
    switch (compression) {
    case 1:
        return "8-bit run-length encoding";
    case 2:
        return "4-bit run-length encoding";
    case 3:
        return "bit fields";
    case 4:
        return "JPEG";
    case 5:
        return "PNG";
    case 6:
        return "alpha bit fields";
    default:
        return "compression type " + std::to_string(compression);
    }
}

// The checks in their order; an empty result means the file can be decoded
// with `layout`.
std::string refusalOf(const BmpHeader& header, std::size_t length, const std::string& path,
                      BmpLayout& layout) {
    // Compression comes first, so a run-length encoded file is named as such whatever its depth.
    if (header.compression != 0)
        return "File <" + path + "> is a compressed " + std::to_string(header.bitCount) +
               "-bit bitmap (" + compressionName(header.compression) +
               ").\n\nOnly uncompressed bitmaps are currently supported.";
    if (header.bitCount != 4 && header.bitCount != 8)
        return "File <" + path + "> is in " + std::to_string(header.bitCount) +
               "-bit format.\n\nOnly 4- and 8-bit .bmp files are supported.";
    if (header.width % 8 != 0 || header.height % 8 != 0)
        return MultipleOfEightMessage(path, header.width, header.height);
    // Zero and negative multiples of 8, such as a height of -8 for a file stored top row first,
    // pass the remainder test above and are caught here. Later steps convert the sides to unsigned
    // types, where a negative one would become huge.
    if (header.width <= 0 || header.height <= 0)
        return "File <" + path + "> has dimensions of " + std::to_string(header.width) + "x" +
               std::to_string(header.height) +
               ".\n\nOnly bitmaps with a positive width and height, stored bottom row first, "
               "are supported.";
    if (std::string refusal = TileLimitRefusal(path, header.width, header.height); !refusal.empty())
        return refusal;
    // The fields were read at their places in the 40-byte header, so a shorter header would have
    // given them other bytes.
    if (header.headerSize < kInfoHeaderSize)
        return "File <" + path + "> has a bitmap header of " + std::to_string(header.headerSize) +
               " bytes.\n\nOnly bitmaps with a header of 40 bytes or more are supported.";
    // From here on the depth is 4 or 8 and the sides are positive, as layoutOf requires.
    layout = layoutOf(header);
    if (layout.tableEnd > length)
        return "The file <" + path +
               "> is damaged: its colour table runs past the end of the file.";
    // layoutOf trims the table to the row offset only when the rows start at or after the table,
    // so this case reaches the check with an untrimmed table.
    if (header.rowOffset < layout.tableOffset)
        return "The file <" + path + "> is damaged: its pixel rows start inside its header.";
    if (layout.pixelEnd > length)
        return "The file <" + path + "> is damaged: its pixel rows run past the end of the file.";
    return {};
}

// File entries hold blue, green, red and an unused byte; the image palette holds red, green, blue.
// The caller must ensure that `entries` times 4 bytes are present. Colours past `entries` are not
// written.
void readPalette(const uint8_t* table, uint32_t entries, model::IndexedImage& image) {
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* entry = table + std::size_t(i) * 4;
        image.palette[i * 3] = entry[2];
        image.palette[i * 3 + 1] = entry[1];
        image.palette[i * 3 + 2] = entry[0];
    }
}

// Stored rows run bottom to top; output row 0 is the last stored row.
void readRows(const uint8_t* rows, const BmpHeader& header, std::size_t rowBytes,
              model::IndexedImage& image) {
    const std::size_t width = std::size_t(header.width);
    const std::size_t height = std::size_t(header.height);
    for (std::size_t y = 0; y < height; ++y) {
        // With a height of 16, output row 0 comes from stored row 15 and output row 15 from stored
        // row 0.
        const uint8_t* source = rows + (height - 1 - y) * rowBytes;
        uint8_t* target = image.pixels.data() + y * width;
        if (header.bitCount == 8) {
            std::memcpy(target, source, width);
            continue;
        }
        // Each byte holds two pixels, the left one in the high half: 0x3A becomes 3 and then 10.
        // The width is even, so this fills the target row exactly.
        for (std::size_t x = 0; x < rowBytes; ++x) {
            target[2 * x] = uint8_t(source[x] >> 4);
            target[2 * x + 1] = uint8_t(source[x] & 0x0F);
        }
    }
}

} // namespace

bool DecodeBmp(const uint8_t* bytes, std::size_t length, const std::string& path,
               model::IndexedImage& image, std::string& message) {
    image.clear();
    base::ByteReader in(bytes, length);
    uint16_t signature = 0;
    uint32_t fileSize = 0;
    BmpHeader header;
    // The stored size must equal the buffer length exactly, so a truncated file and one with extra
    // bytes at the end are both refused as no valid bitmap.
    if (!in.u16(signature) || !in.u32(fileSize) || fileSize != length || signature != kSignature ||
        !readHeader(in, header)) {
        message = notBitmapMessage(path);
        return false;
    }
    BmpLayout layout;
    message = refusalOf(header, length, path, layout);
    if (!message.empty())
        return false;

    // Decoding goes into a local image that is moved out at the end, so `image` stays empty on
    // every failing path after the clear above.
    model::IndexedImage decoded;
    if (!AllocateImage(decoded, header.width, header.height, path, message))
        return false;
    readPalette(bytes + layout.tableOffset, layout.tableEntries, decoded);
    readRows(bytes + header.rowOffset, header, std::size_t(layout.rowBytes), decoded);
    image = std::move(decoded);
    return true;
}

bool ReadBmp(model::Tileset& tileset, const uint8_t* bytes, std::size_t length,
             std::string& message, std::vector<uint8_t>& rgba) {
    model::IndexedImage decoded;
    // DecodeBmp clears only the local image, so a failure must also discard what the tileset and
    // `rgba` held.
    if (!DecodeBmp(bytes, length, tileset.path, decoded, message)) {
        DiscardImage(tileset, rgba);
        return false;
    }
    return CommitImage(tileset, decoded, message, rgba);
}

// Hands DecodeBmp to the shared file reader as the decoding step.
bool ReadBmpFile(model::Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba) {
    return ReadImageFile(tileset, DecodeBmp, message, rgba);
}

} // namespace brixa::io
