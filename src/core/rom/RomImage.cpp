/*
 * Turns a reduced map into the bytes of a ROM image. BuildRomBlock sends every block through one
 * ByteWriter whose size so far is the next header offset, so the room for the header has to be
 * reserved first and its values are filled in last. The layer writers also add to the error count
 * of the caller's reduction, which is therefore changed by a build. MergeRomImage is a separate
 * last step that puts the finished block behind a base ROM.
 */
#include "rom/RomImage.h"

#include "base/ByteWriter.h"
#include "export/ScreenEntryEncoder.h"
#include "export/StreamedMapLayout.h"
#include "model/Parallax.h"

#include <algorithm>

namespace brixa::rom {

namespace {

using exporting::ExportReduction;

// Keeps every block on a 4-byte boundary: an odd number of 16-bit values gets
// one zero value after it.
void endBlock(base::ByteWriter& data, std::size_t blockStart) {
    // Counts from the block's own start, which works because that start is itself a multiple of 4:
    // the header takes 68 or 80 bytes. Three values are 6 bytes, an odd count, so one zero value
    // brings the block to 8.
    if (((data.size() - blockStart) / 2) % 2 != 0)
        data.u16(0);
}

// The buffer starts with the header, so an offset is simply the size so far.
int32_t offsetOf(const base::ByteWriter& data) {
    return int32_t(data.size());
}

// Writes each field lowest byte first whatever the host's byte order, so 0x00010044 becomes 44 00
// 01 00. `fields` must be the count the header was reserved with: writing 20 fields over a
// 17-field header would overwrite the first 12 bytes of the palettes.
void patchHeader(std::vector<uint8_t>& bytes,
                 const std::array<int32_t, kRomHeaderFieldCount>& header, std::size_t fields) {
    for (std::size_t i = 0; i < fields; ++i) {
        const auto value = uint32_t(header[i]);
        for (std::size_t b = 0; b < 4; ++b)
            bytes[i * 4 + b] = uint8_t(value >> (8 * b));
    }
}

// The block has the same length for every map. A palette that cannot be encoded still takes its
// place as zeros, so those after it keep their index.
void writePalettes(base::ByteWriter& data, const model::TilesetRegistry& registry,
                   const ExportReduction& reduction) {
    const std::size_t start = data.size();
    int written = 0;
    for (exporting::PaletteKey key : reduction.uniquePalettes) {
        if (written == exporting::kMaxPalettes)
            break;
        const auto colours = exporting::encodePalette(registry, key, 0, 0);
        for (int i = 0; i < exporting::kPaletteColours; ++i)
            data.u16(colours ? (*colours)[std::size_t(i)] : 0);
        ++written;
    }
    // Fills the places left over: with 5 palettes written, kMaxPalettes - 5 palettes of zeros
    // follow.
    data.zeros(std::size_t(exporting::kMaxPalettes - written) * exporting::kPaletteColours * 2);
    endBlock(data, start);
}

// Splits each 32-bit row into two values, low half first: 0x87654321 goes out as 0x4321, then
// 0x8765. There is no upper limit here, unlike in writePalettes; PackMapForRom refuses too many
// tiles before it builds.
void writeTiles(base::ByteWriter& data, const ExportReduction& reduction) {
    const std::size_t start = data.size();
    for (const exporting::UniqueTile& tile : reduction.group(1).uniqueTiles) {
        for (uint32_t row : tile.rows) {
            data.u16(uint16_t(row & 0xFFFF));
            data.u16(uint16_t(row >> 16));
        }
    }
    endBlock(data, start);
}

// A layer without cells writes nothing, so its offset equals that of whatever comes next, although
// the header still gets its width and height.
void writeCollision(base::ByteWriter& data, const model::MapLayer& layer) {
    const std::size_t start = data.size();
    if (layer.cells) {
        for (std::size_t i = 0; i < layer.cellCount(); ++i)
            data.u16(layer.cells[i].flags);
    }
    endBlock(data, start);
}

// A streamed layer keeps every cell in its place: one that draws no tile
// becomes entry 0.
void writeStreamedLayer(base::ByteWriter& data, const model::MapLayer& layer,
                        const model::TilesetRegistry& registry, ExportReduction& reduction,
                        compress::Choice chunks) {
    // Starting from zeros means a layer without cells is still laid out at its full size, as
    // entries of 0.
    std::vector<uint16_t> entries(layer.cellCount(), 0);
    if (layer.cells) {
        const exporting::ScreenEntryEncoder encoder(reduction, registry, 1);
        for (std::size_t i = 0; i < layer.cellCount(); ++i)
            if (!encoder.encode(layer.cells[i], entries[i]))
                ++reduction.tileErrorCount;
    }
    exporting::StreamedMapLayout layout;
    std::string message;
    // A layer has 1 to 65535 cells a side and chunks never outgrow a stream,
    // so the layout is always made.
    exporting::LayOutStreamedMap(entries.data(), layer.width, layer.height, chunks, layout,
                                 message);
    data.bytes(layout.bytes.data(), layout.bytes.size());
}

// A cell that fails to encode is skipped, so the entries after it move up one place: 10 cells with
// one failure give 9 values, and endBlock then adds a zero.
void writeTileLayer(base::ByteWriter& data, const model::MapLayer& layer,
                    const model::TilesetRegistry& registry, ExportReduction& reduction) {
    const std::size_t start = data.size();
    if (layer.cells) {
        const exporting::ScreenEntryEncoder encoder(reduction, registry, 1);
        uint16_t entry = 0;
        for (std::size_t i = 0; i < layer.cellCount(); ++i) {
            if (encoder.encode(layer.cells[i], entry))
                data.u16(entry);
            else
                ++reduction.tileErrorCount;
        }
    }
    endBlock(data, start);
}

// The header grows by the streamed-layout fields only when a layer needs
// them, so images of maps that fit the hardware stay as they were.
bool streams(const model::MapLayer& layer, LargeLayers large) {
    return large == LargeLayers::Streamed && exporting::NeedsStreaming(layer.width, layer.height);
}

// Has to count slots just as BuildRomBlock does, since the header length is fixed before any layer
// is written. Only layers that get a slot matter: a large fourth tile layer does not lengthen the
// header.
std::size_t headerFieldsFor(const model::MapProject& project, LargeLayers large) {
    int slot = 0;
    for (const model::MapLayer* layer = project.firstLayer; layer && slot < kRomTileLayerSlots;
         layer = layer->next) {
        if (!layer->isGraphicsLayer())
            continue;
        if (streams(*layer, large))
            return kRomHeaderFieldCount;
        ++slot;
    }
    return kRomPlainHeaderFieldCount;
}

} // namespace

// Clamping comes first, so a large x cannot spill into the bits of y: x 70000 and y 2 give
// 0x0002FFFF, and a negative coordinate becomes 0. The shift is done unsigned because a y of 32768
// or more reaches the top bit; the returned value is then negative but has the right bits.
int32_t PackStartPosition(RomStart start) {
    const auto held = [](int32_t value) { return uint32_t(std::clamp(value, 0, 0xFFFF)); };
    return int32_t(held(start.x) | held(start.y) << 16);
}

RomBlock BuildRomBlock(const model::MapProject& project, const model::TilesetRegistry& registry,
                       ExportReduction& reduction, RomStart start,
                       std::vector<uint8_t> workingBuffer, compress::Choice chunks,
                       LargeLayers large) {
    RomBlock block;
    auto& header = block.header;
    base::ByteWriter data;
    // Clearing drops the contents but keeps the capacity, so a block that fits in the buffer
    // handed over is written without allocating again.
    data.buffer() = std::move(workingBuffer);
    data.buffer().clear();
    const std::size_t headerFields = headerFieldsFor(project, large);
    // Holds the header's place so that offsets count from its first byte. The palettes therefore
    // start at 68, or at 80 when a layer is streamed.
    data.zeros(headerFields * 4);

    header[kFieldPaletteOffset] = offsetOf(data);
    writePalettes(data, registry, reduction);
    header[kFieldTileOffset] = offsetOf(data);
    writeTiles(data, reduction);
    header[kFieldTileLength] = offsetOf(data) - header[kFieldTileOffset];

    int slot = 0;
    // Tile layers take slots in list order, and a collision layer takes none. The second tile
    // layer gets slot 1, so a plain one fills fields 9, 12 and 15. With several collision layers,
    // the header describes the last.
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (layer->kind == model::LayerKind::Collision) {
            header[kFieldCollisionWidth] = layer->width;
            header[kFieldCollisionHeight] = layer->height;
            header[kFieldCollisionOffset] = offsetOf(data);
            writeCollision(data, *layer);
        } else if (layer->isGraphicsLayer() && slot < kRomTileLayerSlots &&
                   streams(*layer, large)) {
            header[kFieldLayerStreamed + slot] = offsetOf(data);
            header[kFieldLayerParallax + slot] = model::ParallaxFixed(layer->parallaxX);
            writeStreamedLayer(data, *layer, registry, reduction, chunks);
            ++slot;
        } else if (layer->isGraphicsLayer() && slot < kRomTileLayerSlots) {
            header[kFieldLayerOffset + slot] = offsetOf(data);
            header[kFieldLayerWidth + slot] = layer->width;
            header[kFieldLayerParallax + slot] = model::ParallaxFixed(layer->parallaxX);
            writeTileLayer(data, *layer, registry, reduction);
            ++slot;
        }
    }

    header[kFieldStartPosition] = PackStartPosition(start);
    // Only valid once every layer is written, as it marks where the last block stops.
    header[kFieldDataEnd] = offsetOf(data);
    patchHeader(data.buffer(), header, headerFields);
    block.bytes = std::move(data.buffer());
    return block;
}

std::vector<uint8_t> MergeRomImage(const std::vector<uint8_t>& baseRom,
                                   const std::vector<uint8_t>& block) {
    base::ByteWriter merged;
    // The outer remainder turns a full 1024 into 0 when the size is already a multiple. A base ROM
    // of 1500 bytes leaves 476 over and gets 548 zeros, which puts the marker at 2048.
    const std::size_t fill = (kRomAlignment - baseRom.size() % kRomAlignment) % kRomAlignment;
    merged.reserve(baseRom.size() + fill + kRomMarkerSize + block.size());
    merged.bytes(baseRom.data(), baseRom.size());
    merged.zeros(fill);
    merged.bytes(kRomMarker, kRomMarkerSize);
    merged.bytes(block.data(), block.size());
    return std::move(merged.buffer());
}

} // namespace brixa::rom
