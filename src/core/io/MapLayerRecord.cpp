/*
 * Translates one layer between its block in a map file and a MapLayer. Reading parses the record
 * into LayerFields by the file's layout, checks the raw values, copies them into the layer and
 * only then loads the content, whose size depends on the checked width and height. Writing has a
 * single layout: a 96-byte record, followed by the entity array or the cells. An array the layer
 * lacks is written as zeros, so that the block keeps the length LayerBlockSize gives.
 */
#include "io/MapLayerRecord.h"

#include "base/Allocation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace brixa::io {

namespace {

using model::LayerKind;
using model::MapLayer;
using model::TileCell;

// These three texts go with OutOfMemory and name no layer; the Damaged messages below do name it.
constexpr const char* kLayerAllocationFailed =
    "Error....layer allocation failed.  Try closing other applications. ";
constexpr const char* kEntityAllocationFailed =
    "Error....entity array allocation failed.  Try closing other applications. ";
constexpr const char* kCellAllocationFailed =
    "Error....tile array allocation failed.  Try closing other applications. ";

std::string layerLabel(int number) {
    return "layer " + std::to_string(number);
}

// The record fields every layout carries, in the current meaning.
struct LayerFields {
    // Held as the raw number, so that checkFields can test it before it is cast to LayerKind.
    int32_t kind = 0;
    char name[model::kLayerNameSize] = {};
    uint8_t visible = 1;
    uint8_t alpha = 0;
    uint8_t locked = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    float parallaxX = 1.0f;
    float parallaxY = 1.0f;
    // A layout without this field or the ones below leaves them at 0, which checkFields accepts
    // and copyFields turns into no tile group, no background and no pinned blocks.
    uint8_t tileGroup2 = 0;
    // Version 8: the background settings, each pinned block stored as its number + 1 (0: none).
    uint8_t background = 0;
    uint8_t affineWrap = 0;
    uint8_t charBlockPlusOne = 0;
    uint8_t screenBlockPlusOne = 0;
};

// Blocks count from 0 but are stored plus one, so the highest stored value allowed equals the
// count itself: 4 stands for character block 3, 32 for screen block 31.
constexpr int kCharBlocks = 4;
constexpr int kScreenBlocks = 32;

// Versions 1 to 5 had no kind field: two flag bytes said collision or primary.
void parseOldRecord(base::ByteReader& record, LayerFields& fields) {
    uint8_t isCollision = 0;
    uint8_t isPrimary = 0;
    // The reads and skips must add up to the record's layout: 8 for the links, 32 for the name, 5
    // flag bytes, 7 skipped, 4 for the size and 8 for the parallax make 64, where the content slot
    // begins.
    record.skip(8); // link slots
    record.bytes(fields.name, sizeof(fields.name));
    record.u8(fields.visible);
    record.u8(fields.alpha);
    record.u8(fields.locked);
    record.u8(isCollision);
    record.u8(isPrimary);
    record.skip(3 + 4); // unused bytes and a float nothing reads
    record.u16(fields.width);
    record.u16(fields.height);
    record.f32(fields.parallaxX);
    record.f32(fields.parallaxY);
    // The content slot at 64 is ignored.
    const LayerKind kind = isCollision ? LayerKind::Collision
                           : isPrimary ? LayerKind::Primary
                                       : LayerKind::Secondary;
    // Any nonzero byte counts as set, and collision wins when both are. No old record can become
    // an entity layer, so cells always follow it.
    fields.kind = int32_t(kind);
}

// Versions 6 to 8; version 6 ends before tileGroup2, which stays 0, and only
// version 8 reads the background settings from the bytes after it.
void parseRecord(base::ByteReader& record, LayerRecordLayout layout, LayerFields& fields) {
    const bool hasTileGroup = layout != LayerRecordLayout::Short64;
    // From here to the end of the content slot is 64 bytes, the whole of a Short64 record; a read
    // of tileGroup2 would run past its end.
    record.skip(8); // link slots
    record.i32(fields.kind);
    record.bytes(fields.name, sizeof(fields.name));
    record.u8(fields.visible);
    record.u8(fields.alpha);
    record.u8(fields.locked);
    record.skip(1); // pad
    record.u16(fields.width);
    record.u16(fields.height);
    record.f32(fields.parallaxX);
    record.f32(fields.parallaxY);
    record.skip(4); // content slot
    if (hasTileGroup)
        record.u8(fields.tileGroup2);
    if (layout == LayerRecordLayout::Background96) {
        record.u8(fields.background);
        record.u8(fields.affineWrap);
        record.u8(fields.charBlockPlusOne);
        record.u8(fields.screenBlockPlusOne);
    }
    // The reserved bytes after them are ignored.
}

// Stops at the first bad value and leaves the layer untouched. It must run before copyFields,
// whose casts and narrowing assume values in range.
bool checkFields(const LayerFields& fields, int number, std::string& message) {
    // Relies on Primary being the lowest kind and Entity the highest; a new kind must lie between
    // them or this test must change.
    if (fields.kind < int32_t(LayerKind::Primary) || fields.kind > int32_t(LayerKind::Entity)) {
        message = layerLabel(number) + " has an unknown kind (" + std::to_string(fields.kind) + ")";
        return false;
    }
    // Infinities are refused here as well as NaN.
    if (!std::isfinite(fields.parallaxX) || !std::isfinite(fields.parallaxY)) {
        message = layerLabel(number) + " has a parallax that is not a number";
        return false;
    }
    if (fields.background >= model::kBackgroundKindCount) {
        message = layerLabel(number) + " has an unknown background kind (" +
                  std::to_string(fields.background) + ")";
        return false;
    }
    if (fields.affineWrap > 1) {
        message = layerLabel(number) + " has a wrap flag of " + std::to_string(fields.affineWrap) +
                  " (0 or 1 expected)";
        return false;
    }
    // A stored 4 passes as block 3; a stored 5 is refused and reported as block 4.
    if (fields.charBlockPlusOne > kCharBlocks) {
        message = layerLabel(number) + " is pinned to character block " +
                  std::to_string(fields.charBlockPlusOne - 1) + ", past the last one (3)";
        return false;
    }
    if (fields.screenBlockPlusOne > kScreenBlocks) {
        message = layerLabel(number) + " is pinned to screen block " +
                  std::to_string(fields.screenBlockPlusOne - 1) + ", past the last one (31)";
        return false;
    }
    // An entity layer may be 0 x 0, since its array has a fixed size. For tile layers this
    // guarantees that readContent gets a count of at least 1.
    if (LayerKind(fields.kind) != LayerKind::Entity && (fields.width == 0 || fields.height == 0)) {
        message = layerLabel(number) + " is " + std::to_string(fields.width) + " x " +
                  std::to_string(fields.height) + " tiles; a tile layer needs at least one cell";
        return false;
    }
    return true;
}

void copyFields(const LayerFields& fields, MapLayer& layer) {
    layer.kind = LayerKind(fields.kind);
    std::memcpy(layer.name, fields.name, sizeof(layer.name));
    layer.name[model::kLayerNameSize - 1] = '\0'; // 31 characters at most
    layer.visible = fields.visible;
    layer.alpha = fields.alpha;
    layer.locked = fields.locked;
    layer.width = fields.width;
    layer.height = fields.height;
    layer.parallaxX = fields.parallaxX;
    layer.parallaxY = fields.parallaxY;
    layer.tileGroup2 = fields.tileGroup2;
    layer.background = model::BackgroundKind(fields.background);
    layer.affineWrap = fields.affineWrap;
    // A stored 0 becomes -1, not pinned, and a stored 4 becomes block 3. WriteLayerRecord adds the
    // 1 back.
    layer.pinnedCharBlock = int8_t(fields.charBlockPlusOne - 1);
    layer.pinnedScreenBlock = int8_t(fields.screenBlockPlusOne - 1);
}

// The whole-array copies below count kCellSize bytes a cell; with padding or a new field in
// TileCell, every cell after the first would be out of step.
static_assert(sizeof(TileCell) == kCellSize);

// Gives the same value on any host: the bytes 0x34, 0x12 make 0x1234.
uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

void decodeStoredCells(const uint8_t* in, std::size_t count, TileCell* cells) {
    if constexpr (std::endian::native == std::endian::little) {
        // The cell's bytes in memory are its bytes in the file.
        std::memcpy(cells, in, count * kCellSize);
        return;
    }
    // On other hosts only the two 16-bit fields need their bytes put in order; the single bytes
    // are taken over as they are.
    for (std::size_t i = 0; i < count; ++i, in += kCellSize) {
        TileCell& cell = cells[i];
        cell.tile = le16(in);
        cell.tileset = in[2];
        cell.palette = in[3];
        cell.flags = le16(in + 4);
        cell.attributes = in[6];
        cell.reserved = in[7];
    }
}

// Version 1 cells: no flags, and only the three attribute bits were stored.
void decodeVersion1Cells(const uint8_t* in, std::size_t count, TileCell* cells) {
    for (std::size_t i = 0; i < count; ++i, in += kVersion1CellSize) {
        TileCell cell;
        cell.tile = le16(in);
        cell.tileset = in[2];
        cell.palette = in[3];
        // The mask keeps other bits of the stored byte out of the attributes.
        cell.attributes = uint8_t(in[4] & model::kAttrOwnedBits);
        cells[i] = cell; // the flags and the reserved byte 0
    }
}

// True where a cell's bytes in the file are its bytes in memory.
bool cellsStoredAsInMemory(const MapLayout& layout) {
    // Both halves are needed: readContent copies file bytes straight into the cells when this is
    // true, which would garble version 1 cells on any host and 16-bit fields on a big-endian one.
    return std::endian::native == std::endian::little && layout.cellSize == kCellSize;
}

// The count is in cells, and the caller must already have made sure that that many stored cells
// lie at the input.
void decodeCells(const MapLayout& layout, const uint8_t* in, std::size_t count, TileCell* cells) {
    if (layout.cellSize == kVersion1CellSize)
        decodeVersion1Cells(in, count, cells);
    else
        decodeStoredCells(in, count, cells);
}

BlockReadResult readContent(base::ByteReader& reader, const MapLayout& layout, int number,
                            MapLayer& layer, std::string& message, const CopyFileBytes& copyCells) {
    if (layer.isEntityLayer()) {
        // The entity array is taken from the reader's memory even when copyCells is given; only
        // cells go through the callback.
        if (!reader.has(model::kEntityArraySize)) {
            message = "the file ends inside the entity array of " + layerLabel(number);
            return BlockReadResult::Damaged;
        }
        layer.entities = base::allocateArray<uint8_t>(model::kEntityArraySize);
        if (!layer.entities) {
            message = kEntityAllocationFailed;
            return BlockReadResult::OutOfMemory;
        }
        reader.bytes(layer.entities.get(), model::kEntityArraySize);
        return BlockReadResult::Read;
    }

    const std::size_t count = layer.cellCount();
    const std::size_t bytes = count * layout.cellSize; // at most 65535^2 x 8: no overflow
    // Must come before the allocation: a damaged record claiming 60000 x 60000 cells of 8 bytes
    // would otherwise ask for 28.8 billion bytes.
    if (!reader.has(bytes)) {
        message = layerLabel(number) + " is " + std::to_string(layer.width) + " x " +
                  std::to_string(layer.height) + " tiles, but only " +
                  std::to_string(reader.remaining()) + " bytes of the file are left for its " +
                  std::to_string(bytes) + " bytes of cells";
        return BlockReadResult::Damaged;
    }
    // Every cell is written below before anything reads it.
    layer.cells = base::allocateArrayForOverwrite<TileCell>(count);
    if (!layer.cells) {
        message = kCellAllocationFailed;
        return BlockReadResult::OutOfMemory;
    }
    if (!copyCells) {
        decodeCells(layout, reader.current(), count, layer.cells.get());
        reader.skip(bytes);
        return BlockReadResult::Read;
    }
    const std::string unreadable = "the cells of " + layerLabel(number) + " could not be read";
    if (cellsStoredAsInMemory(layout)) {
        // The reader's position is passed as an offset in the file, so the reader must have
        // started at the file's first byte. The bytes land directly in the layer, without a buffer
        // between; if the copy fails part way, ReadLayerBlock drops the whole layer.
        if (!copyCells(reader.position(), reinterpret_cast<uint8_t*>(layer.cells.get()), bytes)) {
            message = unreadable;
            return BlockReadResult::Damaged;
        }
        reader.skip(bytes);
        return BlockReadResult::Read;
    }
    // Cells to translate are fetched a slice at a time.
    constexpr std::size_t kSliceCells = std::size_t(1) << 16;
    // A layer smaller than one slice gets a buffer of just its own size.
    const auto slice = base::allocateArray<uint8_t>(std::min(kSliceCells, count) * layout.cellSize);
    if (!slice) {
        message = kCellAllocationFailed;
        return BlockReadResult::OutOfMemory;
    }
    // With 150000 cells the slices are 65536, 65536 and 18928.
    for (std::size_t first = 0; first < count; first += kSliceCells) {
        const std::size_t cells = std::min(kSliceCells, count - first);
        if (!copyCells(reader.position(), slice.get(), cells * layout.cellSize)) {
            message = unreadable;
            return BlockReadResult::Damaged;
        }
        decodeCells(layout, slice.get(), cells, layer.cells.get() + first);
        // Moving on after each slice is what makes position() the offset of the next one.
        reader.skip(cells * layout.cellSize);
    }
    return BlockReadResult::Read;
}

// The reverse of decodeStoredCells: the tile 0x1234 goes out as 0x34, 0x12. The output must have
// room for all the cells.
void encodeCells(const TileCell* cells, std::size_t count, uint8_t* out) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, cells, count * kCellSize);
        return;
    }
    for (std::size_t i = 0; i < count; ++i, out += kCellSize) {
        const TileCell& cell = cells[i];
        out[0] = uint8_t(cell.tile);
        out[1] = uint8_t(cell.tile >> 8);
        out[2] = cell.tileset;
        out[3] = cell.palette;
        out[4] = uint8_t(cell.flags);
        out[5] = uint8_t(cell.flags >> 8);
        out[6] = cell.attributes;
        out[7] = cell.reserved;
    }
}

} // namespace

