#pragma once

#include "io/PngContext.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brixa::io {

// Whether the PNG says which colours are see-through: for other programs
// that should draw colour 0 of every 16-colour bank clear, as Brixa does.
// Brixa's own reader takes the page the same either way.
enum class PngAlpha { Opaque, BankColourZeroClear };

// Encodes an 8-bit indexed PNG, not interlaced, with all 256 palette entries
// (banks the pixels do not use are kept, so a page read back is the same
// page), a row at a time through libspng's progressive encoder. The bytes go
// to `sink` as they come, through a small buffer: whatever the size of the
// picture, only a few rows of it are held.
class PngRowWriter {
public:
    // Takes the bytes in order; false when they could not be taken.
    using Sink = std::function<bool(const uint8_t* data, std::size_t size)>;

    // `palette`: 768 bytes of red, green, blue.
    PngRowWriter(int32_t width, int32_t height, const uint8_t* palette, Sink sink,
                 PngAlpha alpha = PngAlpha::Opaque);
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    // The next row, top row first: `width` palette indices.
    bool writeRow(const uint8_t* row);
    // After the last row: true when the whole file went to the sink; false
    // with `message` when the encoder failed or rows are missing, and when
    // the sink refused bytes (then sinkFailed() is true and the sink's owner
    // knows why).
    bool finish(std::string& message);
    bool sinkFailed() const { return sinkFailed_; }

private:
    static int take(spng_ctx* context, void* self, void* data, std::size_t length);
    bool flush();

    PngContext context_;
    Sink sink_;
    std::vector<uint8_t> buffer_;
    std::size_t rowBytes_ = 0;
    int32_t rowsLeft_ = 0;
    int error_ = 0;
    bool sinkFailed_ = false;
};

} // namespace brixa::io
