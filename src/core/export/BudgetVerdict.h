#pragma once

#include "export/HardwareBudget.h"

#include <string>
#include <vector>

namespace brixa::exporting {

// Where the export would place the map: the Export dialog's offsets.
struct BudgetOffsets {
    int paletteBankOffset = 0;
    int tileIndexOffset = 0;
};

// How much of one hardware limit the export would use.
struct BudgetLimit {
    std::string name; // "Unique palettes", "Unique tiles", "Unique tiles in group 2"
    int count = 0;    // what the map itself needs
    int offset = 0;   // what the export places before it
    int limit = 0;
    std::string offsetName; // "bank offset", "tile offset"

    int used() const { return count + offset; }
    int over() const { return used() > limit ? used() - limit : 0; }
    // "9 of 16", "1030 of 1024 with tile offset 1000, over by 6".
    std::string text() const;
};

// The budget against the hardware with the export's offsets applied.
struct BudgetVerdict {
    BudgetLimit palettes;
    std::vector<BudgetLimit> tileGroups; // group 1, and group 2 when the map uses it
    // The limits of 256-colour layers, when the map has some: their tiles per
    // kind and group, and the colours of their one palette.
    std::vector<BudgetLimit> deepLimits;

    bool withinBudget() const;
    // One line per limit passed: "Unique palettes: 17 of 16, over by 1".
    std::string overText() const;
    // The status bar's short form: "Tiles 612/1024  Palettes 9/16".
    std::string statusText() const;
    // The limit a cell's palette number or its group's tile number must stay below.
    int paletteRoom() const { return palettes.limit - palettes.offset; }
    int tileRoom(int group) const;
};

// Un-optimised maps always export 16 palettes; tile group 2 holds 768 tiles,
// and only group 1 moves by the tile offset, as in the export's own checks.
// Regular 256-colour layers number up to 1024 tiles, affine ones 256.
BudgetVerdict JudgeBudget(const HardwareBudget& budget, const BudgetOffsets& offsets);

} // namespace brixa::exporting
