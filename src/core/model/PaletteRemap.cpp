/*
 * Moves tiles between the 16-colour banks of a page, merges banks that look alike and swaps a
 * bank's colours. Each operation works on a copy and reads the original image for comparison, so a
 * refusal leaves nothing half done. A pixel value is bank x 16 + entry throughout, and the palette
 * holds three bytes per colour. Moving tiles runs in a fixed order: check the request, collect
 * colours, assign entries, then redraw pixels.
 */
#include "model/PaletteRemap.h"

#include "model/Tileset.h"

#include <algorithm>
#include <optional>
#include <set>

namespace brixa::model {

namespace {

// Integer division leaves out a partial tile at the right or bottom edge, so tile numbers below
// this count lie wholly inside the image.
int tilesOf(const IndexedImage& image) {
    return image.empty() ? 0 : (image.width / kTileSize) * (image.height / kTileSize);
}

// Calls visit(pixel) for each of the tile's 64 pixels, row by row.
template <typename Visit> void eachPixelOf(IndexedImage& image, int tile, Visit visit) {
    // On a page 128 pixels wide there are 16 tiles across, so tile 17 starts at left 8, top 8. An
    // image narrower than one tile would divide by zero here; callers stay within tilesOf, which
    // is 0 for it.
    const int across = image.width / kTileSize;
    const int left = (tile % across) * kTileSize;
    const int top = (tile / across) * kTileSize;
    for (int y = top; y < top + kTileSize; ++y)
        for (int x = left; x < left + kTileSize; ++x)
            visit(image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)]);
}

bool isAllZero(IndexedImage& image, int tile) {
    bool zero = true;
    eachPixelOf(image, tile, [&](uint8_t pixel) { zero = zero && pixel == 0; });
    return zero;
}

// Entry 0 is skipped because it is transparent and its stored colour does not show. For bank 2 the
// comparison starts at byte (32 + 1) x 3 = 99 and covers 45 bytes.
bool sameVisibleColours(const IndexedImage& image, int a, int b) {
    const auto first = image.palette.begin() + (a * kBankColours + 1) * 3;
    const auto second = image.palette.begin() + (b * kBankColours + 1) * 3;
    return std::equal(first, first + (kBankColours - 1) * 3, second);
}

std::string colourCount(int count) {
    return std::to_string(count) + (count == 1 ? " colour" : " colours");
}

TileMove refused(std::string reason) {
    TileMove move;
    move.reason = std::move(reason);
    return move;
}

} // namespace

PageColour PageColourAt(const IndexedImage& image, int index) {
    const std::size_t at = std::size_t(index) * 3;
    return {image.palette[at], image.palette[at + 1], image.palette[at + 2]};
}

void SetPageColour(IndexedImage& image, int index, const PageColour& colour) {
    std::copy(colour.begin(), colour.end(), image.palette.begin() + std::ptrdiff_t(index) * 3);
}

