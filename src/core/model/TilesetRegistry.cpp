/*
 * Holds the tilesets in two places that insert() and remove() keep in step: a map that owns them,
 * and an array of plain pointers for the identifiers a cell can name. An identifier outside 1 to
 * 127 goes into the map alone. The searches by kind walk the map, whose ascending order makes the
 * first match the lowest-numbered one.
 */
#include "model/TilesetRegistry.h"

namespace brixa::model {

Tileset& TilesetRegistry::insert(std::unique_ptr<Tileset> tileset) {
    const int id = tileset->id;
    auto& slot = tilesets_[id];
    slot = std::move(tileset);
    if (id > 0 && id <= kMaxTilesetId)
        byCellId_[std::size_t(id)] = slot.get();
    return *slot;
}

std::unique_ptr<Tileset> TilesetRegistry::remove(int id) {
    auto it = tilesets_.find(id);
    if (it == tilesets_.end())
        return nullptr;
    // Moved out first, since erasing the entry would otherwise destroy the tileset.
    std::unique_ptr<Tileset> taken = std::move(it->second);
    tilesets_.erase(it);
    if (id > 0 && id <= kMaxTilesetId)
        byCellId_[std::size_t(id)] = nullptr;
    return taken;
}

Tileset* TilesetRegistry::find(int id) const {
    auto it = tilesets_.find(id);
    return it == tilesets_.end() ? nullptr : it->second.get();
}

Tileset* TilesetRegistry::firstNonCollision() const {
    for (const auto& [id, tileset] : tilesets_) {
        if (!tileset->isCollisionTileset)
            return tileset.get();
    }
    return nullptr;
}

Tileset* TilesetRegistry::firstCollision() const {
    for (const auto& [id, tileset] : tilesets_) {
        if (tileset->isCollisionTileset)
            return tileset.get();
    }
    return nullptr;
}

} // namespace brixa::model
