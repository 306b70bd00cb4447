#pragma once

// The Zstandard library's side of Decompression.h; only that file uses it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::io {

bool DecompressWithZstd(const uint8_t* data, std::size_t size, std::size_t expectedSize,
                        std::vector<uint8_t>& out, std::string& message);

} // namespace brixa::io
