/*
 * Unpacks one Zstandard frame whose unpacked size is known beforehand. The loop runs until the
 * frame is complete, the output is full, an error occurs or nothing moves any more; the checks
 * after it turn each of these into success or a message, and a failed decode leaves `out` empty.
 */
#include "io/ZstdStream.h"

#include <zstd.h>

namespace brixa::io {

bool DecompressWithZstd(const uint8_t* data, std::size_t size, std::size_t expectedSize,
                        std::vector<uint8_t>& out, std::string& message) {
    ZSTD_DStream* stream = ZSTD_createDStream();
    if (!stream) {
        message = "the zstd stream could not be started";
        return false;
    }
    // One byte more than expected, so that a frame giving too much is seen.
    out.assign(expectedSize + 1, 0);
    ZSTD_inBuffer input{data, size, 0};
    ZSTD_outBuffer output{out.data(), out.size(), 0};
    // zstd returns 0 only when a frame is fully decoded and flushed; starting at 1 lets the loop
    // run the first time.
    std::size_t status = 1;
    while (status != 0 && output.pos < output.size) {
        const std::size_t before = input.pos + output.pos;
        status = ZSTD_decompressStream(stream, &output, &input);
        if (ZSTD_isError(status))
            break;
        if (input.pos + output.pos == before)
            break; // neither input nor output moved: the frame ends early
    }
    ZSTD_freeDStream(stream);
    // Tested before the size, because an error code is also a nonzero status and would otherwise
    // be reported as a stream of the wrong length.
    if (ZSTD_isError(status)) {
        message = std::string("the zstd stream is damaged (") + ZSTD_getErrorName(status) + ")";
        out.clear();
        return false;
    }
    if (status != 0 || output.pos != expectedSize) {
        message = output.pos > expectedSize
                      ? "the zstd stream holds more than " + std::to_string(expectedSize) + " bytes"
                      : "the zstd stream ends early: it gives " + std::to_string(output.pos) +
                            " bytes where " + std::to_string(expectedSize) + " were expected";
        out.clear();
        return false;
    }
    out.resize(expectedSize);
    return true;
}

} // namespace brixa::io
