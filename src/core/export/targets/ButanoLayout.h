#pragma once

#include "export/targets/TargetMap.h"

#include <string>
#include <vector>

namespace brixa::exporting {

// The size in cells Butano takes a layer at: each side 32 or 64 cells (256
// or 512 pixels), or, for a "big" background (a side past 64 cells), a
// multiple of 32 up to 2048. The layer is padded with empty cells to it.
struct ButanoSize {
    int width = 32;
    int height = 32;
    bool big = false;
};

ButanoSize ButanoSizeOf(const TargetLayer& layer);

// Why Butano cannot take the layer (a side past 16384 pixels); empty when it can.
std::string ButanoSizeRefusal(const TargetLayer& layer);

// Why Butano's converter would make more than 1024 tiles of the map: it adds
// an empty tile 0 unless the map has one, and without reduction it keeps a
// tile per cell. Empty when it fits.
std::string ButanoTileRefusal(const TargetMap& map);

// The layer's cells padded to `size`, in the order Butano's map items hold
// them: screen blocks for a background that is not big with a side of 64
// cells, row by row otherwise.
std::vector<uint16_t> ButanoCells(const TargetLayer& layer, const ButanoSize& size);

} // namespace brixa::exporting
