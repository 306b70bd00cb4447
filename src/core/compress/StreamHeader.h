#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::compress {

// The type bytes in the first byte of a stream's header word.
inline constexpr uint8_t kTypeLz77 = 0x10;
inline constexpr uint8_t kTypeHuffman4 = 0x24;
inline constexpr uint8_t kTypeHuffman8 = 0x28;
inline constexpr uint8_t kTypeRle = 0x30;
inline constexpr uint8_t kTypeDiff8 = 0x81;
inline constexpr uint8_t kTypeDiff16 = 0x82;

// The header's 24-bit field bounds what one stream can hold.
inline constexpr std::size_t kMaxStreamBytes = 0xFFFFFF;

// Starts `out` with the header word: the type byte, then the size in three
// little-endian bytes.
void WriteStreamHeader(std::vector<uint8_t>& out, uint8_t type, std::size_t size);

// Pads `out` with zeros to a whole number of 32-bit words, as the
// decompression calls want their source aligned and the next stream too.
void PadToWord(std::vector<uint8_t>& out);

// The header of a stream: its type byte and the size it decompresses to.
struct StreamHeader {
    uint8_t type = 0;
    std::size_t size = 0;
};

// Reads the header word; false with `message` when fewer than four bytes are given.
bool ReadStreamHeader(const uint8_t* stream, std::size_t length, StreamHeader& header,
                      std::string& message);

// "0x5A": a type byte as messages show it.
std::string TypeByteText(uint8_t type);

// The words every decoder uses when a stream runs out before its output is whole.
std::string EndsEarlyMessage(const char* method, std::size_t made, std::size_t claimed);

} // namespace brixa::compress
