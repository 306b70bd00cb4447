#pragma once

#include "export/ExportReduction.h"
#include "model/MapProject.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace brixa::exporting {

using TileRows = std::array<uint32_t, kTileRows>;

struct TileRowsHash {
    std::size_t operator()(const TileRows& rows) const;
};

// The smallest of a tile's four orientations: tiles that are flips of each
// other, and only those, share it.
TileRows canonicalRows(const UniqueTile& tile);

// The candidate for tile `tile` of a tileset; false when the index lies outside it.
bool makeUniqueTile(const model::Tileset& tileset, int tile, UniqueTile& out);

// Fills the group's unique tiles and tile matches from the tile layers of that
// group (1 or 2) and returns its tile count. Cells that draw no tile (see
// exportableTileset) add to tileErrorCount.
int reduceTiles(ExportReduction& reduction, const model::MapProject& project,
                const model::TilesetRegistry& registry, int group);

} // namespace brixa::exporting
