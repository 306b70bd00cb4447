#pragma once

#include "model/MapProject.h"
#include "model/Tileset.h"

#include <cstdint>
#include <vector>

namespace brixa::io {

// Scores of 64 that generation with the match filter accepts: 59 of the 64
// pixels (the "90%" of the wizard) must agree.
inline constexpr int kMinimumFilteredScore = 59;

// Bit p (p = row x 8 + column, rows from the top) is set when that pixel of
// the tile is opaque. 0 for a tile outside the tileset.
uint64_t TileOpacityMask(const model::Tileset& tileset, int tile);

// The collision tile whose opacity agrees with the mask in most of the 64
// positions; the first one wins a tie. With the filter, a best score below 59
// gives tile 0.
int BestCollisionTile(uint64_t mask, const std::vector<uint64_t>& collisionMasks, bool matchFilter);

// Guesses the collision layer of a tile page: cell i gets the collision tile
// that best matches the shape of tile i. Does nothing without a layer or
// without a collision tileset in the project. Cell flags are kept.
void AutoGenerateCollision(const model::MapProject& project, model::MapLayer* layer,
                           const model::Tileset& tileset, bool matchFilter);

} // namespace brixa::io