BlockReadResult ReadLayerBlock(base::ByteReader& reader, const MapLayout& layout, int number,
                               std::unique_ptr<MapLayer>& out, std::string& message,
                               const CopyFileBytes& copyCells) {
    // Emptied first, so that after any failure the caller holds no layer, not even an earlier one.
    out.reset();
    std::unique_ptr<MapLayer> layer = base::allocateObject<MapLayer>();
    if (!layer) {
        message = kLayerAllocationFailed;
        return BlockReadResult::OutOfMemory;
    }

    const std::size_t recordSize = layout.layerRecordSize();
    if (!reader.has(recordSize)) {
        message = "the file ends inside the record of " + layerLabel(number);
        return BlockReadResult::Damaged;
    }
    // The parsers get a reader of their own that ends with the record, so they cannot stray into
    // the content.
    base::ByteReader record(reader.current(), recordSize);
    LayerFields fields;
    if (layout.layerRecord == LayerRecordLayout::Old68)
        parseOldRecord(record, fields);
    else
        parseRecord(record, layout.layerRecord, fields);
    // Skips the full record however much of it the parser read, so unread reserved bytes never
    // shift the content.
    reader.skip(recordSize);

    if (!checkFields(fields, number, message))
        return BlockReadResult::Damaged;
    copyFields(fields, *layer);

    const BlockReadResult content = readContent(reader, layout, number, *layer, message, copyCells);
    // The layer is handed over only when its content is complete; otherwise it is freed here with
    // whatever was loaded.
    if (content == BlockReadResult::Read)
        out = std::move(layer);
    return content;
}

