#include "io/PngWriter.h"

#include "io/FileBytes.h"
#include "io/PngContext.h"

#include <cstdlib>
#include <memory>

namespace brixa::io {

namespace {

struct BufferFree {
    void operator()(void* buffer) const { std::free(buffer); }
};

bool consistent(const model::IndexedImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == std::size_t(image.width) * std::size_t(image.height);
}

} // namespace

bool EncodePng8(const model::IndexedImage& image, std::vector<uint8_t>& bytes, std::string& message,
                PngAlpha alpha) {
    bytes.clear();
    if (!consistent(image)) {
        message = "There is no image to write.";
        return false;
    }
    PngContext context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) {
        message = "Out of memory";
        return false;
    }
    spng_ihdr header = {};
    header.width = uint32_t(image.width);
    header.height = uint32_t(image.height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_INDEXED;
    spng_plte plte = {};
    plte.n_entries = 256;
    for (std::size_t i = 0; i < 256; ++i)
        plte.entries[i] = {image.palette[i * 3], image.palette[i * 3 + 1], image.palette[i * 3 + 2],
                           255};
    int error = spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    if (!error)
        error = spng_set_ihdr(context.get(), &header);
    if (!error)
        error = spng_set_plte(context.get(), &plte);
    if (!error && alpha == PngAlpha::BankColourZeroClear) {
        spng_trns trns = {};
        trns.n_type3_entries = 256;
        for (std::size_t i = 0; i < 256; ++i)
            trns.type3_alpha[i] = model::isTransparentIndex(uint8_t(i)) ? 0 : 255;
        error = spng_set_trns(context.get(), &trns);
    }
    if (!error)
        error = spng_encode_image(context.get(), image.pixels.data(), image.pixels.size(),
                                  SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t length = 0;
    std::unique_ptr<void, BufferFree> buffer;
    if (!error)
        buffer.reset(spng_get_png_buffer(context.get(), &length, &error));
    if (error || !buffer) {
        message = spng_strerror(error);
        return false;
    }
    const auto* begin = static_cast<const uint8_t*>(buffer.get());
    bytes.assign(begin, begin + length);
    return true;
}

bool WriteImagePng(const std::string& path, const model::IndexedImage& image, std::string& message,
                   PngAlpha alpha) {
    std::vector<uint8_t> bytes;
    std::string detail;
    AtomicWriteFailure failure = AtomicWriteFailure::Write;
    if (!EncodePng8(image, bytes, detail, alpha) ||
        !WriteFileAtomically(path, bytes, detail, &failure)) {
        message = "File <" + path + "> could not be " +
                  (failure == AtomicWriteFailure::Create ? "opened for writing" : "written") +
                  ".\n\n" + detail + ".";
        return false;
    }
    return true;
}

} // namespace brixa::io
