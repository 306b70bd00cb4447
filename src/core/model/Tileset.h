#pragma once

#include "model/IndexedImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::model {

inline constexpr int kTileSize = 8;
inline constexpr int kTilePixels = 64;
// A cell names its tile in a 16-bit field read as signed, so a page can offer
// at most this many tiles (2048 x 1024 pixels, for example).
inline constexpr int kMaxPageTiles = 32768;

// One tile page: a palettised image cut into 8 x 8 tiles, its texture, a
// display name and optionally a collision set.
struct Tileset {
    int32_t id = -1;
    bool textureUploaded = false;
    int64_t texture = -1;
    bool isCollisionTileset = false;
    bool hasCollisionSet = false;
    std::vector<uint8_t> collisionSet; // one collision value per tile
    IndexedImage image;
    int32_t tileCount = 0;
    float uStep = 0.0f;
    float vStep = 0.0f;
    float tilesAcross = 0.0f;
    float tilesDown = 0.0f;
    std::string path;
    std::string name;
    int32_t labelWidth = 0;
    int32_t labelHeight = 0;
    // Per tile of the image, how its texels cover what lies below: not at
    // all (every alpha 0, so drawing it changes no pixel), completely (every
    // alpha 255) or in part. Set with the texture.
    enum class Cover : uint8_t { Partly, Nothing, Completely };
    std::vector<Cover> tileCover;
    // The page's pixels as the texture was made from them (RGBA, the image's
    // size), for views that draw tiles themselves.
    std::vector<uint8_t> rgba;
    // Different for every texture made in the process, so whoever keeps
    // geometry of the texture notices a new one even under the same name.
    uint64_t textureSerial = 0;

    int tilesAcrossCount() const { return image.width / kTileSize; }
    Cover coverOf(int tile) const {
        return tile >= 0 && std::size_t(tile) < tileCover.size() ? tileCover[std::size_t(tile)]
                                                                 : Cover::Partly;
    }
    bool drawsNothing(int tile) const { return coverOf(tile) == Cover::Nothing; }
};

// tileCount, uStep, vStep, tilesAcross, tilesDown from the image size; false
// when the image has no size.
bool ComputeTileMetrics(Tileset& tileset);

// Smallest blank tile index >= start, or 0 when there is none.
int FirstBlankTile(const Tileset& tileset, int start);

bool GetTilePixels(const Tileset& tileset, int tile, uint8_t out[kTilePixels]);
bool SetTilePixels(Tileset& tileset, int tile, const uint8_t in[kTilePixels]);
// Output pixel (x, y) takes the tile's pixel at (hflip ? 7 - x : x, vflip ? 7 - y : y).
bool GetTilePixelsFlipped(const Tileset& tileset, int tile, uint8_t out[kTilePixels], bool hflip,
                          bool vflip);

// High nibble of the tile's top-left pixel; 0 for a tile outside the image.
uint8_t TilePaletteBank(const Tileset& tileset, int tile);
// True when all 64 pixels are index 0, and also for a tile that does not
// exist: no image, or an index outside 0 .. tileCount - 1.
bool IsBlankTile(const Tileset& tileset, int tile);

void DestroyTileset(Tileset& tileset);

} // namespace brixa::model
