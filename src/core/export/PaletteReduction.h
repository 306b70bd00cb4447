#pragma once

#include "export/ExportReduction.h"
#include "model/MapProject.h"

#include <string>

namespace brixa::exporting {

// Colours 1 to 15 of a bank, byte for byte: banks that share them are one
// palette (colour 0 is transparent and never compared).
std::string visibleColours(const model::Tileset& tileset, int bank);

// Fills uniquePalettes and paletteNumber and returns the palette count.
// Un-optimised: the 16 banks of the tileset of the first tile layer's first
// cell, in order. Optimised: every bank the tile layers use, banks with the
// same colours 1-15 counted once; cells of missing tilesets add to
// paletteErrorCount.
int reducePalettes(ExportReduction& reduction, const model::MapProject& project,
                   const model::TilesetRegistry& registry, bool unoptimised);

} // namespace brixa::exporting
