#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::compress {

// LZ77 as the BIOS reads it (type 0x10): after the header, groups of a flag
// byte (bit 7 first) and eight tokens, each a literal byte or a two-byte
// reference of 3 to 18 bytes from 1 to 4096 bytes back.
inline constexpr std::size_t kLz77MinMatch = 3;
inline constexpr std::size_t kLz77MaxMatch = 18;
inline constexpr std::size_t kLz77Window = 4096;

// The shortest stream for the bytes (at most kMaxStreamBytes of them),
// padded to whole words. The parse is optimal: over all ways of cutting
// the input into literals and references it picks the one with the fewest
// bytes, flag bytes included. With `vramSafe` no reference reaches back
// only one byte, which the 16-bit writes of the video-memory call cannot read.
std::vector<uint8_t> EncodeLz77(const uint8_t* data, std::size_t size, bool vramSafe);

// Decodes a whole stream into `out`; false with `message` (and `out` empty)
// when the header is not LZ77, the tokens run out before the size it claims
// or a reference reaches before the start.
bool DecodeLz77(const uint8_t* stream, std::size_t length, std::vector<uint8_t>& out,
                std::string& message);

} // namespace brixa::compress
