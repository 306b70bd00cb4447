/*
 * Holds the steps of reading an image file that do not depend on its format. ReadImageFile runs
 * them in order: read the bytes, let the given decoder fill a separate image, expand that to RGBA,
 * move it into the tileset, then reload the collision set. A failure before that last step
 * discards the tileset's image, collision set and RGBA bytes, so an earlier page does not survive
 * a failed load.
 */
#include "io/ImageReading.h"

#include "base/Allocation.h"
#include "io/CollisionSetFile.h"
#include "io/FileBytes.h"
#include "io/ImageFile.h"

#include <filesystem>
#include <new>
#include <stdexcept>

namespace brixa::io {

bool AllocateBytes(std::vector<uint8_t>& bytes, std::size_t count) {
    bytes.clear();
    if (base::AllocationFaults::consume())
        return false;
    try {
        // Throws std::length_error for a count beyond the vector's limit and std::bad_alloc when
        // memory runs out; the handler takes both.
        bytes.resize(count);
    } catch (const std::exception&) {
        bytes = {};
        return false;
    }
    return true;
}

bool AllocateImage(model::IndexedImage& image, int32_t width, int32_t height,
                   const std::string& path, std::string& message) {
    image.clear();
    // Both sides must be non-negative by now: a negative one would turn into a huge size_t.
    if (!AllocateBytes(image.pixels, std::size_t(width) * std::size_t(height))) {
        message = PixelAllocationMessage(path);
        return false;
    }
    image.width = width;
    image.height = height;
    return true;
}

bool ReadImageBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& message) {
    bytes.clear();
    if (base::AllocationFaults::consume()) {
        message = "Memory allocation faile while trying to load the file <" + path + ">!";
        return false;
    }
    // A folder or device would report an absurd length; only plain files are images.
    std::error_code error;
    // With the error code, a missing path gives false instead of an exception, so it ends in the
    // same "not found" message as a folder.
    bool read = std::filesystem::is_regular_file(path, error);
    try {
        // ReadWholeFile sizes its buffer without catching anything, so a file too large for memory
        // throws to here.
        read = read && ReadWholeFile(path, bytes);
    } catch (const std::exception&) {
        bytes = {};
        message = "Memory allocation faile while trying to load the file <" + path + ">!";
        return false;
    }
    if (!read) {
        message = "File <" + path + "> not found!";
        return false;
    }
    if (bytes.empty()) {
        message = "File <" + path + "> is empty!";
        return false;
    }
    return true;
}

std::string MultipleOfEightMessage(const std::string& path, int32_t width, int32_t height) {
    return "All tilesets must have sides in multiples of 8, such as 64x48 or 128x128.  File <" +
           path + "> has dimensions of " + std::to_string(width) + "x" + std::to_string(height) +
           ".\n";
}

std::string TileLimitRefusal(const std::string& path, int32_t width, int32_t height) {
    // Counted in 64 bits, where the product of two positive int32_t sides cannot overflow:
    // 2048x1024 in 8-pixel tiles is 256 x 128 = 32768. An empty result means the page fits.
    const uint64_t tiles =
        (uint64_t(width) / model::kTileSize) * (uint64_t(height) / model::kTileSize);
    if (tiles <= uint64_t(model::kMaxPageTiles))
        return {};
    return "File <" + path + "> is " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels, which makes " + std::to_string(tiles) +
           " tiles.\n\nA tileset can hold at most " + std::to_string(model::kMaxPageTiles) +
           " tiles (for example 2048x1024 pixels); map cells cannot name any tile beyond that.";
}

std::string PixelAllocationMessage(const std::string& path) {
    return "Memory allocation failed trying to load <" + path + ">!";
}

void DiscardImage(model::Tileset& tileset, std::vector<uint8_t>& rgba) {
    tileset.image.clear();
    tileset.collisionSet.clear();
    tileset.hasCollisionSet = false;
    rgba = {};
}

bool CommitImage(model::Tileset& tileset, model::IndexedImage& decoded, std::string& message,
                 std::vector<uint8_t>& rgba) {
    if (!ExpandToRgba(decoded, tileset.path, rgba, message)) {
        decoded.clear();
        DiscardImage(tileset, rgba);
        return false;
    }
    // Moved only once the RGBA bytes exist, so the tileset does not get an image without them. The
    // clear() follows because a moved-from image need not be empty.
    tileset.image = std::move(decoded);
    decoded.clear();
    return true;
}

// Clears the old set first, so a page that has none does not keep the previous page's.
void ReloadCollisionSet(model::Tileset& tileset) {
    tileset.collisionSet.clear();
    tileset.hasCollisionSet = false;
    LoadCollisionSet(tileset);
}

bool ReadImageFile(model::Tileset& tileset, ImageDecoder decode, std::string& message,
                   std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> bytes;
    model::IndexedImage decoded;
    // The first step to fail stops the chain, so its message is the one the caller sees; on
    // success the text is the one ExpandToRgba sets.
    if (!ReadImageBytes(tileset.path, bytes, message) ||
        !decode(bytes.data(), bytes.size(), tileset.path, decoded, message) ||
        !CommitImage(tileset, decoded, message, rgba)) {
        DiscardImage(tileset, rgba);
        return false;
    }
    ReloadCollisionSet(tileset);
    return true;
}

} // namespace brixa::io
