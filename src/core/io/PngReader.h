#pragma once

#include "io/ColourBankPacking.h"
#include "model/IndexedImage.h"
#include "model/Tileset.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixa::io {

// A PNG's pixels as the file holds them: an indexed picture keeps its indices
// and palette; an RGB or RGBA one (8 or 16 bits a channel) is read as 8-bit
// RGBA, its tRNS colour made transparent. Grey-scale pictures are refused.
struct PngPicture {
    bool trueColour = false;
    model::IndexedImage indexed; // when not trueColour
    TrueColourPage rgba;         // when trueColour
};

// Decodes an indexed, RGB or RGBA PNG held in memory, interlaced or not; `path`
// is the file named in messages. For indexed pictures every entry of the PLTE
// chunk is kept, also entries past those the depth can index; colours past the
// chunk stay black, and tRNS is ignored (colour 0 of each bank is transparent
// anyway). Every chunk's CRC is checked. With `tileSides` the sides must be
// positive multiples of 8 and the tile limit is checked on the header before
// any pixel is decoded (pictures that are cut into a page first, such as a
// Tiled tileset with margins, are read without). On failure `picture` is left
// empty and `message` says why.
bool DecodePngPicture(const uint8_t* bytes, std::size_t length, const std::string& path,
                      bool tileSides, PngPicture& picture, std::string& message);

// The indexed page of a true-colour picture: its colours packed into 16-colour
// banks (PackColourBanks), `transparentColour` standing for transparency
// besides alpha 0. A picture that cannot be packed is refused with the
// packing's reason; nothing is ever quantised.
bool IndexTrueColourPage(const TrueColourPage& page, const std::string& path,
                         const std::optional<std::array<uint8_t, 3>>& transparentColour,
                         model::IndexedImage& image, std::string& message);

// A tile page from a PNG held in memory: an indexed PNG of 1, 2, 4 or 8 bits
// per pixel as it is, a true-colour one made into 16-colour banks. Sides must
// be positive multiples of 8 within the tile limit. On failure `image` is left
// empty and `message` says why.
bool DecodePng(const uint8_t* bytes, std::size_t length, const std::string& path,
               model::IndexedImage& image, std::string& message);
bool DecodePngPage(const uint8_t* bytes, std::size_t length, const std::string& path,
                   const std::optional<std::array<uint8_t, 3>>& transparentColour,
                   model::IndexedImage& image, std::string& message);

// Reads the PNG file at tileset.path into tileset.image, loads the collision
// set beside it and expands the image into `rgba`. On failure tileset.image
// and `rgba` are left empty.
bool ReadPngFile(model::Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba);

} // namespace brixa::io
