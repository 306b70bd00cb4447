#pragma once

// Small maps and tilesets built in code for the reduction tests.

#include "model/MapProject.h"
#include "model/TilesetRegistry.h"

#include <array>
#include <memory>

namespace brixa::exporting::fixture {

using Pixels = std::array<uint8_t, 64>;

// A tileset of tilesAcross x tilesDown blank tiles and a black palette.
inline model::Tileset& addTileset(model::TilesetRegistry& registry, int id, int tilesAcross,
                                  int tilesDown) {
    auto tileset = std::make_unique<model::Tileset>();
    tileset->id = id;
    tileset->path = "tiles" + std::to_string(id) + ".bmp";
    tileset->image.width = tilesAcross * 8;
    tileset->image.height = tilesDown * 8;
    tileset->image.pixels.assign(std::size_t(tileset->image.width * tileset->image.height), 0);
    model::ComputeTileMetrics(*tileset);
    return registry.insert(std::move(tileset));
}

inline void setTile(model::Tileset& tileset, int tile, const Pixels& pixels) {
    model::SetTilePixels(tileset, tile, pixels.data());
}

inline Pixels tilePixels(const model::Tileset& tileset, int tile) {
    Pixels pixels{};
    model::GetTilePixels(tileset, tile, pixels.data());
    return pixels;
}

inline Pixels mirrorPixels(const Pixels& in, bool horizontal, bool vertical) {
    Pixels out{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            out[std::size_t(y * 8 + x)] =
                in[std::size_t((vertical ? 7 - y : y) * 8 + (horizontal ? 7 - x : x))];
    return out;
}

// Pixel (x, y) = (x + 8y + seed) mod 15 + 1: no two of its orientations are equal.
inline Pixels asymmetricPixels(int seed) {
    Pixels pixels{};
    for (int i = 0; i < 64; ++i)
        pixels[std::size_t(i)] = uint8_t((i + seed) % 15 + 1);
    return pixels;
}

inline void setColour(model::Tileset& tileset, int bank, int colour, uint8_t r, uint8_t g,
                      uint8_t b) {
    const std::size_t at = std::size_t((bank * 16 + colour) * 3);
    tileset.image.palette[at] = r;
    tileset.image.palette[at + 1] = g;
    tileset.image.palette[at + 2] = b;
}

// Gives bank `bank` colours 1-15 derived from `shade`, so equal shades give equal banks.
inline void fillBank(model::Tileset& tileset, int bank, int shade) {
    for (int colour = 1; colour < 16; ++colour)
        setColour(tileset, bank, colour, uint8_t(shade * 7 + colour), uint8_t(shade),
                  uint8_t(colour * 16));
}

// A tile layer put on top of the list; all cells zero.
inline model::MapLayer& addLayer(model::MapProject& project, model::LayerKind kind, int width,
                                 int height, bool group2 = false) {
    auto layer = std::make_unique<model::MapLayer>();
    layer->kind = kind;
    layer->width = uint16_t(width);
    layer->height = uint16_t(height);
    layer->tileGroup2 = group2 ? 1 : 0;
    if (kind == model::LayerKind::Entity)
        layer->entities = std::make_unique<uint8_t[]>(model::kEntityArraySize);
    else
        layer->cells = std::make_unique<model::TileCell[]>(layer->cellCount());
    model::MapLayer& ref = *layer;
    project.PushBack(std::move(layer));
    return ref;
}

inline model::TileCell cell(int tileset, int tile, int palette = 0, uint8_t attributes = 0) {
    model::TileCell c;
    c.tileset = uint8_t(tileset);
    c.tile = uint16_t(tile);
    c.palette = uint8_t(palette);
    c.attributes = attributes;
    return c;
}

} // namespace brixa::exporting::fixture
