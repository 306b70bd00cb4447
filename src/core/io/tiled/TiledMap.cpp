/*
 * Turns a gid into the tileset that owns it and the tile's index there.
 */
#include "io/tiled/TiledMap.h"

namespace brixa::io::tiled {

std::optional<TileOfGid> FindTile(const TiledMap& map, uint32_t gid) {
    gid &= ~kGidFlagBits;
    if (gid == 0)
        return std::nullopt;
    const TilesetUse* owner = nullptr;
    // The highest firstGid not above gid wins, in any list order: with 1 and 101, gid 105 gives
    // tile 4.
    for (const TilesetUse& use : map.tilesets)
        if (use.firstGid <= gid && (!owner || use.firstGid > owner->firstGid))
            owner = &use;
    if (!owner)
        return std::nullopt;
    const uint32_t tile = gid - owner->firstGid;
    // A tileCount of zero skips this bound.
    if (owner->tileset.tileCount > 0 && tile >= uint32_t(owner->tileset.tileCount))
        return std::nullopt;
    return TileOfGid{owner, int(tile)};
}

} // namespace brixa::io::tiled
