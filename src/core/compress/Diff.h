#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::compress {

// The BIOS's difference filters (type 0x81 for bytes, 0x82 for 16-bit
// values): each value is stored as its difference from the one before,
// which turns smooth ramps into runs for a compressor applied afterwards.
// `valueBytes` is 1 or 2; the input of the 16-bit filter holds whole
// little-endian values (an even number of bytes, at most kMaxStreamBytes).
std::vector<uint8_t> EncodeDiff(const uint8_t* data, std::size_t size, int valueBytes);

// Undoes the filter into `out`; false with `message` (and `out` empty) when
// the header is not a difference filter or the values end early.
bool DecodeDiff(const uint8_t* stream, std::size_t length, std::vector<uint8_t>& out,
                std::string& message);

} // namespace brixa::compress
