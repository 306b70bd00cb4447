#include "io/PngReader.h"

#include "io/ImageReading.h"
#include "io/PngContext.h"

#include <array>
#include <climits>
#include <cstring>
#include <optional>

namespace brixa::io {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kSizeFieldsEnd = 24; // signature, IHDR length and type, width, height

// The longest side a page within the tile limit can have: one tile the other way.
constexpr uint32_t kLongestSide = uint32_t(model::kMaxPageTiles) * model::kTileSize;
// What the decoder may unpack and hold of the chunks beside the pixels (text,
// colour profiles, Exif), all of them together: paint programs write
// profiles and metadata of several megabytes, and a page is not refused for
// them; past this a chunk that unpacks without end cannot take all memory.
constexpr std::size_t kMetadataMegabytes = 64;
constexpr std::size_t kMetadataLimit = kMetadataMegabytes << 20;

std::string notPngMessage(const std::string& path) {
    return "The file <" + path + "> is not a valid .png file!";
}

bool endsEarly(int error) {
    return error == SPNG_IO_EOF || error == SPNG_EOF;
}

std::string damagedMessage(const std::string& path, int error) {
    if (endsEarly(error))
        return "The file <" + path + "> is damaged: it ends before its image data does.";
    if (error == SPNG_ECHUNK_LIMITS)
        return "The file <" + path +
               "> carries more text, colour profile or Exif data (tEXt, zTXt, iTXt, iCCP or "
               "eXIf chunks) than a tile page is read with: they unpack to more than " +
               std::to_string(kMetadataMegabytes) +
               " MB.\n\nA tile page needs none of it. Please save the page again without its "
               "metadata and colour profile.";
    return "The file <" + path + "> is damaged: " + spng_strerror(error) + ".";
}

uint32_t bigEndian32(const uint8_t* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}

// The sides as the header gives them, for the refusal of a page past our limits
// (which the library refuses before it hands the header over).
std::string oversizeRefusal(const uint8_t* bytes, std::size_t length, const std::string& path) {
    if (length < kSizeFieldsEnd)
        return notPngMessage(path);
    const auto width = int32_t(bigEndian32(bytes + 16) & 0x7FFFFFFF);
    const auto height = int32_t(bigEndian32(bytes + 20) & 0x7FFFFFFF);
    if (width % model::kTileSize != 0 || height % model::kTileSize != 0)
        return MultipleOfEightMessage(path, width, height);
    return TileLimitRefusal(path, width, height);
}

std::string headerRefusal(int error, const uint8_t* bytes, std::size_t length,
                          const std::string& path) {
    switch (error) {
    case SPNG_EUSER_WIDTH:
    case SPNG_EUSER_HEIGHT:
        return oversizeRefusal(bytes, length, path);
    case SPNG_ESIGNATURE:
    case SPNG_IO_EOF:
    case SPNG_IO_ERROR:
    case SPNG_EOF:
        return notPngMessage(path);
    default:
        return damagedMessage(path, error);
    }
}

const char* colourTypeName(uint8_t colourType) {
    switch (colourType) {
    case SPNG_COLOR_TYPE_GRAYSCALE:
        return "grey-scale";
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
        return "grey-scale with alpha";
    default:
        return "unknown";
    }
}

bool isTrueColour(uint8_t colourType) {
    return colourType == SPNG_COLOR_TYPE_TRUECOLOR || colourType == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
}

// Indexed pictures are read as they are and RGB or RGBA ones made into banks;
// grey-scale pictures are neither.
std::string colourTypeRefusal(const spng_ihdr& header, const std::string& path) {
    if (header.color_type == SPNG_COLOR_TYPE_INDEXED || isTrueColour(header.color_type))
        return "";
    return "File <" + path + "> is a PNG of colour type " + std::to_string(header.color_type) +
           " (" + colourTypeName(header.color_type) +
           "), neither an indexed (palette) nor an RGB or RGBA image.\n\nTile pages need "
           "16-colour palette banks, which Brixa makes from indexed or true-colour pictures. "
           "Please save the page as an indexed (palette) PNG.";
}

// The checks on the header of a tile page in their order; empty when the
// pixels may be decoded.
std::string refusalOf(const spng_ihdr& header, const std::string& path) {
    const auto width = int32_t(header.width);
    const auto height = int32_t(header.height);
    if (width % model::kTileSize != 0 || height % model::kTileSize != 0)
        return MultipleOfEightMessage(path, width, height);
    return TileLimitRefusal(path, width, height);
}

// Rows of 1, 2 or 4 bits per pixel, leftmost pixel in the high bits, each
// row starting on a byte.
void unpackRows(const std::vector<uint8_t>& packed, int bitDepth, model::IndexedImage& image) {
    const std::size_t width = std::size_t(image.width);
    const std::size_t rowBytes = (width * std::size_t(bitDepth) + 7) / 8;
    const unsigned perByte = 8u / unsigned(bitDepth);
    const unsigned mask = (1u << bitDepth) - 1;
    for (std::size_t y = 0; y < std::size_t(image.height); ++y) {
        const uint8_t* source = packed.data() + y * rowBytes;
        uint8_t* target = image.pixels.data() + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned shift = unsigned(bitDepth) * (perByte - 1 - unsigned(x % perByte));
            target[x] = uint8_t((source[x / perByte] >> shift) & mask);
        }
    }
}

