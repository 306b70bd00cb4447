#pragma once

#include "model/IndexedImage.h"

#include <cstdint>
#include <vector>

namespace brixa::demo {

// Both pages are 16 tiles across; a tile's number is row x 16 + column.
inline constexpr int kPageTilesAcross = 16;

// The background page, 128 x 256 pixels: tile rows 0-23 are a sky panorama
// (gradient, clouds, far mountains) that repeats every 16 tiles across; rows
// 24-31 are a strip of rolling hills over transparent sky, row 24 empty.
inline constexpr int kSkyRows = 24;
inline constexpr int kHillsFirstRow = 24;
inline constexpr int kHillsRows = 8;
model::IndexedImage DrawBackgroundPage();

// The foreground page, 128 x 32 pixels: terrain in palette bank 0 and props
// in bank 1.
namespace terrain {
enum Tile : int {
    Blank = 0,
    GrassTop = 1,
    Dirt = 2,
    DirtStones = 3,
    DeepDirt = 4,
    SlopeUp = 5,        // rises one tile over one tile
    SlopeDown = 6,      // the mirror image of SlopeUp
    GentleUpLow = 7,    // rises one tile over two: the lower half
    GentleUpHigh = 8,   // ... and the upper half
    GentleDownHigh = 9, // mirror images of the two above
    GentleDownLow = 10,
    PlatformLeft = 11,
    PlatformMiddle = 12,
    PlatformRight = 13,
    Bedrock = 14,
    TreeTopLeft = 16, // a tree of 2 x 3 tiles: columns 0-1 of rows 1-3
    BushLeft = 18,    // a bush of 2 x 1 tiles
    Rock = 20,
    Flowers = 21,
    Mushroom = 22,
    Signpost = 23,
};
} // namespace terrain
model::IndexedImage DrawTerrainPage();

// The collision tile (of the built-in collision page) for every tile of the
// terrain page: the shapes of the ground tiles, 0 for props and empty tiles.
std::vector<uint8_t> TerrainCollisionSet();

} // namespace brixa::demo
