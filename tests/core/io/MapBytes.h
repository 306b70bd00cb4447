#pragma once

// Builds map files byte by byte, in the layouts of every version, so tests
// do not depend on the writer they check.

#include "model/IndexedImage.h"
#include "model/TileCell.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixa::testing {

// A byte buffer whose methods append at the end and return the object, so calls chain in file
// order. Nothing is aligned or padded unless the caller asks for it.
class Bytes {
public:
    Bytes& u8(uint8_t value) {
        data.push_back(value);
        return *this;
    }
    // Low byte first: 0x1234 is stored as 34 12. The wider writers build on this, so the result
    // does not depend on the machine's byte order.
    Bytes& u16(uint16_t value) { return u8(uint8_t(value)).u8(uint8_t(value >> 8)); }
    Bytes& i32(int32_t value) {
        // Unsigned, so the shift brings in zeros for negative values too; -1 becomes four FF
        // bytes.
        const auto bits = uint32_t(value);
        return u16(uint16_t(bits)).u16(uint16_t(bits >> 16));
    }
    Bytes& f32(float value) {
        uint32_t bits = 0;
        // Copies the bit pattern instead of converting the number: 1.0f is stored as 00 00 80 3F.
        std::memcpy(&bits, &value, 4);
        return i32(int32_t(bits));
    }
    // Adds neither a terminator nor a length; callers write those themselves.
    Bytes& text(std::string_view chars) {
        data.insert(data.end(), chars.begin(), chars.end());
        return *this;
    }
    // The text in a field of `width` bytes, zero-filled.
    Bytes& fixed(std::string_view chars, std::size_t width) {
        text(chars.substr(0, width));
        // The min keeps the unsigned subtraction from wrapping when the text is longer than the
        // field. "Main" in 32 bytes gets 28 zeros; text of 32 or more characters fills the field
        // and leaves no terminating zero.
        return zeros(width - std::min(chars.size(), width));
    }
    Bytes& zeros(std::size_t count) {
        data.insert(data.end(), count, 0);
        return *this;
    }
    Bytes& append(const std::vector<uint8_t>& bytes) {
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    std::size_t size() const { return data.size(); }

    std::vector<uint8_t> data;
};

struct HeaderFields {
    uint8_t unoptimised = 0;
    int32_t nextTilesetId = 2;
    int32_t activeTilesetId = 2;
    uint8_t showMapGrid = 1;
    uint8_t showTileGrid = 0;
    uint8_t autoPaintCollision = 1;
    std::string path = "/old/place/map.brx";
};

// Version 1 has no first line; 2 and 3 keep 128-byte paths; 1 and 2 have no
// unoptimised byte.
inline void putHeader(Bytes& out, int version, const HeaderFields& header, int32_t layerCount) {
    // With the lines below, a version 1 header takes 8 + 3 + 128 + 4 = 143 bytes, and a version 4
    // header 9 + 1 + 8 + 3 + 256 + 4 = 281.
    if (version >= 2)
        out.text("Brixa_v" + std::to_string(version) + "\n");
    if (version >= 3)
        out.u8(header.unoptimised);
    out.i32(header.nextTilesetId).i32(header.activeTilesetId);
    out.u8(header.showMapGrid).u8(header.showTileGrid).u8(header.autoPaintCollision);
    out.fixed(header.path, version >= 4 ? 256 : 128);
    // Written as given, so it must match the number of layers put afterwards if the file is to be
    // valid.
    out.i32(layerCount);
}

struct LayerFields {
    int32_t kind = 0;
    std::string name = "layer";
    uint8_t visible = 1;
    uint8_t alpha = 0;
    uint8_t locked = 0;
    uint16_t width = 2;
    uint16_t height = 2;
    float parallaxX = 1.0f;
    float parallaxY = 1.0f;
    uint8_t tileGroup2 = 0;
    // Version 8's background settings as stored: kind, wrap, pinned blocks + 1.
    std::array<uint8_t, 4> background = {};
    // The old record's kind bytes (offsets 43 and 44).
    uint8_t collisionByte = 0;
    uint8_t primaryByte = 0;
};

// Versions 1 to 5.
inline void putOldRecord(Bytes& out, const LayerFields& layer) {
    // The record is 68 bytes long. Links and name take 40, so the three flags sit at offsets 40 to
    // 42 and the kind bytes follow them.
    out.i32(0x11111111).i32(0x22222222); // stale link values, ignored
    out.fixed(layer.name, 32);
    out.u8(layer.visible).u8(layer.alpha).u8(layer.locked);
    out.u8(layer.collisionByte).u8(layer.primaryByte);
    // Three filler bytes bring the next float to offset 48. They are non-zero, so a reader that
    // mistakes them for data gets odd values.
    out.u8(0xAA).u8(0xBB).u8(0xCC).f32(3.5f);
    out.u16(layer.width).u16(layer.height).f32(layer.parallaxX).f32(layer.parallaxY);
    out.i32(0x33333333); // content slot
}

// Version 6 (64 bytes) and 7 (96 bytes); with `background`, version 8 (96
// bytes, the background settings after the tile group).
inline void putRecord(Bytes& out, const LayerFields& layer, bool full, bool background = false) {
    out.i32(0x11111111).i32(0x22222222);
    out.i32(layer.kind);
    out.fixed(layer.name, 32);
    out.u8(layer.visible).u8(layer.alpha).u8(layer.locked).u8(0);
    out.u16(layer.width).u16(layer.height).f32(layer.parallaxX).f32(layer.parallaxY);
    out.i32(0x33333333);
    if (full) {
        out.u8(layer.tileGroup2);
        int reserved = 31;
        if (background) {
            for (uint8_t value : layer.background)
                out.u8(value);
            reserved -= int(layer.background.size());
        }
        for (int i = 0; i < reserved; ++i)
            out.u8(0x5A); // reserved: the reader ignores whatever is there
    }
}

// Eight bytes a cell, written field by field, so the file layout does not depend on how the
// compiler arranges TileCell.
inline void putCells(Bytes& out, const std::vector<model::TileCell>& cells) {
    for (const model::TileCell& cell : cells)
        out.u16(cell.tile)
            .u8(cell.tileset)
            .u8(cell.palette)
            .u16(cell.flags)
            .u8(cell.attributes)
            .u8(cell.reserved);
}

// Version 1: tile, tileset, palette, attribute byte, one ignored byte. Only
// bits 0-2 of the attribute byte mean anything; the rest is set to show that
// the reader drops it.
inline void putVersion1Cells(Bytes& out, const std::vector<model::TileCell>& cells) {
    // Six bytes a cell: flags and reserved are not stored, so they cannot survive a round trip.
    // Attributes 2 is written as 0xFA, from which the low three bits give 2 again.
    for (const model::TileCell& cell : cells)
        out.u16(cell.tile)
            .u8(cell.tileset)
            .u8(cell.palette)
            .u8(uint8_t(cell.attributes | 0xF8))
            .u8(0xEE);
}

// Makes cells whose values follow from their index, so a shifted or skipped cell shows up. Cell 5
// gets tile 16, palette 5, flags 0x8006, attributes 1 and reserved 5. Attributes stay within 0 to
// 3, which fits the three bits that version 1 keeps. The count must not be negative.
inline std::vector<model::TileCell> numberedCells(int count, uint8_t tileset) {
    std::vector<model::TileCell> cells(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        cells[std::size_t(i)].tile = uint16_t(i * 3 + 1);
        cells[std::size_t(i)].tileset = tileset;
        cells[std::size_t(i)].palette = uint8_t(i % 16);
        cells[std::size_t(i)].flags = uint16_t(0x8001 + i);
        cells[std::size_t(i)].attributes = uint8_t(i % 4);
        cells[std::size_t(i)].reserved = uint8_t(i);
    }
    return cells;
}

// Pixels and collision values start empty and the palette all zero. Set width, height and id
// first, then call fill, which sizes and numbers the data from them.
struct TilesetFields {
    uint8_t isCollision = 0;
    uint8_t hasCollisionSet = 0;
    int32_t id = 2;
    std::string path = "tiles/grass.bmp";
    std::string name = "grass";
    int32_t width = 16;
    int32_t height = 8;
    std::vector<uint8_t> pixels = {};       // top row first; see fill()
    std::vector<uint8_t> collisionSet = {}; // one per tile
    std::array<uint8_t, model::kPaletteBytes> palette = {};
    // Stored lengths that disagree with the data, for damaged files.
    std::optional<int32_t> pathLength = {};
    std::optional<int32_t> nameLength = {};
    std::optional<int32_t> bitmapLength = {};

