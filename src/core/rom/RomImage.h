#pragma once

#include "compress/CompressionChoice.h"
#include "export/ExportReduction.h"
#include "model/MapProject.h"
#include "model/TilesetRegistry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace brixa::rom {

// The file-system image appended to a base ROM: a 16-byte marker at a
// 1024-byte boundary, a header of 17 signed 32-bit fields (20 when a layer is
// streamed), then the data
// blocks (palettes, tiles, the layers in list order) as 16-bit values, each
// block padded to 4 bytes. Header offsets count from the first header byte.
// A base ROM finds each tile layer's height from where the next block starts;
// the data's end tells it where the last block stops. A tile layer larger
// than one background is laid out for streaming (StreamedMapLayout.h): its
// slot's offset and width are 0 and the streamed-layout field gives where it
// starts, so a base ROM that reads only the first 17 fields (headers had no
// more before) shows the layers in front of it and stops there. A reader
// tells the header's length from the palette block, which follows it.
inline constexpr char kRomMarker[] = "TessarynFileSys"; // 15 characters and the zero byte
inline constexpr std::size_t kRomMarkerSize = 16;
static_assert(sizeof(kRomMarker) == kRomMarkerSize);
inline constexpr int kRomHeaderFieldCount = 20;
inline constexpr int kRomPlainHeaderFieldCount = 17;
inline constexpr std::size_t kRomHeaderSize = kRomPlainHeaderFieldCount * 4;    // 68
inline constexpr std::size_t kRomStreamedHeaderSize = kRomHeaderFieldCount * 4; // 80
// Header and blocks together must fit the game's working buffer.
inline constexpr std::size_t kRomDataLimit = 524288;
inline constexpr std::size_t kRomAlignment = 1024;
inline constexpr int kRomTileLayerSlots = 3;

enum RomHeaderField : int {
    kFieldPaletteOffset = 0,
    kFieldTileOffset = 1,
    kFieldTileLength = 2,
    kFieldStartPosition = 3, // where the view starts: x in bits 0-15, y in 16-31, pixels
    kFieldDataEnd = 4,       // the offset after the last block: header and blocks' length
    kFieldCollisionWidth = 5,
    kFieldCollisionHeight = 6,
    kFieldCollisionOffset = 7,
    kFieldLayerOffset = 8,    // + slot 0..2
    kFieldLayerWidth = 11,    // + slot
    kFieldLayerParallax = 14, // + slot; horizontal factor in signed 16.16
    kFieldLayerStreamed = 17, // + slot; offset of the streamed layout, 0 for a plain layer
};

// Whether the tile layers larger than one background go in streamed or whole
// (the way images held every layer before streaming).
enum class LargeLayers { Streamed, Whole };

// How Run Map stores the chunks of a streamed layer: the base ROM unpacks them
// with SWI 0x11 into work RAM as the view comes near.
inline constexpr compress::Choice kRomChunkCompression = compress::Choice::Lz77;

// The map position (in pixels, of a layer with parallax 1) that the console
// shows at the top-left corner of the screen when the image starts.
struct RomStart {
    int32_t x = 0;
    int32_t y = 0;
};

struct RomBlock {
    std::array<int32_t, kRomHeaderFieldCount> header = {}; // fields past the header's are 0
    std::vector<uint8_t> bytes;                            // the header followed by the data blocks
};

// Packs a reduced map (palettes and tile group 1 reduced with both colour
// deltas 0). Tile layers beyond the three header slots are left out; callers
// refuse such maps first. A cell that draws no tile adds 1 to
// reduction.tileErrorCount and contributes no value (in a streamed layer it
// becomes entry 0, as cells must keep their places). The block is written
// into `workingBuffer`'s storage (its contents are dropped). Streamed
// layers' chunks are stored as `chunks` says.
RomBlock BuildRomBlock(const model::MapProject& project, const model::TilesetRegistry& registry,
                       exporting::ExportReduction& reduction, RomStart start = {},
                       std::vector<uint8_t> workingBuffer = {},
                       compress::Choice chunks = kRomChunkCompression,
                       LargeLayers large = LargeLayers::Streamed);

// The start position as header field 3 stores it: each coordinate held to
// 0..65535 (the console clamps it to the map anyway).
int32_t PackStartPosition(RomStart start);

// The base ROM, zero bytes up to the next multiple of 1024 (none when it is
// one already), the marker, then the block.
std::vector<uint8_t> MergeRomImage(const std::vector<uint8_t>& baseRom,
                                   const std::vector<uint8_t>& block);

} // namespace brixa::rom
