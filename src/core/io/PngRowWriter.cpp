/*
 * Turns rows of palette indices into PNG bytes and passes them on in blocks of up to 64 KiB. The
 * constructor sets up the encoder and starts a progressive encode; writeRow then drives it, and
 * the encoder hands its output to take, which gathers it in buffer_ until flush gives it to the
 * sink. A failure stays in error_ and makes later rows fail at once. finish has to come last,
 * since the final block reaches the sink only there.
 */
#include "io/PngRowWriter.h"

#include "model/IndexedImage.h"

#include <algorithm>

namespace brixa::io {

namespace {

// Bytes gathered before they go to the sink.
constexpr std::size_t kBufferSize = std::size_t(1) << 16;

} // namespace

PngRowWriter::PngRowWriter(int32_t width, int32_t height, const uint8_t* palette, Sink sink,
                           PngAlpha alpha)
    : context_(spng_ctx_new(SPNG_CTX_ENCODER)), sink_(std::move(sink)),
      rowBytes_(width > 0 ? std::size_t(width) : 0), rowsLeft_(height) {
    if (!context_) {
        error_ = SPNG_EMEM;
        return;
    }
    if (width <= 0 || height <= 0) {
        error_ = SPNG_EINVAL;
        return;
    }
    buffer_.reserve(kBufferSize);
    spng_ihdr header = {};
    header.width = uint32_t(width);
    header.height = uint32_t(height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_INDEXED;
    spng_plte plte = {};
    plte.n_entries = 256;
    for (std::size_t i = 0; i < 256; ++i)
        plte.entries[i] = {palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2], 255};
    // The encoder keeps `this` as take's `self`, so the writer must stay at one address while it
    // encodes.
    error_ = spng_set_png_stream(context_.get(), take, this);
    if (!error_)
        error_ = spng_set_ihdr(context_.get(), &header);
    if (!error_)
        error_ = spng_set_plte(context_.get(), &plte);
    if (!error_ && alpha == PngAlpha::BankColourZeroClear) {
        spng_trns trns = {};
        trns.n_type3_entries = 256;
        for (std::size_t i = 0; i < 256; ++i)
            trns.type3_alpha[i] = model::isTransparentIndex(uint8_t(i)) ? 0 : 255;
        error_ = spng_set_trns(context_.get(), &trns);
    }
    // No pixels are passed yet: they follow through writeRow, one index byte each, which is why
    // rowBytes_ equals the width.
    if (!error_)
        error_ = spng_encode_image(context_.get(), nullptr, 0, SPNG_FMT_PNG,
                                   SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
}

int PngRowWriter::take(spng_ctx*, void* self, void* data, std::size_t length) {
    auto& writer = *static_cast<PngRowWriter*>(self);
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (length > 0) {
        // A full buffer is sent only when more bytes arrive, so finish may still find a whole
        // block waiting.
        if (writer.buffer_.size() == kBufferSize && !writer.flush())
            return SPNG_IO_ERROR;
        const std::size_t part = std::min(length, kBufferSize - writer.buffer_.size());
        writer.buffer_.insert(writer.buffer_.end(), bytes, bytes + part);
        bytes += part;
        length -= part;
    }
    return 0;
}

bool PngRowWriter::flush() {
    if (!buffer_.empty() && !sink_(buffer_.data(), buffer_.size()))
        sinkFailed_ = true;
    buffer_.clear();
    return !sinkFailed_;
}

bool PngRowWriter::writeRow(const uint8_t* row) {
    if (error_ || rowsLeft_ <= 0)
        return false;
    // The last row ends the picture, and the encoder then writes the end chunk.
    const int result = spng_encode_row(context_.get(), row, rowBytes_);
    --rowsLeft_;
    if (result != 0 && !(result == SPNG_EOI && rowsLeft_ == 0))
        error_ = result;
    return error_ == 0;
}

bool PngRowWriter::finish(std::string& message) {
    if (!error_ && rowsLeft_ > 0) {
        message = "the picture ended before its last row";
        return false;
    }
    if (!error_)
        flush();
    // Tested before error_, because a refused block also comes back through the encoder as an
    // error, whose general text would hide the real cause.
    if (sinkFailed_) {
        message = "the bytes could not be written";
        return false;
    }
    if (error_) {
        message = spng_strerror(error_);
        return false;
    }
    return true;
}

} // namespace brixa::io
