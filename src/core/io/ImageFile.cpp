/*
 * Loads a tile page with the reader its extension names, and writes an image as PNG or BMP by a
 * similar test. ExpandToRgba turns palette indices into four-byte pixels and is the step the
 * shared file reading uses before it hands an image to the tileset. A load ends either with the
 * tile metrics computed or with the image and its RGBA bytes discarded.
 */
#include "io/ImageFile.h"

#include "io/ImageReading.h"

#include <array>
#include <cstring>

namespace brixa::io {

std::optional<std::string> FileExtension(const std::string& path) {
    // Only the file name counts: folders such as "~/.local" or "maps.v2" carry dots too.
    const auto separator = path.find_last_of("/\\");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const auto dot = path.rfind('.');
    // In "maps.v2/tiles" the last dot is at 4 and the name starts at 8, so there is no extension.
    if (dot == std::string::npos || dot < nameStart)
        return std::nullopt;
    return path.substr(dot + 1);
}

bool LoadImageFile(model::Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba) {
    const std::optional<std::string> extension = FileExtension(tileset.path);
    bool loaded = false;
    if (!extension)
        message = "I'd like a file extension, please.";
    else if (*extension == "pcx")
        loaded = ReadPcxFile(tileset, message, rgba);
    else if (*extension == "bmp")
        loaded = ReadBmpFile(tileset, message, rgba);
    else if (*extension == "png")
        loaded = ReadPngFile(tileset, message, rgba);
    else
        message = "Unknown file type.";
    if (!loaded) {
        // Needed even when no reader ran, since the tileset may still hold an earlier image.
        DiscardImage(tileset, rgba);
        return false;
    }
    model::ComputeTileMetrics(tileset);
    return true;
}

bool WriteImageFile(const std::string& path, const model::IndexedImage& image,
                    std::string& message) {
    if (FileExtension(path) == "png")
        return WriteImagePng(path, image, message);
    return WriteImageBmp(path, image, message);
}

bool ExpandToRgba(const model::IndexedImage& image, const std::string& path,
                  std::vector<uint8_t>& rgba, std::string& message) {
    const std::size_t pixelCount = image.width > 0 && image.height > 0
                                       ? std::size_t(image.width) * std::size_t(image.height)
                                       : 0;
    // The loop below reads pixelCount indices, so a shorter pixel buffer is refused, with the same
    // message as a failed allocation. A zero or negative side counts as no pixels and succeeds
    // with empty `rgba`.
    if (pixelCount > image.pixels.size() || !AllocateBytes(rgba, pixelCount * 4)) {
        rgba = {};
        message = "Memory allocation failure trying to load file <" + path + ">.";
        return false;
    }
    // One lookup per pixel: the four bytes each palette index expands to.
    std::array<std::array<uint8_t, 4>, 256> colours;
    for (std::size_t index = 0; index < colours.size(); ++index) {
        // Transparent entries keep their palette colour; only their alpha is 0.
        colours[index] = {image.palette[index * 3], image.palette[index * 3 + 1],
                          image.palette[index * 3 + 2],
                          model::isTransparentIndex(uint8_t(index)) ? uint8_t(0) : uint8_t(255)};
    }
    uint8_t* out = rgba.data();
    for (std::size_t i = 0; i < pixelCount; ++i, out += 4)
        std::memcpy(out, colours[image.pixels[i]].data(), 4);
    message = "No errors.";
    return true;
}

} // namespace brixa::io
