#pragma once

#include "model/TileCell.h"
#include "model/Tileset.h"

#include <utility>

namespace brixa::view {

// Where a tile lies in its tileset's texture.
struct TileTexture {
    float leftU = 0.0f;
    float topV = 0.0f;
    float rightU = 0.0f;
    float bottomV = 0.0f;
};

inline TileTexture TileTextureOf(const model::Tileset& tileset, int tile) {
    const float across = tileset.tilesAcross > 0.0f ? tileset.tilesAcross : 1.0f;
    const float row = float(int(float(tile) / across));
    const float column = float(tile) - row * across;
    const float left = column * tileset.uStep;
    const float top = row * tileset.vStep;
    return {left, top, left + tileset.uStep, top + tileset.vStep};
}

// Where a cell's tile lies in its tileset's texture, mirrored as the cell is
// flipped; `across` is the tileset's whole tiles per row. Whole-number
// division, as the tile index and the row length are, so every way of drawing
// the map page gives the same picture.
inline TileTexture CellTextureOf(const model::Tileset& tileset, int across,
                                 const model::TileCell& cell) {
    const int row = int(cell.tile) / across;
    const int column = int(cell.tile) - row * across;
    TileTexture corners;
    corners.leftU = float(column) * tileset.uStep;
    corners.topV = float(row) * tileset.vStep;
    corners.rightU = corners.leftU + tileset.uStep;
    corners.bottomV = corners.topV + tileset.vStep;
    if (cell.attributes & model::kAttrHFlip)
        std::swap(corners.leftU, corners.rightU);
    if (cell.attributes & model::kAttrVFlip)
        std::swap(corners.topV, corners.bottomV);
    return corners;
}

} // namespace brixa::view
