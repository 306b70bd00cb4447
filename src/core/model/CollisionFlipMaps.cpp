/*
 * Finds, for each collision tile, the tile that can stand in for its mirror images.
 * BuildFlipMaps() reads all tiles once, then mirrors each one three ways and lets bestMatch()
 * score every tile against the result. Painting code looks the answers up through flipped(), so
 * the slow comparison runs only when the maps are built.
 */
#include "model/CollisionFlipMaps.h"

#include "base/Allocation.h"
#include "model/Tileset.h"

#include <array>

namespace brixa::model {

namespace {

using TilePixels = std::array<uint8_t, kTilePixels>;

int equalPixels(const TilePixels& a, const TilePixels& b) {
    int equal = 0;
    for (int i = 0; i < kTilePixels; ++i)
        equal += a[std::size_t(i)] == b[std::size_t(i)] ? 1 : 0;
    return equal;
}

// The tile whose pixels agree most with `mirror`; only a strictly higher count
// replaces the best, so ties go to the lowest index.
uint16_t bestMatch(const std::vector<TilePixels>& tiles, const TilePixels& mirror) {
    int best = 0;
    int bestCount = 0;
    for (std::size_t a = 0; a < tiles.size(); ++a) {
        const int count = equalPixels(tiles[a], mirror);
        if (count > bestCount) {
            bestCount = count;
            best = int(a);
        }
    }
    return uint16_t(best);
}

} // namespace

// With neither flip asked for, no map is chosen and the tile comes back unchanged.
uint16_t CollisionFlipMaps::flipped(uint16_t tile, bool hflip, bool vflip) const {
    const std::vector<uint16_t>* map = nullptr;
    if (hflip && vflip)
        map = &flipMapHV;
    else if (hflip)
        map = &flipMapH;
    else if (vflip)
        map = &flipMapV;
    if (!map || tile >= map->size())
        return tile;
    return (*map)[tile];
}

CollisionFlipMaps BuildFlipMaps(const Tileset& collisionTileset) {
    CollisionFlipMaps maps;
    const int count = collisionTileset.image.empty() ? 0 : collisionTileset.tileCount;
    std::vector<TilePixels> tiles;
    if (count <= 0 || !base::resizeChecked(tiles, std::size_t(count)))
        return maps;
    // Unpacked up front because each tile is compared with three mirrors of every tile, so the
    // work grows with the square of the count.
    for (int tile = 0; tile < count; ++tile)
        GetTilePixels(collisionTileset, tile, tiles[std::size_t(tile)].data());

    // Returning fresh maps drops any that were already sized; empty() looks at flipMapH alone and
    // would otherwise report a half-built set as filled.
    if (!base::resizeChecked(maps.flipMapH, std::size_t(count)) ||
        !base::resizeChecked(maps.flipMapV, std::size_t(count)) ||
        !base::resizeChecked(maps.flipMapHV, std::size_t(count)))
        return {};

    TilePixels mirrored;
    for (int tile = 0; tile < count; ++tile) {
        const auto index = std::size_t(tile);
        GetTilePixelsFlipped(collisionTileset, tile, mirrored.data(), true, false);
        maps.flipMapH[index] = bestMatch(tiles, mirrored);
        GetTilePixelsFlipped(collisionTileset, tile, mirrored.data(), false, true);
        // On the built-in page, tile 14 (lower half solid) turned upside down agrees with empty
        // tile 0 and solid tile 1 in 32 of 64 pixels each; the tie gives tile 0.
        maps.flipMapV[index] = bestMatch(tiles, mirrored);
        GetTilePixelsFlipped(collisionTileset, tile, mirrored.data(), true, true);
        maps.flipMapHV[index] = bestMatch(tiles, mirrored);
    }
    return maps;
}

} // namespace brixa::model
