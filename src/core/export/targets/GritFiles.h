#pragma once

#include "base/ByteWriter.h"
#include "export/targets/ExportTarget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::exporting {

// One array of grit's output: its symbol and values of 4 bytes (words) or
// 2 bytes (halves); the other vector is empty.
struct GritArray {
    std::string symbol;
    int elementBytes = 2;
    std::vector<uint32_t> words;
    std::vector<uint16_t> halves;

    std::size_t count() const { return elementBytes == 4 ? words.size() : halves.size(); }
    std::size_t bytes() const { return count() * std::size_t(elementBytes); }
};

// Tiles, one map per tile layer and the palette, named and laid out as grit
// names and lays them out for the base name.
struct GritData {
    std::string baseName;
    MapLayout layout = MapLayout::ScreenBlocks;
    GritArray tiles;                    // <name>Tiles, u32
    std::vector<GritArray> maps;        // <name>Map, or <name><Layer>Map for several layers
    std::vector<std::string> mapTitles; // the file title of each map: <name> or <name><Layer>
    GritArray palette;                  // <name>Pal, u16, all 16 banks
    std::vector<std::string> comment;   // the comment block's lines, without "@\t" or "//\t"
};

GritData MakeGritData(const TargetMap& map, const std::string& baseName, MapLayout layout,
                      const std::string& program);

// The files grit -fts, -ftc and -ftb write, the header included.
void WriteGritAssembly(const GritData& data, base::ByteWriter& out);
void WriteGritCSource(const GritData& data, base::ByteWriter& out);
std::string GritHeader(const GritData& data);
// The little-endian bytes of an array, as in a .bin file.
std::vector<uint8_t> GritBinary(const GritArray& array);

// Writes <title>.img.bin, <title>.map.bin per map and <title>.pal.bin.
bool WriteGritBinaries(const GritData& data, TargetOutput& output);

// The layout option of grit and gba-toolchain: "sbb" (grit -mLs) or "flat" (-mLf).
TargetOption GritLayoutOption();
MapLayout GritLayoutOf(const TargetSettings& settings);
// Why the layers cannot be written in that layout; empty when they can.
std::string GritLayoutRefusal(const TargetMap& map, MapLayout layout);

} // namespace brixa::exporting
