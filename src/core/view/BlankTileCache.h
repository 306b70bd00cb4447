#pragma once

#include "model/TilesetRegistry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace brixa::view {

// Answers, for a cell's tileset field and tile, whether the tileset is
// registered and whether the tile is blank, looking at each tile's pixels
// once. Good for one operation: the registry must not change meanwhile.
class BlankTileCache {
public:
    explicit BlankTileCache(const model::TilesetRegistry& registry);

    bool registered(uint8_t cellTilesetId) const { return tilesets_[cellTilesetId] != nullptr; }
    // False for an unregistered tileset.
    bool isBlank(uint8_t cellTilesetId, uint16_t tile);

private:
    enum class State : uint8_t { Unknown, Blank, Drawn };

    std::array<const model::Tileset*, 256> tilesets_{};
    std::array<std::vector<State>, 256> states_;
};

} // namespace brixa::view
