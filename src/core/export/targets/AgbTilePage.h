#pragma once

#include "export/targets/TargetMap.h"
#include "model/IndexedImage.h"

#include <cstdint>
#include <vector>

namespace brixa::exporting {

// A map's tiles as agb's include_background_gfx! reads them: agb takes
// colours, not indices, and makes its own palettes per tile, so each reduced
// tile appears once for every bank the map draws it in, in that bank's
// colours (index = bank x 16 + colour), 16 tiles a row; colour 0 of each
// bank is written transparent.
// A cell as a page tile: its position on the page, row by row, with Tiled's
// flip flags.
using AgbCell = uint32_t;
inline constexpr AgbCell kAgbFlipHorizontal = 0x80000000u;
inline constexpr AgbCell kAgbFlipVertical = 0x40000000u;
inline constexpr AgbCell kAgbTileMask = 0x0FFFFFFFu;

struct AgbTilePage {
    model::IndexedImage image;
    // Per tile layer, its cells row by row as page tiles: what a Tiled map of
    // the layer names, tile id for tile id.
    std::vector<std::vector<AgbCell>> layers;
};

inline constexpr int kAgbPageTilesAcross = 16;

AgbTilePage MakeAgbTilePage(const TargetMap& map);

} // namespace brixa::exporting