    TilesetFields& fill() {
        pixels.resize(std::size_t(width) * std::size_t(height));
        // The id shifts the pattern, so tilesets with different ids hold different pixels. With id
        // 4 the first pixels are 4, 11, 18, and pixel 36 wraps to (252 + 4) % 251 = 5.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t((i * 7 + std::size_t(id)) % 251);
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i] = uint8_t(255 - i % 256);
        // One value per 8x8 tile: 16x8 pixels make two tiles, numbered 1 and 2. The values are
        // filled in even if hasCollisionSet is 0, but putTileset writes them only when that flag
        // is set.
        collisionSet.assign(std::size_t(width * height / 64), 0);
        for (std::size_t i = 0; i < collisionSet.size(); ++i)
            collisionSet[i] = uint8_t(i + 1);
        return *this;
    }
};

// An 8-bit BMP with a 256-entry colour table and bottom-up rows.
inline std::vector<uint8_t> embeddedBmp(const TilesetFields& tileset) {
    Bytes bmp;
    // Rows are stored without padding, which BMP allows when the width is a multiple of four, as
    // whole 8-pixel tiles give. The pixels must already hold width times height bytes, because the
    // row copies below do not check.
    const int32_t pixelBytes = tileset.width * tileset.height;
    // 1078 is where the rows start: 14 bytes of file header, 40 of bitmap header and 256 * 4 of
    // colour table. A 16x8 tileset gives a file of 1206 bytes.
    bmp.text("BM").i32(1078 + pixelBytes).i32(0).i32(1078);
    bmp.i32(40).i32(tileset.width).i32(tileset.height).u16(1).u16(8).i32(0).i32(pixelBytes);
    bmp.i32(2835).i32(2835).i32(256).i32(0);
    for (int i = 0; i < 256; ++i) {
        const std::size_t at = std::size_t(i) * 3;
        // BMP stores blue, green, red and a spare byte, so the red, green, blue palette is read
        // backwards.
        bmp.u8(tileset.palette[at + 2]).u8(tileset.palette[at + 1]).u8(tileset.palette[at]).u8(0);
    }
    // The last row goes first, since a positive BMP height means bottom-up. The counter is signed
    // so that the loop can end at -1.
    for (int32_t y = tileset.height - 1; y >= 0; --y)
        bmp.append(
            std::vector<uint8_t>(tileset.pixels.begin() + std::ptrdiff_t(y) * tileset.width,
                                 tileset.pixels.begin() + std::ptrdiff_t(y + 1) * tileset.width));
    return bmp.data;
}