// Must agree byte for byte with WriteLayerBlock, including the zeros written for missing arrays.
std::size_t LayerBlockSize(const MapLayer& layer) {
    const std::size_t content = layer.isEntityLayer() ? std::size_t(model::kEntityArraySize)
                                                      : layer.cellCount() * kCellSize;
    return kLayerRecordSize + content;
}

void WriteLayerRecord(base::ByteWriter& writer, const MapLayer& layer) {
    writer.zeros(8); // link slots
    writer.i32(int32_t(layer.kind));
    writer.fixedString(layer.nameString(), model::kLayerNameSize);
    writer.u8(layer.visible);
    writer.u8(layer.alpha);
    writer.u8(layer.locked);
    writer.u8(0); // pad
    writer.u16(layer.width);
    writer.u16(layer.height);
    writer.f32(layer.parallaxX);
    writer.f32(layer.parallaxY);
    writer.zeros(4); // content slot
    writer.u8(layer.tileGroup2);
    // All four are 0 for a layer without background settings, as version 7 has them.
    writer.u8(uint8_t(layer.background));
    writer.u8(layer.affineWrap);
    // A block of -1, not pinned, is stored as 0 and block 3 as 4.
    writer.u8(uint8_t(layer.pinnedCharBlock + 1));
    writer.u8(uint8_t(layer.pinnedScreenBlock + 1));
    // The fields so far take 69 bytes; these bring the record to 96.
    writer.zeros(27); // reserved

    if (layer.isEntityLayer()) {
        if (layer.entities)
            writer.bytes(layer.entities.get(), model::kEntityArraySize);
        else
            writer.zeros(model::kEntityArraySize);
    }
}

void WriteCells(base::ByteWriter& writer, const TileCell* cells, std::size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        // The cells are laid out as in the file: handed over as they are.
        writer.bytes(cells, count * kCellSize);
        return;
    }
    // A streaming writer takes the cells a buffer at a time.
    const std::size_t chunk = std::clamp<std::size_t>(writer.capacity() / kCellSize, 1, count);
    for (std::size_t done = 0; done < count; done += chunk) {
        const std::size_t part = std::min(chunk, count - done);
        encodeCells(cells + done, part, writer.extend(part * kCellSize));
    }
}

void WriteLayerBlock(base::ByteWriter& writer, const MapLayer& layer) {
    WriteLayerRecord(writer, layer);
    // WriteLayerRecord has already written the entity array, so nothing is left to add.
    if (layer.isEntityLayer())
        return;
    if (layer.cells)
        WriteCells(writer, layer.cells.get(), layer.cellCount());
    else
        writer.zeros(layer.cellCount() * kCellSize);
}

} // namespace brixa::io
