/*
 * Inflates zlib or gzip data whose unpacked size is known beforehand, and deflates buffers into
 * zlib streams. Inflating is strict about the size: a stream that gives fewer or more bytes than
 * expected fails with a message, and `out` is then emptied. Both buffers are fed to zlib in
 * slices, since its counters may be narrower than size_t.
 */
#include "io/ZlibStream.h"

#include <algorithm>
#include <string>
#include <zlib.h>

namespace brixa::io {

namespace {

constexpr int kZlibWindowBits = 15;
// 15 is zlib's largest window (32 KB); adding 16 tells inflateInit2 to expect a gzip header and
// trailer instead of zlib's.
constexpr int kGzipWindowBits = 15 + 16;
// zlib counts in unsigned ints; larger buffers go in slices.
constexpr std::size_t kSlice = std::size_t(1) << 30;

} // namespace

bool InflateWithZlib(bool gzip, const uint8_t* data, std::size_t size, std::size_t expectedSize,
                     std::vector<uint8_t>& out, std::string& message) {
    const char* what = gzip ? "gzip" : "zlib";
    z_stream stream{};
    if (inflateInit2(&stream, gzip ? kGzipWindowBits : kZlibWindowBits) != Z_OK) {
        message = std::string("the ") + what + " stream could not be started";
        return false;
    }
    // One byte more than expected, so that a stream giving too much is seen.
    out.assign(expectedSize + 1, 0);
    std::size_t given = 0;
    std::size_t produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        // The next slice is handed over only when the last is used up; `given` counts bytes handed
        // to zlib, not bytes it has consumed.
        if (stream.avail_in == 0 && given < size) {
            stream.next_in = const_cast<Bytef*>(data + given);
            stream.avail_in = uInt(std::min(kSlice, size - given));
            given += stream.avail_in;
        }
        if (stream.avail_out == 0) {
            // The spare byte is filled too, so the stream holds more than expected. Status is
            // still Z_OK here, and the message is chosen by `produced`.
            if (produced == out.size())
                break;
            stream.next_out = out.data() + produced;
            stream.avail_out = uInt(std::min(kSlice, out.size() - produced));
        }
        const uInt before = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        produced += before - stream.avail_out;
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && given == size)
            break; // the input ended before the stream did
        // Z_BUF_ERROR only says that no progress was possible with the present slices. It is not
        // fatal, so the loop goes on and refills whichever side ran out.
        if (status == Z_BUF_ERROR)
            status = Z_OK;
    }
    const std::string library = stream.msg ? stream.msg : "";
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        if (produced > expectedSize)
            message = std::string("the ") + what + " stream holds more than " +
                      std::to_string(expectedSize) + " bytes";
        else if (status == Z_OK || status == Z_BUF_ERROR)
            message = std::string("the ") + what + " stream ends early: it gives " +
                      std::to_string(produced) + " bytes where " + std::to_string(expectedSize) +
                      " were expected";
        else
            message = std::string("the ") + what + " stream is damaged" +
                      (library.empty() ? std::string() : " (" + library + ")");
        out.clear();
        return false;
    }
    // A stream can end properly and still have the wrong size: with 10 bytes expected, one that
    // ends after 6 is refused here.
    if (produced != expectedSize) {
        message = std::string("the ") + what + " stream gives " + std::to_string(produced) +
                  " bytes where " + std::to_string(expectedSize) + " were expected";
        out.clear();
        return false;
    }
    out.resize(expectedSize);
    return true;
}

std::vector<uint8_t> DeflateWithZlib(const uint8_t* data, std::size_t size, bool fastest) {
    // compressBound gives the worst-case size, so the output has room. compress2 then replaces
    // `bound` with the real length, to which the vector is cut.
    uLong bound = compressBound(uLong(size));
    std::vector<uint8_t> out(bound);
    if (compress2(out.data(), &bound, data, uLong(size),
                  fastest ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.resize(bound);
    return out;
}

} // namespace brixa::io