// Pixel data format 1 (embedded BMP, versions 1 to 4) or 2 (raw, 5 to 7).
inline void putTileset(Bytes& out, const TilesetFields& tileset, int pixelFormat) {
    out.u8(tileset.isCollision).u8(tileset.hasCollisionSet).i32(tileset.id);
    // Tile steps, then tile counts, all as floats: 16x8 gives 0.5 and 1, then 2 and 1. Neither
    // size may be zero.
    out.f32(8.0f / float(tileset.width)).f32(8.0f / float(tileset.height));
    out.f32(float(tileset.width / 8)).f32(float(tileset.height / 8));
    // The stored length counts the closing zero, so "tiles/grass.bmp" gives 16. An override
    // changes just this number; the text after it stays whole, which puts the two in conflict.
    out.i32(tileset.pathLength.value_or(int32_t(tileset.path.size() + 1)));
    out.text(tileset.path).u8(0);
    out.i32(tileset.nameLength.value_or(int32_t(tileset.name.size() + 1)));
    out.text(tileset.name).u8(0);
    out.i32(30).i32(13).i32(tileset.width).i32(tileset.height);
    // No length goes before the values, so a reader has to work it out from the width and height;
    // the vector must hold one byte per tile.
    if (tileset.hasCollisionSet)
        out.append(tileset.collisionSet);
    if (pixelFormat == 2) {
        // Raw pixels go top row first, followed by the palette in red, green, blue order, with no
        // length before either.
        out.append(tileset.pixels);
        out.append(std::vector<uint8_t>(tileset.palette.begin(), tileset.palette.end()));
    } else {
        const std::vector<uint8_t> bmp = embeddedBmp(tileset);
        out.i32(tileset.bitmapLength.value_or(int32_t(bmp.size()))).append(bmp);
    }
}