TileMove MoveTilesToBank(const IndexedImage& image, const std::vector<int>& tiles, int bank) {
    if (bank < 0 || bank >= kBankCount)
        return refused("There is no bank " + std::to_string(bank) + ": banks are 0 to 15.");
    const int tileCount = tilesOf(image);
    // The set drops repeated tile numbers and sorts them, so checking its first and last element
    // covers the whole choice.
    const std::set<int> chosen(tiles.begin(), tiles.end());
    if (chosen.empty())
        return refused("No tiles are chosen: pick the tiles to move on the tile page first.");
    if (*chosen.begin() < 0 || *chosen.rbegin() >= tileCount)
        return refused("The page has no tile " +
                       std::to_string(*chosen.begin() < 0 ? *chosen.begin() : *chosen.rbegin()) +
                       ".");

    IndexedImage page = image;
    // Entries other tiles show must keep their colours; the chosen tiles' own
    // colours are found again by value.
    std::array<bool, 256> used{};
    // Distinct by colour value, not by index: two entries holding the same red count as one wanted
    // colour and end up on one entry.
    std::vector<PageColour> wanted;
    for (int tile = 0; tile < tileCount; ++tile) {
        const bool moving = chosen.contains(tile);
        eachPixelOf(page, tile, [&](uint8_t pixel) {
            if (!moving)
                used[pixel] = true;
            else if (!isTransparentIndex(pixel) &&
                     std::find(wanted.begin(), wanted.end(), PageColourAt(image, pixel)) ==
                         wanted.end())
                wanted.push_back(PageColourAt(image, pixel));
        });
    }

    // First the colours the bank already has, so no free entry is spent on
    // them; then the rest go to the free entries in order.
    const int base = bank * kBankColours;
    std::array<bool, kBankColours> taken{};
    std::vector<std::optional<int>> entryOf(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        for (int entry = 1; entry < kBankColours && !entryOf[i]; ++entry) {
            if (!taken[std::size_t(entry)] && PageColourAt(image, base + entry) == wanted[i]) {
                entryOf[i] = entry;
                taken[std::size_t(entry)] = true;
            }
        }
    }
    // An entry shown only by the chosen tiles counts as free, since those tiles are redrawn
    // anyway. So does a second copy of a colour already matched, as long as no other tile shows
    // it.
    std::vector<int> freeEntries;
    for (int entry = 1; entry < kBankColours; ++entry)
        if (!taken[std::size_t(entry)] && !used[std::size_t(base + entry)])
            freeEntries.push_back(entry);
    const int present =
        int(std::count_if(entryOf.begin(), entryOf.end(), [](auto& e) { return e.has_value(); }));
    const int absent = int(wanted.size()) - present;
    // With 5 wanted colours, 3 of them present and 1 free entry, absent is 2 and the move is
    // refused with 1 missing. Nothing has been written to the page yet.
    if (absent > int(freeEntries.size())) {
        TileMove move =
            refused("The tiles do not fit in bank " + std::to_string(bank) + ": they show " +
                    colourCount(int(wanted.size())) + ", the bank has " + std::to_string(present) +
                    " of them and " + std::to_string(freeEntries.size()) +
                    (freeEntries.size() == 1 ? " free entry" : " free entries") +
                    " for the other " + std::to_string(absent) + ", so " +
                    colourCount(absent - int(freeEntries.size())) + " are missing room.");
        move.colours = int(wanted.size());
        move.missing = absent - int(freeEntries.size());
        return move;
    }
    std::size_t nextFree = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (entryOf[i])
            continue;
        entryOf[i] = freeEntries[nextFree++];
        SetPageColour(page, base + *entryOf[i], wanted[i]);
    }

    for (const int tile : chosen) {
        // Redrawing a blank tile in bank 3 would turn its zeros into 48, and it would no longer be
        // all index 0.
        if (isAllZero(page, tile))
            continue;
        eachPixelOf(page, tile, [&](uint8_t& pixel) {
            if (isTransparentIndex(pixel)) {
                pixel = uint8_t(base);
                return;
            }
            // The colour is looked up in the original image, because the page's palette may
            // already hold a new colour at the entry this pixel still points to. With base 48 and
            // entry 5 the pixel becomes 53.
            const auto found = std::find(wanted.begin(), wanted.end(), PageColourAt(image, pixel));
            pixel = uint8_t(base + *entryOf[std::size_t(found - wanted.begin())]);
        });
    }
    TileMove move;
    move.moved = true;
    move.page = std::move(page);
    move.colours = int(wanted.size());
    move.added = absent;
    return move;
}

BankMerge MergeEqualBanks(const IndexedImage& image) {
    BankMerge merge{image, {}};
    std::array<bool, kBankCount> drawn{};
    for (const uint8_t pixel : image.pixels)
        drawn[pixel / kBankColours] = true;
    // Maps each bank to the earliest one with equal visible colours, or to itself. If banks 3, 5
    // and 9 match, both 5 and 9 go to 3, so one pass over the pixels is enough and no chain has to
    // be followed.
    std::array<int, kBankCount> into{};
    for (int bank = 0; bank < kBankCount; ++bank) {
        into[std::size_t(bank)] = bank;
        for (int earlier = 0; earlier < bank; ++earlier) {
            if (sameVisibleColours(image, earlier, bank)) {
                into[std::size_t(bank)] = earlier;
                break;
            }
        }
        // A matching bank that no pixel uses is left out of the list, as merging it would change
        // no pixel.
        if (into[std::size_t(bank)] != bank && drawn[std::size_t(bank)])
            merge.merged.push_back({bank, into[std::size_t(bank)]});
    }
    if (merge.merged.empty())
        return merge;
    // The entry within the bank stays the same: with bank 5 going into 3, pixel 85 (5 x 16 + 5)
    // becomes 53.
    for (uint8_t& pixel : merge.page.pixels)
        pixel = uint8_t(into[pixel / kBankColours] * kBankColours + pixel % kBankColours);
    return merge;
}

// bank must be 0 to 15, since palette positions are computed from it directly. Pixels are not
// touched, so the tiles drawn in this bank take on the new colours.
IndexedImage WithBankColours(const IndexedImage& image, int bank,
                             const std::vector<PageColour>& colours) {
    IndexedImage page = image;
    const std::size_t count = std::min<std::size_t>(colours.size(), kBankColours);
    for (std::size_t i = 0; i < count; ++i)
        SetPageColour(page, bank * kBankColours + int(i), colours[i]);
    return page;
}

// Entry 0 is included, so the result can be handed back to WithBankColours and restore the whole
// bank.
std::vector<PageColour> BankColours(const IndexedImage& image, int bank) {
    std::vector<PageColour> colours;
    for (int entry = 0; entry < kBankColours; ++entry)
        colours.push_back(PageColourAt(image, bank * kBankColours + entry));
    return colours;
}

} // namespace brixa::model
