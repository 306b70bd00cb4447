/*
 * Hands each kind of compressed stream to its library: zlib and gzip share one inflate routine,
 * told apart by a flag, and Zstandard has its own.
 */
#include "io/Decompression.h"

#include "io/ZlibStream.h"
#include "io/ZstdStream.h"

namespace brixa::io {

bool Decompress(Compression compression, const uint8_t* data, std::size_t size,
                std::size_t expectedSize, std::vector<uint8_t>& out, std::string& message) {
    switch (compression) {
    case Compression::Zlib:
        return InflateWithZlib(false, data, size, expectedSize, out, message);
    case Compression::Gzip:
        return InflateWithZlib(true, data, size, expectedSize, out, message);
    case Compression::Zstd:
        return DecompressWithZstd(data, size, expectedSize, out, message);
    }
    // Reached when the value is none of the enumerators, such as one cast from an integer.
    message = "unknown compression";
    return false;
}

std::vector<uint8_t> CompressZlib(const uint8_t* data, std::size_t size, ZlibEffort effort) {
    return DeflateWithZlib(data, size, effort == ZlibEffort::Fastest);
}

} // namespace brixa::io
