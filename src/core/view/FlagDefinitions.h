#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace brixa::view {

// The sixteen icons that can mark a flag bit over a collision cell.
enum class FlagIcon : int {
    None = -1,
    UpArrow,
    SideArrow,
    Solid,
    Trigger,
    Death,
    DoNotEnter,
    UpLeftDot,
    UpRightDot,
    LowLeftDot,
    LowRightDot,
    CenterDot,
    UpLeftBox,
    UpRightBox,
    LowLeftBox,
    LowRightBox,
    FullBox,
};
inline constexpr int kFlagIconCount = 16;

// The names the icons go by, in enum order.
inline constexpr std::array<const char*, kFlagIconCount> kFlagIconNames = {
    "$uparrow",    "$sidearrow",  "$solid",       "$trigger",     "$death",     "$donotenter",
    "$upleftdot",  "$uprightdot", "$lowleftdot",  "$lowrightdot", "$centerdot", "$upleftbox",
    "$uprightbox", "$lowleftbox", "$lowrightbox", "$fullbox"};

struct Rgba8 {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// Gives one bit of a collision cell's flags word a name and an icon.
struct FlagDefinition {
    bool inUse = false;
    std::string name;
    int bit = 0; // 0..15, taken modulo 32
    FlagIcon icon = FlagIcon::None;
    Rgba8 colour;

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
