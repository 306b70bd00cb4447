#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::compress {

// Run-length coding as the BIOS reads it (type 0x30): after the header,
// blocks of a flag byte and either 1 to 128 literal bytes or one byte
// repeated 3 to 130 times.
inline constexpr std::size_t kRleMaxLiterals = 128;
inline constexpr std::size_t kRleMinRun = 3;
inline constexpr std::size_t kRleMaxRun = 130;

// The shortest stream for the bytes (at most kMaxStreamBytes), padded to
// whole words: the cut into literal blocks and runs is chosen by dynamic
// programming over positions, not by taking every run as it comes.
std::vector<uint8_t> EncodeRle(const uint8_t* data, std::size_t size);

// Decodes a whole stream into `out`; false with `message` (and `out` empty)
// when the header is not RLE or the blocks run out before the size it claims.
bool DecodeRle(const uint8_t* stream, std::size_t length, std::vector<uint8_t>& out,
               std::string& message);

} // namespace brixa::compress
