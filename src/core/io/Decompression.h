#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// The compressed streams other programs' files hold, each unpacked by its
// library. Every call knows how many bytes the stream must give: a stream
// that gives fewer or more, or is damaged, is refused with `message`, and
// never more than `expectedSize` bytes are kept.
enum class Compression {
    Zlib, // a zlib stream with its header
    Gzip, // a gzip file
    Zstd, // a Zstandard frame
};

bool Decompress(Compression compression, const uint8_t* data, std::size_t size,
                std::size_t expectedSize, std::vector<uint8_t>& out, std::string& message);

// How hard the compressor tries: the library's default level, or its
// fastest (a larger stream, made several times sooner).
enum class ZlibEffort { Default, Fastest };

// A zlib stream of the bytes (for files other programs read).
std::vector<uint8_t> CompressZlib(const uint8_t* data, std::size_t size,
                                  ZlibEffort effort = ZlibEffort::Default);

} // namespace brixa::io
