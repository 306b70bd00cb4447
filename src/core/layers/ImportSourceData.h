#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brixa::layers {

// What wrote the files a layer is imported from.
enum class SourceFormat : int {
    BrixaC = 0,       // Brixa's C export, under any export definition
    GritC = 1,        // grit -ftc: .c arrays and a .h
    GritAssembly = 2, // grit -fts: .s with .word/.hword lines and a .h
    Binary = 3,       // grit -ftb and gba-toolchain: .pal.bin, .img.bin, .map.bin
};
inline constexpr int kSourceFormatCount = 4;

// The three parts of the data, in the order the dialog lists them.
enum SourcePart : int { PalettePart = 0, TilePart = 1, MapPart = 2 };
inline constexpr int kSourcePartCount = 3;

// The files and names the user chose.
struct SourceChoice {
    SourceFormat format = SourceFormat::BrixaC;
    std::array<std::string, kSourcePartCount> paths;
    std::array<std::string, kSourcePartCount> arrayNames; // Brixa C
    std::string symbol;        // grit: the arrays are <symbol>Pal, <symbol>Tiles, <symbol>Map
    int bitsPerPixel = 4;      // where the files do not say: 4 or 8
    int mapWidth = 0;          // in cells; 0 when not given
    bool screenBlocks = false; // the map is in 32 x 32 screen blocks (grit -mLs)
    // What the export added to every entry's tile number and bank (the export
    // dialog's tile and palette bank offsets), taken off again.
    int tileOffset = 0;
    int bankOffset = 0;

    // The array a part is read from; empty for binary files.
    std::string arrayName(int part) const;
};

// The data once read: colours, tile pixels and the map's screen entries in
// cell order (row-major), whatever order the file had.
struct SourceData {
    std::array<uint16_t, 256> palette = {}; // BGR555; entries past the file's stay 0
    int colourCount = 0;
    int bitsPerPixel = 4;
    std::vector<uint8_t> tilePixels; // 64 per tile, rows top first; 0..15 or 0..255
    bool affine = false;             // entries are tile numbers alone (one byte each)
    std::vector<uint16_t> entries;
    int width = 0;
    int height = 0;

    int tileCount() const { return int(tilePixels.size() / 64); }
};

// The largest file a part is read from.
inline constexpr std::size_t kMaxSourceFileBytes = std::size_t(64) << 20;

// Reads the three parts. False with `message` saying which file, which array
// and, where the text is at fault, which line and value could not be read.
bool ReadSourceData(const SourceChoice& choice, SourceData& data, std::string& message);

// A screen entry as messages show it: "0x0C05".
std::string EntryText(uint16_t entry);

// Puts the entries of a map stored in 32 x 32 screen blocks (blocks left to
// right, then down; each block row-major) into row-major order. `stored`
// holds whole blocks covering width x height.
std::vector<uint16_t> FromScreenBlocks(const std::vector<uint16_t>& stored, int width, int height);

} // namespace brixa::layers
