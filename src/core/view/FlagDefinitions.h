#pragma once

#include "view/DisplayState.h"

#include <array>
#include <cstdint>
#include <string>

namespace brixa::view {

// Gives one bit of a collision cell's flags word a name and an icon.
struct FlagDefinition {
    bool inUse = false;
    std::string name;
    int bit = 0;      // 0..15, taken modulo 32
    std::string icon; // name of a flag icon ("$fullbox" ...); empty = not drawn
    Rgba colour; // drawn with its own alpha

    bool isSetIn(uint16_t flags) const { return (uint32_t(flags) >> (bit % 32)) & 1u; }
};

inline constexpr int kFlagDefinitionCount = 16;

// The definitions in order; the table ends at the first entry not in use.
struct FlagDefinitionTable {
    int collisionIndexShift = 0;
    int collisionIndexMask = 63;
    std::array<FlagDefinition, kFlagDefinitionCount> entries;
};

// "Solid" (bit 12, full box) and "Jump Through" (bit 13, up arrow).
FlagDefinitionTable BuiltInFlagDefinitions();

} // namespace brixa::view
