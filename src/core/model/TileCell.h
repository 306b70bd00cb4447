#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace brixa::model {

// Attribute bits of a cell.
inline constexpr uint8_t kAttrHFlip = 0x01;
inline constexpr uint8_t kAttrVFlip = 0x02;
inline constexpr uint8_t kAttrPreviewHidden = 0x04;
// The bits operations own; bits 3-7 and the reserved byte are left alone.
inline constexpr uint8_t kAttrOwnedBits = 0x07;

// One map cell; the same 8 bytes in memory and in the map file.
struct TileCell {
    uint16_t tile = 0;   // tile index in its tileset (signed in arithmetic)
    uint8_t tileset = 0; // low 8 bits of the tileset identifier
    uint8_t palette = 0; // 16-colour bank 0..15
    uint16_t flags = 0;  // collision flag bits
    uint8_t attributes = 0;
    uint8_t reserved = 0;

    friend bool operator==(const TileCell&, const TileCell&) = default;

    // Large arrays of cells (a layer of a big map is megabytes) have all
    // their pages made present at once, rather than each page faulting in on
    // its own as the array is first filled.
    static void* operator new[](std::size_t bytes);
    static void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept;
    static void operator delete[](void* cells) noexcept;
};
static_assert(sizeof(TileCell) == 8);

} // namespace brixa::model
