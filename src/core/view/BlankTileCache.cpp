/*
 * Looks up every possible cell tileset field once at construction, then fills in each tile's blank
 * state at its first query.
 */
#include "view/BlankTileCache.h"

namespace brixa::view {

BlankTileCache::BlankTileCache(const model::TilesetRegistry& registry) {
    for (int id = 0; id < 256; ++id)
        tilesets_[std::size_t(id)] = registry.findByCellId(uint8_t(id));
}

bool BlankTileCache::isBlank(uint8_t cellTilesetId, uint16_t tile) {
    const model::Tileset* tileset = tilesets_[cellTilesetId];
    if (!tileset)
        return false;
    // Also keeps the index into states below tileCount.
    if (tileset->image.empty() || tile >= tileset->tileCount)
        return true;
    std::vector<State>& states = states_[cellTilesetId];
    // The states are allocated only for tilesets that are asked about.
    if (states.empty())
        states.resize(std::size_t(tileset->tileCount), State::Unknown);
    State& state = states[tile];
    if (state == State::Unknown)
        state = model::IsBlankTile(*tileset, tile) ? State::Blank : State::Drawn;
    return state == State::Blank;
}

} // namespace brixa::view
