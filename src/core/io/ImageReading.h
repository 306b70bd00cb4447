#pragma once

// Steps the BMP, PCX and PNG readers share: reading the file, their common
// messages, checked allocation and handing a decoded image to its tileset.

#include "model/IndexedImage.h"
#include "model/Tileset.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// The whole file at `path`; "not found", "empty" and buffer-allocation failures
// leave their message.
bool ReadImageBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& message);

std::string MultipleOfEightMessage(const std::string& path, int32_t width, int32_t height);
std::string PixelAllocationMessage(const std::string& path);

// The refusal of a page (sides positive multiples of 8) with more tiles than a
// cell can name; empty when the page is within the limit. Checked on the
// header, before anything is allocated.
std::string TileLimitRefusal(const std::string& path, int32_t width, int32_t height);

// Resizes to `count` zero bytes; false when memory (or an injected fault) says no.
bool AllocateBytes(std::vector<uint8_t>& bytes, std::size_t count);

// An image of width x height zero pixels (sides already checked positive) and
// a black palette; the pixel-allocation message on failure.
bool AllocateImage(model::IndexedImage& image, int32_t width, int32_t height,
                   const std::string& path, std::string& message);

// Expands the decoded image and makes it the tileset's image. On failure the
// tileset keeps nothing of it.
bool CommitImage(model::Tileset& tileset, model::IndexedImage& decoded, std::string& message,
                 std::vector<uint8_t>& rgba);

// Drops the tileset's image, its collision set and the RGBA buffer.
void DiscardImage(model::Tileset& tileset, std::vector<uint8_t>& rgba);

// After a successful read from a file: the collision set beside it replaces
// whatever set the tileset held.
void ReloadCollisionSet(model::Tileset& tileset);

// Turns a file's bytes into an indexed image; `path` names the file in
// messages. On failure the image is left empty and the message says why.
using ImageDecoder = bool (*)(const uint8_t* bytes, std::size_t length, const std::string& path,
                              model::IndexedImage& image, std::string& message);

// Reads the whole file at tileset.path, decodes it with `decode`, makes the
// result the tileset's image and reloads the collision set beside it. On
// failure tileset.image and `rgba` are left empty.
bool ReadImageFile(model::Tileset& tileset, ImageDecoder decode, std::string& message,
                   std::vector<uint8_t>& rgba);

} // namespace brixa::io
