/*
 * Picks collision tiles by shape: each tile becomes a 64-bit mask of its opaque pixels, and the
 * collision tile whose mask differs in the fewest bits wins. AutoGenerateCollision builds the
 * collision masks once and then matches every cell it fills against them.
 */
#include "io/CollisionGeneration.h"

#include <algorithm>
#include <bit>

namespace brixa::io {

using model::kTilePixels;

uint64_t TileOpacityMask(const model::Tileset& tileset, int tile) {
    uint8_t pixels[kTilePixels];
    if (!model::GetTilePixels(tileset, tile, pixels))
        return 0;
    uint64_t mask = 0;
    for (int p = 0; p < kTilePixels; ++p) {
        // The 1 must be 64 bits wide, as p runs up to 63.
        if (!model::isTransparentIndex(pixels[p]))
            mask |= uint64_t(1) << p;
    }
    return mask;
}

int BestCollisionTile(uint64_t mask, const std::vector<uint64_t>& collisionMasks,
                      bool matchFilter) {
    int best = 0;
    // Below every real score, so the first tile is taken even at score 0.
    int bestScore = -1;
    for (std::size_t t = 0; t < collisionMasks.size(); ++t) {
        // XOR leaves the differing pixels: 5 of them score 59 and pass the filter, 6 score 58 and
        // give tile 0.
        const int score = kTilePixels - std::popcount(mask ^ collisionMasks[t]);
        if (score > bestScore) {
            bestScore = score;
            best = int(t);
        }
    }
    if (matchFilter && bestScore < kMinimumFilteredScore)
        return 0;
    return best;
}

void AutoGenerateCollision(const model::MapProject& project, model::MapLayer* layer,
                           const model::Tileset& tileset, bool matchFilter) {
    const model::Tileset* collisionTiles = project.collisionTileset;
    if (!layer || !layer->cells || !collisionTiles)
        return;

    std::vector<uint64_t> collisionMasks(std::size_t(std::max(collisionTiles->tileCount, 0)));
    for (std::size_t t = 0; t < collisionMasks.size(); ++t)
        collisionMasks[t] = TileOpacityMask(*collisionTiles, int(t));

    // Cells beyond the last tile keep their contents.
    const std::size_t count =
        std::min(layer->cellCount(), std::size_t(std::max(tileset.tileCount, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        model::TileCell& cell = layer->cells[i];
        cell.tile = uint16_t(
            BestCollisionTile(TileOpacityMask(tileset, int(i)), collisionMasks, matchFilter));
        cell.palette = 0;
        cell.tileset = uint8_t(collisionTiles->id);
        // Shapes were compared unflipped, so both flip bits are cleared; the other attribute bits
        // stay.
        cell.attributes &= uint8_t(~(model::kAttrHFlip | model::kAttrVFlip));
    }
}

} // namespace brixa::io
