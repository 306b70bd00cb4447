#pragma once

#include "model/TilesetRegistry.h"

#include <string>
#include <vector>

namespace brixa::view {

// The tile page: a strip of tabs at the top, the active tileset's image below.
inline constexpr int kTabStripHeight = 32;
inline constexpr int kTileImageTop = 33;
inline constexpr int kTabGap = 14;      // label width + this = tab width
inline constexpr int kTabHitExtra = 11; // a tab reacts up to label width + this
inline constexpr int kTabLabelInset = 7;

// Left edge of each tab in registry order, then the right end of the last:
// one more entry than there are tilesets.
inline std::vector<int> TilePageTabEdges(const model::TilesetRegistry& registry) {
    std::vector<int> edges{0};
    for (const auto& entry : registry)
        edges.push_back(edges.back() + entry.second->labelWidth + kTabGap);
    return edges;
}

// The label a tab shows: the tileset's name, starred when it has a collision set.
std::string TabLabel(const model::Tileset& tileset);

} // namespace brixa::view
