#pragma once

#include "model/IndexedImage.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The palette remapper's rules on a tile page: its 256 colours seen as 16
// banks of 16, where colour 0 of each bank is the transparent one. Every
// operation returns the page it makes and leaves the given one alone, so the
// caller decides whether it becomes an edit.
namespace brixa::model {

inline constexpr int kBankCount = 16;
inline constexpr int kBankColours = 16;

using PageColour = std::array<uint8_t, 3>; // red, green, blue

PageColour PageColourAt(const IndexedImage& image, int index);
void SetPageColour(IndexedImage& image, int index, const PageColour& colour);

// What moving tiles into another bank comes to.
struct TileMove {
    bool moved = false; // false: refused, the page stays as it was
    IndexedImage page;  // the page after the move, when moved
    int colours = 0;    // distinct opaque colours of the chosen tiles
    int added = 0;      // of those, how many took a free entry of the bank
    int missing = 0;    // colours with no entry to go to, when refused
    std::string reason; // why the move was refused
};

// Moves the chosen tiles into `bank`: each opaque colour they show is found
// among colours 1..15 of the bank, or written into an entry of the bank that
// no other tile of the page uses; transparent pixels become colour 0 of the
// bank. Each tile keeps its picture. Refused, with the reason, when the
// colours do not fit, a tile is not on the page or the bank does not exist.
// Tiles whose 64 pixels are all index 0 stay blank.
TileMove MoveTilesToBank(const IndexedImage& image, const std::vector<int>& tiles, int bank);

// Banks whose visible colours (1..15) equal those of an earlier bank: the
// pixels drawn in the later bank are redrawn in the first one.
struct BankMerge {
    IndexedImage page;
    // (later bank, the bank it went into), only for banks some pixel used.
    std::vector<std::array<int, 2>> merged;
};
BankMerge MergeEqualBanks(const IndexedImage& image);

// Replaces the colours of `bank` with the first 16 of `colours`; entries past
// the end of a shorter list keep theirs.
IndexedImage WithBankColours(const IndexedImage& image, int bank,
                             const std::vector<PageColour>& colours);

// The 16 colours of a bank.
std::vector<PageColour> BankColours(const IndexedImage& image, int bank);

} // namespace brixa::model
