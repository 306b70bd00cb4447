#pragma once

#include <array>
#include <cstdint>

namespace brixa::base {

// The console's 15-bit colour: blue << 10 | green << 5 | red, each channel
// the top 5 bits of its 8-bit value.
inline uint16_t ToBgr555(uint8_t red, uint8_t green, uint8_t blue) {
    return uint16_t((blue >> 3) << 10 | (green >> 3) << 5 | (red >> 3));
}

// Back to 8 bits per channel, the top bits repeated below so that 31 gives 255.
inline std::array<uint8_t, 3> FromBgr555(uint16_t colour) {
    auto channel = [](unsigned five) { return uint8_t(five << 3 | five >> 2); };
    return {channel(colour & 31u), channel(colour >> 5 & 31u), channel(colour >> 10 & 31u)};
}

} // namespace brixa::base