// RGB or RGBA as 8-bit RGBA, tRNS applied.
bool decodeTrueColour(spng_ctx* context, const spng_ihdr& header, const std::string& path,
                      TrueColourPage& page, std::string& message) {
    std::size_t decodedSize = 0;
    if (const int error = spng_decoded_image_size(context, SPNG_FMT_RGBA8, &decodedSize)) {
        message = damagedMessage(path, error);
        return false;
    }
    std::vector<uint8_t> rgba;
    if (decodedSize != std::size_t(header.width) * header.height * 4 ||
        !AllocateBytes(rgba, decodedSize)) {
        message = PixelAllocationMessage(path);
        return false;
    }
    if (const int error =
            spng_decode_image(context, rgba.data(), decodedSize, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        message = damagedMessage(path, error);
        return false;
    }
    if (const int error = spng_decode_chunks(context)) {
        message = damagedMessage(path, error);
        return false;
    }
    page.width = int32_t(header.width);
    page.height = int32_t(header.height);
    page.rgba = std::move(rgba);
    return true;
}

bool decodePixels(spng_ctx* context, const spng_ihdr& header, const std::string& path,
                  model::IndexedImage& image, std::string& message) {
    std::size_t decodedSize = 0;
    if (const int error = spng_decoded_image_size(context, SPNG_FMT_PNG, &decodedSize)) {
        message = damagedMessage(path, error);
        return false;
    }
    std::vector<uint8_t> packed;
    const bool direct = header.bit_depth == 8;
    if (!direct && !AllocateBytes(packed, decodedSize)) {
        message = PixelAllocationMessage(path);
        return false;
    }
    uint8_t* out = direct ? image.pixels.data() : packed.data();
    if (direct && decodedSize != image.pixels.size()) {
        message = damagedMessage(path, SPNG_EBUFSIZ);
        return false;
    }
    if (const int error = spng_decode_image(context, out, decodedSize, SPNG_FMT_PNG, 0)) {
        message = damagedMessage(path, error);
        return false;
    }
    // The chunks after the pixels are checked too, but a file cut short
    // once every pixel row is decoded is taken: nothing of the page is missing.
    if (const int error = spng_decode_chunks(context); error && !endsEarly(error)) {
        message = damagedMessage(path, error);
        return false;
    }
    if (!direct)
        unpackRows(packed, header.bit_depth, image);
    return true;
}

// The chunk CRC: CRC-32 of the type and data, as the format defines it.
uint32_t chunkCrc(const uint8_t* typeAndData, std::size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= typeAndData[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void putBigEndian32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (24 - 8 * i));
}

// A sound PLTE chunk of a 1-, 2- or 4-bit page with more entries than the
// depth can index, as paint programs that keep all their colours write it.
struct LongPalette {
    std::size_t chunkStart = 0;
    uint32_t dataLength = 0;
    uint32_t indexable = 0;
};

std::optional<LongPalette> findLongPalette(const uint8_t* bytes, std::size_t length) {
    uint8_t depth = 0;
    uint8_t colourType = 0;
    for (std::size_t at = sizeof kSignature; at + 12 <= length;) {
        const uint32_t size = bigEndian32(bytes + at);
        if (size > length - at - 12)
            return std::nullopt;
        const uint8_t* type = bytes + at + 4;
        const uint8_t* data = type + 4;
        if (std::memcmp(type, "IHDR", 4) == 0 && size >= 13) {
            depth = data[8];
            colourType = data[9];
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            const uint32_t indexable = depth > 0 && depth < 8 ? 1u << depth : 256;
            // A damaged chunk is left for the decoder to refuse.
            if (colourType != SPNG_COLOR_TYPE_INDEXED || size % 3 != 0 ||
                size > unsigned(model::kPaletteBytes) || size / 3 <= indexable ||
                chunkCrc(type, size + 4) != bigEndian32(data + size))
                return std::nullopt;
            return LongPalette{at, size, indexable};
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            return std::nullopt;
        }
        at += 12 + std::size_t(size);
    }
    return std::nullopt;
}

// The file with its PLTE chunk cut to the entries the depth can index, which
// the decoder takes; `palette` gets every entry of the chunk.
bool cutLongPalette(const uint8_t* bytes, std::size_t length, const LongPalette& found,
                    std::vector<uint8_t>& cut, std::array<uint8_t, model::kPaletteBytes>& palette) {
    const std::size_t dataStart = found.chunkStart + 8;
    const std::size_t keptLength = std::size_t(found.indexable) * 3;
    const std::size_t rest = dataStart + found.dataLength + 4;
    if (!AllocateBytes(cut, length - (found.dataLength - keptLength)))
        return false;
    palette.fill(0);
    std::memcpy(palette.data(), bytes + dataStart, found.dataLength);
    std::memcpy(cut.data(), bytes, dataStart + keptLength);
    putBigEndian32(cut.data() + found.chunkStart, uint32_t(keptLength));
    putBigEndian32(cut.data() + dataStart + keptLength,
                   chunkCrc(cut.data() + found.chunkStart + 4, keptLength + 4));
    std::memcpy(cut.data() + dataStart + keptLength + 4, bytes + rest, length - rest);
    return true;
}

// Reads the chunks up to the pixels; 0 or why they cannot be read.
int readPalette(spng_ctx* context, model::IndexedImage& image) {
    spng_plte plte = {};
    if (const int error = spng_get_plte(context, &plte))
        return error == SPNG_ECHUNKAVAIL ? 0 : error;
    for (uint32_t i = 0; i < plte.n_entries && i < 256; ++i) {
        image.palette[i * 3] = plte.entries[i].red;
        image.palette[i * 3 + 1] = plte.entries[i].green;
        image.palette[i * 3 + 2] = plte.entries[i].blue;
    }
    return 0;
}

} // namespace

