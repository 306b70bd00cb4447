/*
 * Packs and unpacks the fields of a collision cell's flags word. The readers mask and shift a
 * field down to a small index; the With functions return a changed copy and leave the other bits
 * alone, so calls can be chained.
 */
#pragma once

#include <array>
#include <cstdint>

namespace brixa::model {

// The flags word of a collision cell: bits 0-5 are free for the game, 6-11
// hold the marker index, 12 and 13 two named properties, 14-15 the damage type.
inline constexpr int kMarkerShift = 6;
// Each mask must agree with its shift or bit number: 0x0FC0 is six bits starting at bit 6.
inline constexpr uint16_t kMarkerMask = 0x0FC0;
inline constexpr uint16_t kFlagSolid = 0x1000;
inline constexpr uint16_t kFlagJumpThrough = 0x2000;
inline constexpr int kSolidBit = 12;
inline constexpr int kJumpThroughBit = 13;
inline constexpr int kDamageShift = 14;
inline constexpr uint16_t kDamageMask = 0xC000;

inline constexpr std::array<const char*, 6> kMarkerNames = {
    "None", "Do Not Enter", "Transition Zone", "Reserved 1", "Reserved 2", "Reserved 3"};
inline constexpr std::array<const char*, 4> kDamageTypeNames = {"None", "Fire", "Reserved 1",
                                                                "Reserved 2"};

// Yields 0 to 63, more than kMarkerNames has entries, so check the index before picking a name.
constexpr int MarkerIndex(uint16_t flags) {
    return (flags & kMarkerMask) >> kMarkerShift;
}
constexpr int DamageIndex(uint16_t flags) {
    return (flags & kDamageMask) >> kDamageShift;
}
// WithMarkerIndex(0x1000, 2) gives 0x1080. Bits of a marker above 63 are masked off.
constexpr uint16_t WithMarkerIndex(uint16_t flags, int marker) {
    return uint16_t((flags & ~kMarkerMask) | ((marker << kMarkerShift) & kMarkerMask));
}
constexpr uint16_t WithDamageIndex(uint16_t flags, int damage) {
    return uint16_t((flags & ~kDamageMask) | ((damage << kDamageShift) & kDamageMask));
}
constexpr uint16_t WithBit(uint16_t flags, int bit, bool on) {
    const auto mask = uint16_t(1u << bit);
    return on ? uint16_t(flags | mask) : uint16_t(flags & ~mask);
}

} // namespace brixa::model
