/*
 * Converts one tileset record of a map file to and from a Tileset in memory. ReadTilesetRecord
 * fills a fresh object through readRecord, which takes the flags and id, two strings, the sizes,
 * an optional collision set and then the pixels in one of two formats; the caller gets the object
 * only if every step succeeds. WriteTilesetRecord emits the same field order with raw pixels, and
 * TilesetRecordSize adds up the same fields without writing. The three must change together, since
 * the record carries no total length from which a reader could find the next one.
 */
#include "io/MapTilesetRecord.h"

#include "base/Allocation.h"

#include <algorithm>
#include <cstring>

namespace brixa::io {

namespace {

using model::Tileset;

// isCollisionTileset, hasCollisionSet, id, four floats, the path length.
constexpr std::size_t kFixedPartSize = 1 + 1 + 4 + 16 + 4;

std::string recordLabel(int number) {
    return "tileset record " + std::to_string(number);
}

BlockReadResult damaged(std::string& message, std::string text) {
    message = std::move(text);
    return BlockReadResult::Damaged;
}

BlockReadResult outOfMemory(std::string& message) {
    message = kTilesetsAllocationFailedText;
    return BlockReadResult::OutOfMemory;
}

// A length-prefixed, zero-terminated string of at most 256 bytes.
BlockReadResult readString(base::ByteReader& reader, int number, const char* what, std::string& out,
                           std::string& message) {
    int32_t length = 0;
    if (!reader.i32(length))
        return damaged(message, "the file ends inside " + recordLabel(number));
    if (length < 0 || length > kMaxRecordStringLength)
        return damaged(message, recordLabel(number) + " gives its " + what + " a length of " +
                                    std::to_string(length) + " (at most " +
                                    std::to_string(kMaxRecordStringLength) + " is allowed)");
    if (!reader.has(std::size_t(length)))
        return damaged(message, "the file ends inside the " + std::string(what) + " of " +
                                    recordLabel(number));
    const char* text = reinterpret_cast<const char*>(reader.current());
    // Text ends at the first zero byte or, if there is none, after `length` bytes. The whole field
    // is skipped either way: a length of 10 holding "abc" and zeros gives "abc" and moves on by
    // 10.
    out.assign(text, strnlen(text, std::size_t(length)));
    reader.skip(std::size_t(length));
    return BlockReadResult::Read;
}

// 16 passes; 0, -8 and 12 do not. Later steps rely on this: the casts to std::size_t need positive
// sides, and whole tiles need multiples of the tile size.
bool validImageSide(int32_t side) {
    return side > 0 && side % model::kTileSize == 0;
}

// Format 2: the indices top row first, then 256 x red, green, blue.
BlockReadResult readRawPixels(base::ByteReader& reader, int number, Tileset& tileset,
                              std::string& message) {
    model::IndexedImage& image = tileset.image;
    const std::size_t pixelCount = std::size_t(image.width) * std::size_t(image.height);
    if (!reader.has(pixelCount + model::kPaletteBytes))
        return damaged(message, "the file ends inside the pixels of " + recordLabel(number));
    if (!base::resizeChecked(image.pixels, pixelCount))
        return outOfMemory(message);
    reader.bytes(image.pixels.data(), pixelCount);
    reader.bytes(image.palette.data(), model::kPaletteBytes);
    return BlockReadResult::Read;
}

// Format 1: a length, then a whole 8-bit BMP whose rows (bottom row first)
// start at byte 1078 and whose colour table (blue, green, red, unused) at 54.
BlockReadResult readEmbeddedBmp(base::ByteReader& reader, int number, Tileset& tileset,
                                std::string& message) {
    int32_t length = 0;
    if (!reader.i32(length))
        return damaged(message, "the file ends inside " + recordLabel(number));
    if (length < 0 || !reader.has(std::size_t(length)))
        return damaged(message, recordLabel(number) + " holds a bitmap of " +
                                    std::to_string(length) + " bytes, but only " +
                                    std::to_string(reader.remaining()) +
                                    " bytes of the file are left");
    model::IndexedImage& image = tileset.image;
    const std::size_t width = std::size_t(image.width);
    const std::size_t height = std::size_t(image.height);
    // The size comes from the record, not from the bitmap's own header, which is not looked at.
    // Passing this check also covers the colour table, as its 256 entries of 4 bytes from byte 54
    // end at 1078, where the pixels start.
    if (std::size_t(length) < kBmpPixelOffset + width * height)
        return damaged(message, "the bitmap of " + recordLabel(number) + " is " +
                                    std::to_string(length) + " bytes, too short for " +
                                    std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels");
    if (!base::resizeChecked(image.pixels, width * height))
        return outOfMemory(message);

    const uint8_t* block = reader.current();
    // Turns the rows over: in an image 16 high, row 0 comes from stored row 15. BMP rows are
    // padded to multiples of 4 bytes, but the width is a multiple of 8 here, so stored rows lie
    // exactly `width` bytes apart.
    for (std::size_t y = 0; y < height; ++y)
        std::memcpy(image.pixels.data() + y * width,
                    block + kBmpPixelOffset + (height - 1 - y) * width, width);
    for (std::size_t entry = 0; entry < 256; ++entry) {
        const uint8_t* bgr = block + kBmpColourTableOffset + entry * 4;
        image.palette[entry * 3] = bgr[2];
        image.palette[entry * 3 + 1] = bgr[1];
        image.palette[entry * 3 + 2] = bgr[0];
    }
    reader.skip(std::size_t(length));
    return BlockReadResult::Read;
}

BlockReadResult readRecord(base::ByteReader& reader, PixelFormat format, int number,
                           Tileset& tileset, std::string& message) {
    // Guarantees the 26 bytes up to and including the path length, which is why the reads and the
    // skip below ignore failure. readString then reads that length itself.
    if (!reader.has(kFixedPartSize))
        return damaged(message, "the file ends inside " + recordLabel(number));
    uint8_t isCollision = 0;
    uint8_t hasCollisionSet = 0;
    reader.u8(isCollision);
    reader.u8(hasCollisionSet);
    reader.i32(tileset.id);
    // The stored texture steps and tile counts are recomputed below.
    reader.skip(16);
    tileset.isCollisionTileset = isCollision != 0;

    if (auto result = readString(reader, number, "path", tileset.path, message);
        result != BlockReadResult::Read)
        return result;
    if (auto result = readString(reader, number, "name", tileset.name, message);
        result != BlockReadResult::Read)
        return result;

    model::IndexedImage& image = tileset.image;
    if (!reader.i32(tileset.labelWidth) || !reader.i32(tileset.labelHeight) ||
        !reader.i32(image.width) || !reader.i32(image.height))
        return damaged(message, "the file ends inside " + recordLabel(number));
    if (!validImageSide(image.width) || !validImageSide(image.height))
        return damaged(message, recordLabel(number) + " has an image of " +
                                    std::to_string(image.width) + " x " +
                                    std::to_string(image.height) +
                                    " pixels; both sides must be positive multiples of 8");

    // The set sits between the sizes and the pixels and holds one byte per tile, so its length
    // follows from the image size, which must have been checked by now.
    if (hasCollisionSet) {
        const std::size_t tileCount =
            std::size_t(image.width) * std::size_t(image.height) / model::kTilePixels;
        if (!reader.has(tileCount))
            return damaged(message,
                           "the file ends inside the collision set of " + recordLabel(number));
        if (!base::resizeChecked(tileset.collisionSet, tileCount))
            return outOfMemory(message);
        reader.bytes(tileset.collisionSet.data(), tileCount);
        tileset.hasCollisionSet = true;
    }

    const BlockReadResult pixels = format == PixelFormat::Raw
                                       ? readRawPixels(reader, number, tileset, message)
                                       : readEmbeddedBmp(reader, number, tileset, message);
    if (pixels == BlockReadResult::Read)
        model::ComputeTileMetrics(tileset);
    return pixels;
}

// Record strings hold at most 255 characters and their terminator.
std::string recordString(const std::string& text) {
    // Cuts at the first zero character as well, because readString would stop there on the way
    // back. A text of 300 characters without one is stored as its first 255.
    const std::size_t length =
        std::min(strnlen(text.c_str(), text.size()), std::size_t(kMaxRecordStringLength - 1));
    return text.substr(0, length);
}

void writeString(base::ByteWriter& writer, const std::string& text) {
    const std::string stored = recordString(text);
    // The stored length includes the terminator: "abc" is written as 4, three characters and a
    // zero, 8 bytes in all, and an empty text as 1 and a zero.
    writer.i32(int32_t(stored.size() + 1));
    writer.bytes(stored.data(), stored.size());
    writer.u8(0);
}

// Exactly `count` bytes from the vector, zero-padded if it holds fewer.
void writeExactly(base::ByteWriter& writer, const std::vector<uint8_t>& bytes, std::size_t count) {
    // Surplus bytes are dropped just as missing ones are padded, so the block has the size the
    // caller worked out even if the vector does not match it.
    const std::size_t available = std::min(bytes.size(), count);
    writer.bytes(bytes.data(), available);
    writer.zeros(count - available);
}

std::size_t pixelCount(const Tileset& tileset) {
    const int32_t width = std::max<int32_t>(tileset.image.width, 0);
    const int32_t height = std::max<int32_t>(tileset.image.height, 0);
    return std::size_t(width) * std::size_t(height);
}

} // namespace

BlockReadResult ReadTilesetRecord(base::ByteReader& reader, PixelFormat format, int number,
                                  std::unique_ptr<Tileset>& out, std::string& message) {
    // Cleared first, so that a failure leaves the caller with null and not an earlier tileset. The
    // half-filled object dies with this function, but the reader is not moved back to the start of
    // the record.
    out.reset();
    std::unique_ptr<Tileset> tileset = base::allocateObject<Tileset>();
    if (!tileset)
        return outOfMemory(message);
    const BlockReadResult result = readRecord(reader, format, number, *tileset, message);
    if (result == BlockReadResult::Read)
        out = std::move(tileset);
    return result;
}

std::size_t TilesetRecordSize(const Tileset& tileset) {
    const std::size_t pixels = pixelCount(tileset);
    // With path "a", name "b", an 8 x 8 image and no collision set: 26 + 2 + 4 + 2 + 16 + 64 + 768
    // = 882 bytes. The strings go through recordString as in writeString, so shortened ones are
    // counted as stored.
    return kFixedPartSize + recordString(tileset.path).size() + 1 + 4 +
           recordString(tileset.name).size() + 1 + 16 +
           (tileset.hasCollisionSet ? pixels / model::kTilePixels : 0) + pixels +
           model::kPaletteBytes;
}

void WriteTilesetRecord(base::ByteWriter& writer, const Tileset& tileset) {
    const std::size_t pixels = pixelCount(tileset);
    writer.u8(tileset.isCollisionTileset ? 1 : 0);
    writer.u8(tileset.hasCollisionSet ? 1 : 0);
    writer.i32(tileset.id);
    // These four floats keep the layout, but readRecord skips them and has them computed from the
    // image size again.
    writer.f32(tileset.uStep);
    writer.f32(tileset.vStep);
    writer.f32(tileset.tilesAcross);
    writer.f32(tileset.tilesDown);
    writeString(writer, tileset.path);
    writeString(writer, tileset.name);
    writer.i32(tileset.labelWidth);
    writer.i32(tileset.labelHeight);
    writer.i32(tileset.image.width);
    writer.i32(tileset.image.height);
    if (tileset.hasCollisionSet)
        writeExactly(writer, tileset.collisionSet, pixels / model::kTilePixels);
    writeExactly(writer, tileset.image.pixels, pixels);
    writer.bytes(tileset.image.palette.data(), model::kPaletteBytes);
}

} // namespace brixa::io