bool DecodePngPicture(const uint8_t* bytes, std::size_t length, const std::string& path,
                      bool tileSides, PngPicture& picture, std::string& message) {
    picture = PngPicture{};
    if (length < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) {
        message = notPngMessage(path);
        return false;
    }
    std::vector<uint8_t> cut;
    std::optional<std::array<uint8_t, model::kPaletteBytes>> wholePalette;
    if (const std::optional<LongPalette> found = findLongPalette(bytes, length)) {
        wholePalette.emplace();
        if (!cutLongPalette(bytes, length, *found, cut, *wholePalette)) {
            message = PixelAllocationMessage(path);
            return false;
        }
        bytes = cut.data();
        length = cut.size();
    }
    PngContext context(spng_ctx_new(0));
    if (!context) {
        message = PixelAllocationMessage(path);
        return false;
    }
    spng_set_image_limits(context.get(), kLongestSide, kLongestSide);
    spng_set_chunk_limits(context.get(), kMetadataLimit, kMetadataLimit);
    // Every chunk kept costs some of the byte limit, which bounds their number as well.
    spng_set_option(context.get(), SPNG_CHUNK_COUNT_LIMIT, INT_MAX);
    spng_set_crc_action(context.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    if (const int error = spng_set_png_buffer(context.get(), bytes, length)) {
        message = damagedMessage(path, error);
        return false;
    }
    spng_ihdr header = {};
    if (const int error = spng_get_ihdr(context.get(), &header)) {
        message = headerRefusal(error, bytes, length, path);
        return false;
    }
    message = colourTypeRefusal(header, path);
    if (!message.empty())
        return false;
    if (tileSides) {
        message = refusalOf(header, path);
        if (!message.empty())
            return false;
    } else if (uint64_t(header.width) * header.height >
               uint64_t(model::kMaxPageTiles) * model::kTilePixels * 4) {
        // Cut into a page first: the page's limit holds later, but a picture
        // far past it is refused before anything is allocated.
        message = "File <" + path + "> is " + std::to_string(header.width) + " x " +
                  std::to_string(header.height) + " pixels, far larger than a tile page can be.";
        return false;
    }

    if (header.color_type != SPNG_COLOR_TYPE_INDEXED) {
        if (!decodeTrueColour(context.get(), header, path, picture.rgba, message))
            return false;
        picture.trueColour = true;
        message.clear();
        return true;
    }
    model::IndexedImage decoded;
    if (!AllocateImage(decoded, int32_t(header.width), int32_t(header.height), path, message))
        return false;
    // Read before the pixels: a file cut short after them leaves the decoder
    // with nothing more to hand out.
    if (const int error = readPalette(context.get(), decoded)) {
        message = damagedMessage(path, error);
        return false;
    }
    if (!decodePixels(context.get(), header, path, decoded, message))
        return false;
    if (wholePalette)
        decoded.palette = *wholePalette;
    picture.indexed = std::move(decoded);
    message.clear();
    return true;
}

bool IndexTrueColourPage(const TrueColourPage& page, const std::string& path,
                         const std::optional<std::array<uint8_t, 3>>& transparentColour,
                         model::IndexedImage& image, std::string& message) {
    BankPackingOptions options;
    options.transparentColour = transparentColour;
    BankPacking packing = PackColourBanks(page, options);
    if (!packing.packed) {
        message = "File <" + path + "> is a true-colour picture that cannot be made a page of "
                  "16-colour banks: " + packing.message +
                  "\n\nNo colour is changed to make it fit; please reduce the colours of those "
                  "tiles, or save the page as an indexed (palette) PNG.";
        return false;
    }
    image = std::move(packing.image);
    return true;
}

bool DecodePngPage(const uint8_t* bytes, std::size_t length, const std::string& path,
                   const std::optional<std::array<uint8_t, 3>>& transparentColour,
                   model::IndexedImage& image, std::string& message) {
    image.clear();
    PngPicture picture;
    if (!DecodePngPicture(bytes, length, path, true, picture, message))
        return false;
    if (!picture.trueColour) {
        image = std::move(picture.indexed);
        return true;
    }
    return IndexTrueColourPage(picture.rgba, path, transparentColour, image, message);
}

bool DecodePng(const uint8_t* bytes, std::size_t length, const std::string& path,
               model::IndexedImage& image, std::string& message) {
    return DecodePngPage(bytes, length, path, std::nullopt, image, message);
}

bool ReadPngFile(model::Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba) {
    return ReadImageFile(tileset, DecodePng, message, rgba);
}

} // namespace brixa::io
