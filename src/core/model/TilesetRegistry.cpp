#include "model/TilesetRegistry.h"

namespace brixa::model {

Tileset& TilesetRegistry::insert(std::unique_ptr<Tileset> tileset) {
    const int id = tileset->id;
    auto& slot = tilesets_[id];
    slot = std::move(tileset);
    return *slot;
}

std::unique_ptr<Tileset> TilesetRegistry::remove(int id) {
    auto it = tilesets_.find(id);
    if (it == tilesets_.end())
        return nullptr;
    std::unique_ptr<Tileset> taken = std::move(it->second);
    tilesets_.erase(it);
    return taken;
}

Tileset* TilesetRegistry::find(int id) const {
    auto it = tilesets_.find(id);
    return it == tilesets_.end() ? nullptr : it->second.get();
}

Tileset* TilesetRegistry::findByCellId(uint8_t cellTilesetId) const {
    // The field is read as a signed byte, so 128..255 name no tileset.
    const int id = int(int8_t(cellTilesetId));
    return id > 0 ? find(id) : nullptr;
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
