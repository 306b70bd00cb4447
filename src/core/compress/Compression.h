#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brixa::compress {

// The formats the GBA BIOS decompresses, each written with its 4-byte
// header and padded to whole words.
enum class Method {
    Lz77,     // 0x10, read by SWI 0x11 into work RAM
    Lz77Vram, // 0x10 without one-byte-back references, also read by SWI 0x12 into VRAM
    Rle,      // 0x30, SWI 0x14 / 0x15
    Huffman4, // 0x24, SWI 0x13
    Huffman8, // 0x28, SWI 0x13
    Diff8,    // 0x81, a filter: SWI 0x16 / 0x17
    Diff16,   // 0x82, a filter: SWI 0x18
};

// Where the decompression call writes: work RAM takes byte writes, video
// memory only 16- and 32-bit ones.
enum class Destination { Wram, Vram };

struct MethodInfo {
    Method method;
    const char* name; // as the command line and saved settings spell it
    uint8_t type;     // the header's type byte
    uint8_t wramCall; // the SWI that decodes it into work RAM
    uint8_t vramCall; // the SWI that decodes it into video memory; 0 for none
};

inline constexpr MethodInfo kMethods[] = {
    {Method::Lz77, "lz77", 0x10, 0x11, 0},
    {Method::Lz77Vram, "lz77-vram", 0x10, 0x11, 0x12},
    {Method::Rle, "rle", 0x30, 0x14, 0x15},
    {Method::Huffman4, "huffman4", 0x24, 0x13, 0x13},
    {Method::Huffman8, "huffman8", 0x28, 0x13, 0x13},
    {Method::Diff8, "diff8", 0x81, 0x16, 0x17},
    {Method::Diff16, "diff16", 0x82, 0x18, 0x18},
};

const MethodInfo& InfoOf(Method method);
std::optional<Method> MethodNamed(const std::string& name);

// The SWI that decodes the method's streams into the destination, 0 when
// none can (LZ77 with one-byte-back references into video memory).
uint8_t DecompressionCall(Method method, Destination destination);

// What "smallest" chooses from for a destination: the compressors whose
// streams a call writing there reads, in the order ties are settled
// (faster to decode first). The filters are never chosen on their own.
std::span<const Method> SmallestCandidates(Destination destination);

// The stream for the bytes; false with `message` (and `out` empty) when
// there are more than a header can count or, for the 16-bit filter, an odd
// number of them.
bool Compress(Method method, const uint8_t* data, std::size_t size, std::vector<uint8_t>& out,
              std::string& message);

// The shortest of the candidates' streams for the destination; `chosen`
// says which.
bool CompressSmallest(Destination destination, const uint8_t* data, std::size_t size,
                      std::vector<uint8_t>& out, Method& chosen, std::string& message);

// Decodes any of the formats above, told apart by the header's type byte;
// false with `message` (and `out` empty) for an unknown type byte or a
// stream the format's decoder refuses.
bool Decompress(const uint8_t* stream, std::size_t length, std::vector<uint8_t>& out,
                std::string& message);

} // namespace brixa::compress
