#pragma once

#include "model/IndexedImage.h"

#include <cstdint>
#include <vector>

namespace brixa::model {

// The collision tile page used when no "collisionTiles.bmp" lies in the
// current directory: 64 x 32 pixels, 8 tiles across and 4 down.
inline constexpr int kBuiltInCollisionPageWidth = 64;
inline constexpr int kBuiltInCollisionPageHeight = 32;
inline constexpr int kBuiltInCollisionTileCount = 32;
inline constexpr std::size_t kBuiltInCollisionBmpSize = 1142;
inline constexpr std::size_t kBuiltInCollisionPixelOffset = 118;

// The page as palette indices: 0 empty, 1 solid.
IndexedImage BuiltInCollisionImage();

// The same page as a complete 4-bit BMP file.
const std::vector<uint8_t>& BuiltInCollisionBmp();

} // namespace brixa::model
