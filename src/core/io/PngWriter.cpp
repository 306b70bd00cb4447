/*
 * Encodes an indexed image as a PNG, either into a byte vector or straight into a file. Both
 * routes check the image's size first, then let encodeRows feed a PngRowWriter whose sink is a
 * lambda over the destination. They differ on failure: the memory route empties its vector, while
 * the file route words a message that names the path.
 */
#include "io/PngWriter.h"

#include "io/FileBytes.h"
#include "io/PngRowWriter.h"

namespace brixa::io {

namespace {

// encodeRows steps through `pixels` by the width alone, so a wrong count would make it read past
// the end: 16 by 8 needs exactly 128 entries.
bool consistent(const model::IndexedImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == std::size_t(image.width) * std::size_t(image.height);
}

bool encodeRows(const model::IndexedImage& image, PngRowWriter& png, std::string& message) {
    const std::size_t width = std::size_t(image.width);
    for (std::size_t y = 0; y < std::size_t(image.height); ++y)
        if (!png.writeRow(image.pixels.data() + y * width))
            break;
    return png.finish(message);
}

} // namespace

bool EncodePng8(const model::IndexedImage& image, std::vector<uint8_t>& bytes, std::string& message,
                PngAlpha alpha) {
    bytes.clear();
    if (!consistent(image)) {
        message = "There is no image to write.";
        return false;
    }
    PngRowWriter png(image.width, image.height, image.palette.data(),
                     [&bytes](const uint8_t* data, std::size_t size) {
                         bytes.insert(bytes.end(), data, data + size);
                         return true;
                     },
                     alpha);
    if (!encodeRows(image, png, message)) {
        bytes.clear();
        return false;
    }
    return true;
}

bool WriteImagePng(const std::string& path, const model::IndexedImage& image, std::string& message,
                   PngAlpha alpha) {
    const auto failed = [&](AtomicWriteFailure failure, const std::string& detail) {
        message = "File <" + path + "> could not be " +
                  (failure == AtomicWriteFailure::Create ? "opened for writing" : "written") +
                  ".\n\n" + detail + ".";
        return false;
    };
    if (!consistent(image))
        return failed(AtomicWriteFailure::Write, "There is no image to write");
    // Encoded straight into the file: the picture is never held a second time.
    AtomicFileWriter file(path);
    PngRowWriter png(
        image.width, image.height, image.palette.data(),
        [&file](const uint8_t* data, std::size_t size) { return file.write(data, size); }, alpha);
    std::string detail;
    // An encoder failure returns here, before commit. When the sink refused the bytes, commit is
    // still called, so that the reason comes from the file.
    if (!encodeRows(image, png, detail) && !png.sinkFailed())
        return failed(AtomicWriteFailure::Write, detail);
    AtomicWriteFailure failure = AtomicWriteFailure::None;
    if (!file.commit(detail, &failure))
        return failed(failure, detail);
    return true;
}

} // namespace brixa::io