inline int pixelFormatOf(int version) {
    return version >= 5 ? 2 : 1;
}

// A tile layer's record and cells in the layout of the version.
inline void putLayer(Bytes& out, int version, const LayerFields& layer,
                     const std::vector<model::TileCell>& cells) {
    if (version <= 5)
        putOldRecord(out, layer);
    else
        putRecord(out, layer, version >= 7, version >= 8);
    if (version == 1)
        putVersion1Cells(out, cells);
    else
        putCells(out, cells);
}

// A small valid map of the given version: a collision layer, the primary
// layer and a secondary layer (named by kind bytes in old versions), from
// version 6 an entity layer, and one tileset with a collision set.
struct SampleMap {
    HeaderFields header;
    std::vector<LayerFields> layers;
    // Runs parallel to layers: entry i holds the cells of layer i, so adding or removing a layer
    // means doing the same here.
    std::vector<std::vector<model::TileCell>> cells;
    TilesetFields tileset;

    explicit SampleMap(int version) {
        header.unoptimised = 1;
        header.nextTilesetId = 9;
        header.activeTilesetId = 4;
        header.showMapGrid = 0;
        header.showTileGrid = 1;
        header.autoPaintCollision = 0;
        layers = {{.kind = 1,
                   .name = "Collision",
                   .alpha = 1,
                   .width = 3,
                   .height = 2,
                   .collisionByte = 1},
                  {.kind = 0,
                   .name = "Main",
                   .locked = 1,
                   .width = 3,
                   .height = 2,
                   .tileGroup2 = 1,
                   .background = {2, 1, 2, 32},
                   .primaryByte = 1},
                  {.kind = 2,
                   .name = "Back",
                   .visible = 0,
                   .width = 2,
                   .height = 1,
                   .parallaxX = 0.5f,
                   .parallaxY = 0.25f,
                   .tileGroup2 = 1}};
        for (const LayerFields& layer : layers)
            cells.push_back(numberedCells(layer.width * layer.height, 4));
        tileset.id = 4;
        tileset.hasCollisionSet = 1;
        tileset.fill();
        // Entity layers came with version 6.
        if (version >= 6) {
            layers.push_back({.kind = 3, .name = "Entities", .width = 3, .height = 2});
            cells.push_back({});
        }
    }

    Bytes build(int version) const {
        Bytes out;
        putHeader(out, version, header, int32_t(layers.size()));
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (layers[i].kind == 3) {
                putRecord(out, layers[i], version >= 7, version >= 8);
                for (int b = 0; b < 1536; ++b)
                    out.u8(uint8_t(b % 48 == 0 ? 1 : b));
                continue;
            }
            putLayer(out, version, layers[i], cells[i]);
        }
        out.i32(1);
        putTileset(out, tileset, pixelFormatOf(version));
        return out;
    }
};

} // namespace brixa::testing
