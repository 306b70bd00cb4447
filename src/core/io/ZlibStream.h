#pragma once

// The zlib library's side of Decompression.h; only that file uses it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

// `gzip`: the stream is a gzip file rather than a zlib stream.
bool InflateWithZlib(bool gzip, const uint8_t* data, std::size_t size, std::size_t expectedSize,
                     std::vector<uint8_t>& out, std::string& message);
// `fastest`: the library's fastest level rather than its default.
std::vector<uint8_t> DeflateWithZlib(const uint8_t* data, std::size_t size, bool fastest);

} // namespace brixa::io
