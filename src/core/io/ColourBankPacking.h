#pragma once

#include "model/IndexedImage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixa::io {

// Turns a true-colour tile page into a 16-colour one, as a console artist
// does by hand: every colour is reduced to the console's 15 bits, each 8 x 8
// tile may use at most 15 colours besides the transparent one, and the tiles'
// colour sets are packed into as few banks of 15 colours as the packing
// finds, tiles sharing a bank wherever their colours fit together. Nothing is
// quantised beyond the 15 bits: a page that cannot be packed is refused.

struct TrueColourPage {
    int32_t width = 0; // multiples of 8
    int32_t height = 0;
    std::vector<uint8_t> rgba; // width x height x 4, top row first
};

struct BankPackingOptions {
    // A colour that stands for transparency besides alpha 0 (compared after
    // the reduction to 15 bits), as artists often paint it magenta.
    std::optional<std::array<uint8_t, 3>> transparentColour;
    int maxBanks = 16;
    // Pages with at most this many distinct tile colour sets are also packed
    // by an exhaustive search, which tells the fewest banks possible.
    int exactSearchLimit = 18;
};

struct BankPacking {
    bool packed = false;
    // The indexed page: pixel = bank x 16 + colour, colour 0 transparent, so
    // every pixel of a tile (a transparent one too) lies in the tile's bank.
    // Each bank's colour 0 is the transparent colour (or black).
    model::IndexedImage image;
    int banks = 0;               // banks the packing used (also when over the limit)
    std::optional<int> fewestBanks; // what the exhaustive search found, when it ran
    std::vector<int> bankOfTile; // per tile, row by row
    // Tiles that can never fit (more than 15 colours, or partly transparent
    // pixels, which the console cannot show).
    std::vector<int> tooManyColours;
    std::vector<int> partlyTransparent;
    std::string message; // why it was refused; empty when packed
};

BankPacking PackColourBanks(const TrueColourPage& page, const BankPackingOptions& options = {});

} // namespace brixa::io
