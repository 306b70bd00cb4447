#pragma once

#include "compress/Compression.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixa::compress {

// How an asset is stored on the cartridge, as the user picks it: as it is, in
// one format, or in whichever format is smallest for the data.
enum class Choice {
    None,
    Lz77,
    Lz77Vram,
    Rle,
    Huffman, // 4- or 8-bit symbols, whichever is smaller
    Smallest,
};

struct ChoiceInfo {
    Choice choice;
    const char* name;  // as settings and the command line spell it
    const char* label; // as the editor shows it
};

inline constexpr ChoiceInfo kChoices[] = {
    {Choice::None, "none", "None"},
    {Choice::Lz77, "lz77", "LZ77"},
    {Choice::Lz77Vram, "lz77-vram", "LZ77, VRAM-safe"},
    {Choice::Rle, "rle", "RLE"},
    {Choice::Huffman, "huffman", "Huffman"},
    {Choice::Smallest, "smallest", "Smallest"},
};

const ChoiceInfo& InfoOf(Choice choice);
std::optional<Choice> ChoiceNamed(const std::string& name);

// The bytes as the choice stores them: a copy for None, else a stream with
// its BIOS header, `destination` telling "smallest" which calls may read it.
// `method` is the format used (unset for None). False with `message` when
// the data cannot be compressed (more bytes than a stream counts).
bool CompressAs(Choice choice, Destination destination, const uint8_t* data, std::size_t size,
                std::vector<uint8_t>& out, std::optional<Method>& method, std::string& message);

} // namespace brixa::compress
