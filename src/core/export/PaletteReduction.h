#pragma once

#include "export/ExportReduction.h"
#include "model/MapProject.h"

namespace brixa::exporting {

// Fills uniquePalettes and paletteNumber and returns the palette count.
// Un-optimised: the 16 banks of the tileset of the first tile layer's first
// cell, in order. Optimised: every bank the tile layers use, banks with the
// same colours 1-15 counted once; cells of missing tilesets add to
// paletteErrorCount.
int reducePalettes(ExportReduction& reduction, const model::MapProject& project,
                   const model::TilesetRegistry& registry, bool unoptimised);

} // namespace brixa::exporting
