#pragma once

#include "model/Tileset.h"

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

} // namespace brixa::view
