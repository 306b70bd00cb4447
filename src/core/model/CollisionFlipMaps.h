#pragma once

#include <cstdint>
#include <vector>

namespace brixa::model {

struct Tileset;

// For each tile of the collision tileset, the collision tile that best matches
// its horizontal, vertical and both-ways mirror image. Collision cells are
// never stored flipped: flipped painting and flipped layers exchange tiles
// through these maps instead.
struct CollisionFlipMaps {
    std::vector<uint16_t> flipMapH;
    std::vector<uint16_t> flipMapV;
    std::vector<uint16_t> flipMapHV;

    bool empty() const { return flipMapH.empty(); }
    // The tile standing for `tile` mirrored as asked; a tile the maps do not
    // cover is returned as it is.
    uint16_t flipped(uint16_t tile, bool hflip, bool vflip) const;
};

// Compares every tile with every mirrored tile pixel by pixel; the tile with
// the most equal pixels wins, the lowest index on a tie (tile 0 when no pixel
// is equal). Empty maps for a tileset without tiles or when memory runs out.
CollisionFlipMaps BuildFlipMaps(const Tileset& collisionTileset);

} // namespace brixa::model
