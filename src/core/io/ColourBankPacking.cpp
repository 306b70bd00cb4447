/*
 * Turns a true-colour page into an indexed one whose palette is split into banks of 16 entries,
 * where all colours of a tile must lie in one bank. The page is first reduced to one set of 15-bit
 * colours per tile, and a page with unusable tiles is turned down with a message. The sets are
 * then packed into few banks, greedily at first and, when there are not many, by an exhaustive
 * search that starts from the greedy result. Last, the banks are renumbered in page order and the
 * pixels written. Sets and banks stay sorted by colour value until that last step, because the set
 * operations depend on it.
 */
#include "io/ColourBankPacking.h"

#include "base/Bgr555.h"
#include "model/Tileset.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace brixa::io {

namespace {

// Entry 0 of each 16-colour bank is the transparent one, which leaves 15.
constexpr std::size_t kColoursPerBank = 15;
constexpr std::size_t kNamedTilesInMessage = 8;
// The exhaustive search gives up after this many steps; what it found by
// then is not known to be the fewest.
constexpr long kExactSearchSteps = 4'000'000;

using ColourSet = std::vector<uint16_t>; // sorted, distinct

// What one pass over the page finds out. `firstSeen` holds -1 for a colour the page does not use,
// and both tile lists end up ascending without repeats.
struct PageColours {
    std::vector<ColourSet> tileSets; // per tile
    std::vector<int> firstSeen;      // per 15-bit colour, its place in the page's pixel order
    std::vector<int> tooManyColours;
    std::vector<int> partlyTransparent;
};

// Counts the union by walking both sorted sets side by side, without building it, since the
// packers ask this far more often than they merge. {1, 3, 5} and {3, 5, 9} share 2, so the answer
// is 3 + 3 - 2 = 4.
std::size_t unionSize(const ColourSet& a, const ColourSet& b) {
    std::size_t shared = 0;
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++shared;
            ++i;
            ++j;
        }
    }
    return a.size() + b.size() - shared;
}

ColourSet unionOf(const ColourSet& a, const ColourSet& b) {
    ColourSet out;
    out.reserve(a.size() + b.size());
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

// Expects sides that are multiples of the tile size, which PackColourBanks checks beforehand.
// Transparent and partly transparent pixels add nothing to a tile's set.
PageColours readColours(const TrueColourPage& page, const BankPackingOptions& options) {
    PageColours colours;
    colours.firstSeen.assign(1 << 15, -1);
    const int across = page.width / model::kTileSize;
    const int down = page.height / model::kTileSize;
    colours.tileSets.resize(std::size_t(across) * std::size_t(down));
    std::optional<uint16_t> transparent;
    if (options.transparentColour) {
        const auto& named = *options.transparentColour;
        // Compared after reduction to 15 bits, so any pixel that reduces to the same value as the
        // named colour counts as transparent too.
        transparent = base::ToBgr555(named[0], named[1], named[2]);
    }
    int seen = 0;
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            const uint8_t* pixel = &page.rgba[(std::size_t(y) * std::size_t(page.width) + x) * 4];
            // Tiles are numbered row by row: on a page 16 pixels wide, the pixel at x = 9, y = 8
            // is in tile 1 * 2 + 1 = 3.
            const int tile = (y / model::kTileSize) * across + x / model::kTileSize;
            if (pixel[3] == 0)
                continue;
            const uint16_t colour = base::ToBgr555(pixel[0], pixel[1], pixel[2]);
            // Comes before the alpha test below, so a half-transparent pixel of the transparent
            // colour is not reported.
            if (transparent && colour == *transparent)
                continue;
            if (pixel[3] != 255) {
                // This only stops repeats in a row. The scan goes by pixel rows, so a tile can
                // return after its neighbours; the sort and unique after the loop remove those
                // repeats.
                if (colours.partlyTransparent.empty() || colours.partlyTransparent.back() != tile)
                    colours.partlyTransparent.push_back(tile);
                continue;
            }
            if (colours.firstSeen[colour] < 0)
                colours.firstSeen[colour] = seen++;
            ColourSet& set = colours.tileSets[std::size_t(tile)];
            // Inserting at the lower bound keeps the set sorted and distinct, as std::includes and
            // the union functions need.
            const auto at = std::lower_bound(set.begin(), set.end(), colour);
            if (at == set.end() || *at != colour)
                set.insert(at, colour);
        }
    }
    std::sort(colours.partlyTransparent.begin(), colours.partlyTransparent.end());
    colours.partlyTransparent.erase(
        std::unique(colours.partlyTransparent.begin(), colours.partlyTransparent.end()),
        colours.partlyTransparent.end());
    for (std::size_t tile = 0; tile < colours.tileSets.size(); ++tile)
        if (colours.tileSets[tile].size() > kColoursPerBank)
            colours.tooManyColours.push_back(int(tile));
    return colours;
}

// The distinct colour sets no other set contains, largest first: a set inside
// another goes wherever that one goes.
std::vector<ColourSet> maximalSets(std::vector<ColourSet> sets) {
    // With larger sets first, a set that could contain this one is already in `kept` when it is
    // tested. Ordering equal sizes by value puts identical sets side by side for unique. {2, 3},
    // {4}, {1, 2, 3}, {2, 3} becomes {1, 2, 3}, {4}.
    std::sort(sets.begin(), sets.end(), [](const ColourSet& a, const ColourSet& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    std::vector<ColourSet> kept;
    for (ColourSet& set : sets) {
        if (set.empty())
            continue;
        const bool inside = std::any_of(kept.begin(), kept.end(), [&](const ColourSet& bigger) {
            return std::includes(bigger.begin(), bigger.end(), set.begin(), set.end());
        });
        if (!inside)
            kept.push_back(std::move(set));
    }
    return kept;
}

// Each set in turn goes to the bank it shares most colours with among those
// it fits in (then the one it grows least), or to a new bank.
std::vector<ColourSet> packGreedily(const std::vector<ColourSet>& sets,
                                    const std::vector<std::size_t>& order) {
    std::vector<ColourSet> banks;
    for (const std::size_t index : order) {
        const ColourSet& set = sets[index];
        // An index one past the last bank means that no bank fits yet.
        std::size_t best = banks.size();
        std::size_t bestShared = 0;
        std::size_t bestUnion = 0;
        for (std::size_t bank = 0; bank < banks.size(); ++bank) {
            const std::size_t together = unionSize(banks[bank], set);
            if (together > kColoursPerBank)
                continue;
            const std::size_t shared = banks[bank].size() + set.size() - together;
            // The first bank that fits is taken even if it shares nothing, so a new bank opens
            // only when none fits. For a set of 6, a bank of 12 sharing 4 grows to 14 and a bank
            // of 10 sharing 4 grows to 12; the second wins the tie.
            if (best == banks.size() || shared > bestShared ||
                (shared == bestShared && together < bestUnion)) {
                best = bank;
                bestShared = shared;
                bestUnion = together;
            }
        }
        if (best == banks.size())
            banks.push_back(set);
        else
            banks[best] = unionOf(banks[best], set);
    }
    return banks;
}

// Greedy packing depends heavily on the order of the sets, so three orders are tried and the one
// giving the fewest banks is kept.
std::vector<ColourSet> packWithSeveralOrders(const std::vector<ColourSet>& sets,
                                             const PageColours& colours) {
    std::vector<std::size_t> bySize(sets.size());
    std::iota(bySize.begin(), bySize.end(), 0); // the sets come largest first
    std::vector<std::size_t> byPage = bySize;
    // The key is the place of each set's lowest-valued colour, not of its earliest one. Calling
    // front() relies on maximalSets having dropped the empty sets.
    std::stable_sort(byPage.begin(), byPage.end(), [&](std::size_t a, std::size_t b) {
        return colours.firstSeen[sets[a].front()] < colours.firstSeen[sets[b].front()];
    });
    // Sets whose colours many other sets share go first, so the banks form
    // around the colours that are used together.
    std::vector<int> uses(1 << 15, 0);
    for (const ColourSet& set : sets)
        for (const uint16_t colour : set)
            ++uses[colour];
    // A set's score adds up, over its colours, how many sets use each: two colours used by 3 sets
    // and 1 set score 4.
    std::vector<long> sharing(sets.size(), 0);
    for (std::size_t i = 0; i < sets.size(); ++i)
        for (const uint16_t colour : sets[i])
            sharing[i] += uses[colour];
    std::vector<std::size_t> byShare = bySize;
    std::stable_sort(byShare.begin(), byShare.end(),
                     [&](std::size_t a, std::size_t b) { return sharing[a] > sharing[b]; });

    std::vector<ColourSet> best;
    for (const auto* order : {&bySize, &byShare, &byPage}) {
        std::vector<ColourSet> banks = packGreedily(sets, *order);
        // Only a strictly smaller count replaces the result, so on a tie the earlier order in the
        // list stays. Without any sets the result is empty.
        if (best.empty() || banks.size() < best.size())
            best = std::move(banks);
    }
    return best;
}

// Tries every way of sharing banks (sets in order, each into a bank it fits
// or a new one), keeping only ways that can beat the best found so far.
class ExactPacker {
public:
    explicit ExactPacker(const std::vector<ColourSet>& sets) : sets_(sets) {}

    // The fewest banks, or nothing when the search ran out of steps.
    std::optional<std::vector<ColourSet>> fewest(std::vector<ColourSet> bound) {
        // The bound is a valid packing to beat. If nothing smaller turns up, it is returned itself
        // and is then known to be the fewest.
        best_ = std::move(bound);
        std::vector<ColourSet> banks;
        search(0, banks);
        // An improvement found before the steps ran out is dropped as well, and the caller keeps
        // its greedy banks. The step count is not reset, so a packer serves one call.
        if (steps_ > kExactSearchSteps)
            return std::nullopt;
        return best_;
    }

private:
    void search(std::size_t next, std::vector<ColourSet>& banks) {
        // Once past the limit every further call returns at once, which unwinds the whole search
        // quickly.
        if (++steps_ > kExactSearchSteps)
            return;
        if (next == sets_.size()) {
            if (banks.size() < best_.size())
                best_ = banks;
            return;
        }
        const ColourSet& set = sets_[next];
        for (std::size_t bank = 0; bank < banks.size(); ++bank) {
            if (unionSize(banks[bank], set) > kColoursPerBank)
                continue;
            // The merge cannot be undone by removing colours, since some may have been there
            // before, so the old bank is kept and put back. Banks are reached by index because
            // deeper calls may push to the vector and move its storage.
            ColourSet kept = banks[bank];
            banks[bank] = unionOf(kept, set);
            search(next + 1, banks);
            banks[bank] = std::move(kept);
        }
        // A new bank is worth opening only if the total can still be below the best. With a best
        // of 4 and 3 banks open, a fourth could at most equal it, so that branch is cut.
        if (banks.size() + 1 < best_.size()) {
            banks.push_back(set);
            search(next + 1, banks);
            banks.pop_back();
        }
    }

    // Held by reference, so the sets must outlive the packer.
    const std::vector<ColourSet>& sets_;
    std::vector<ColourSet> best_;
    long steps_ = 0;
};

std::string tileList(const std::vector<int>& tiles) {
    std::string text;
    const std::size_t named = std::min(tiles.size(), kNamedTilesInMessage);
    for (std::size_t i = 0; i < named; ++i) {
        // The word "and" goes before the last number only when all tiles are named: "Tiles 3, 5
        // and 9". Ten tiles give eight numbers with commas, then " and 2 more".
        if (i > 0)
            text += i + 1 == named && named == tiles.size() ? " and " : ", ";
        text += std::to_string(tiles[i]);
    }
    if (tiles.size() > named)
        text += " and " + std::to_string(tiles.size() - named) + " more";
    return (tiles.size() == 1 ? "Tile " : "Tiles ") + text;
}

// The bank each tile's colours lie in: the first that holds them all.
std::vector<int> banksOfTiles(const PageColours& colours, const std::vector<ColourSet>& banks) {
    // A tile without colours fits any bank and so gets bank 0. The numbers hold only for this
    // order of `banks`, so they must be worked out again after reordering.
    std::vector<int> bankOfTile(colours.tileSets.size(), 0);
    for (std::size_t tile = 0; tile < colours.tileSets.size(); ++tile) {
        const ColourSet& set = colours.tileSets[tile];
        for (std::size_t bank = 0; bank < banks.size(); ++bank) {
            if (std::includes(banks[bank].begin(), banks[bank].end(), set.begin(), set.end())) {
                bankOfTile[tile] = int(bank);
                break;
            }
        }
    }
    return bankOfTile;
}

// The banks numbered in the order of the first tile that uses each.
std::vector<ColourSet> inPageOrder(const PageColours& colours, std::vector<ColourSet> banks) {
    const std::vector<int> bankOfTile = banksOfTiles(colours, banks);
    std::vector<ColourSet> ordered;
    std::vector<bool> placed(banks.size(), false);
    for (std::size_t tile = 0; tile < bankOfTile.size(); ++tile) {
        const auto bank = std::size_t(bankOfTile[tile]);
        // Transparent tiles are passed over because their bank 0 is no real use of it. The
        // `placed` flag also keeps a bank that was already moved from being taken again.
        if (colours.tileSets[tile].empty() || placed[bank])
            continue;
        placed[bank] = true;
        ordered.push_back(std::move(banks[bank]));
    }
    // Banks that no tile was assigned to still follow at the end; this is what keeps the single
    // empty bank of a fully transparent page.
    for (std::size_t bank = 0; bank < banks.size(); ++bank)
        if (!placed[bank])
            ordered.push_back(std::move(banks[bank]));
    return ordered;
}

void writeIndexedPage(const TrueColourPage& page, const BankPackingOptions& options,
                      const PageColours& colours, std::vector<ColourSet> banks,
                      BankPacking& result) {
    model::IndexedImage& image = result.image;
    image.width = page.width;
    image.height = page.height;
    image.pixels.assign(std::size_t(page.width) * std::size_t(page.height), 0);
    // Within a bank the colours keep the order they first appear in on the page.
    for (ColourSet& bank : banks)
        std::sort(bank.begin(), bank.end(), [&](uint16_t a, uint16_t b) {
            return colours.firstSeen[a] < colours.firstSeen[b];
        });
    std::array<uint8_t, 3> transparent = {0, 0, 0};
    if (options.transparentColour) {
        const auto& named = *options.transparentColour;
        // The trip through 15 bits gives the palette the same rounded shade as the other colours
        // get. Without a named colour, entry 0 is black.
        transparent = base::FromBgr555(base::ToBgr555(named[0], named[1], named[2]));
    }
    for (std::size_t bank = 0; bank < 16; ++bank) {
        // A bank takes 16 * 3 = 48 palette bytes. Bank 2 has its transparent entry at byte 96 and
        // its first colour at byte 99.
        std::copy(transparent.begin(), transparent.end(), image.palette.begin() + bank * 48);
        if (bank >= banks.size())
            continue;
        for (std::size_t entry = 0; entry < banks[bank].size(); ++entry) {
            const auto rgb = base::FromBgr555(banks[bank][entry]);
            std::copy(rgb.begin(), rgb.end(), image.palette.begin() + bank * 48 + (entry + 1) * 3);
        }
    }
    const int across = page.width / model::kTileSize;
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(page.width) + x;
            const uint8_t* pixel = &page.rgba[at * 4];
            const int bank = result.bankOfTile[std::size_t((y / model::kTileSize) * across +
                                                           x / model::kTileSize)];
            // A transparent pixel takes colour 0 of its tile's bank, so every
            // pixel of a tile says which bank the tile is drawn in.
            image.pixels[at] = uint8_t(bank * 16);
            if (pixel[3] == 0)
                continue;
            const uint16_t colour = base::ToBgr555(pixel[0], pixel[1], pixel[2]);
            const ColourSet& order = banks[std::size_t(bank)];
            // The banks are now in page order rather than sorted by value, so a binary search
            // would not work here.
            const auto found = std::find(order.begin(), order.end(), colour);
            if (found == order.end())
                continue; // the transparent colour
            // The third colour of bank 2 becomes 32 + 1 + 2 = 35.
            image.pixels[at] += uint8_t(1 + (found - order.begin()));
        }
    }
}

} // namespace

// Each early return leaves `packed` unset and a message in the result. The order of steps matters,
// as each relies on what the earlier ones have ruled out or numbered.
BankPacking PackColourBanks(const TrueColourPage& page, const BankPackingOptions& options) {
    BankPacking result;
    if (page.width <= 0 || page.height <= 0 || page.width % model::kTileSize != 0 ||
        page.height % model::kTileSize != 0 ||
        page.rgba.size() != std::size_t(page.width) * std::size_t(page.height) * 4) {
        result.message = "The page's sides must be positive multiples of 8 pixels.";
        return result;
    }
    const PageColours colours = readColours(page, options);
    result.tooManyColours = colours.tooManyColours;
    result.partlyTransparent = colours.partlyTransparent;
    // Both tile lists are already in the result, but the message speaks of partial transparency
    // first.
    if (!colours.partlyTransparent.empty()) {
        result.message = tileList(colours.partlyTransparent) +
                         (colours.partlyTransparent.size() == 1 ? " has" : " have") + " partly transparent pixels, which the console cannot show: each "
                         "pixel must be opaque or fully transparent.";
        return result;
    }
    // Must stop here: the greedy packer gives a set that fits nowhere a bank of its own without
    // testing its size, and more than 15 colours would spill into the next bank's palette entries.
    if (!colours.tooManyColours.empty()) {
        result.message = tileList(colours.tooManyColours) +
                         (colours.tooManyColours.size() == 1 ? " uses" : " use") + " more than 15 colours besides the transparent one; a tile of a "
                         "16-colour page can use at most 15.";
        return result;
    }
    const std::vector<ColourSet> sets = maximalSets(colours.tileSets);
    std::vector<ColourSet> banks = packWithSeveralOrders(sets, colours);
    if (sets.empty()) {
        banks.emplace_back(); // a page of transparent tiles uses bank 0
        result.fewestBanks = 1;
    } else if (int(sets.size()) <= options.exactSearchLimit) {
        // `fewestBanks` is set only when the search finishes; otherwise the greedy banks stay and
        // nothing is claimed about them.
        if (auto fewest = ExactPacker(sets).fewest(banks)) {
            result.fewestBanks = int(fewest->size());
            banks = std::move(*fewest);
        }
    }
    // Reordering comes before banksOfTiles, whose numbers would otherwise point at the old order.
    banks = inPageOrder(colours, std::move(banks));
    result.banks = int(banks.size());
    result.bankOfTile = banksOfTiles(colours, banks);
    if (result.banks > options.maxBanks) {
        // As banks are numbered by first use, the tiles listed here are those whose colours needed
        // a bank after the allowed ones had been given out.
        std::vector<int> beyond;
        for (std::size_t tile = 0; tile < result.bankOfTile.size(); ++tile)
            if (result.bankOfTile[tile] >= options.maxBanks)
                beyond.push_back(int(tile));
        result.message = "The page's tiles need " + std::to_string(result.banks) +
                         " banks of 15 colours; a page has " + std::to_string(options.maxBanks) +
                         ". " + tileList(beyond) + (beyond.size() == 1 ? " falls" : " fall") +
                         " in the banks past the last.";
        return result;
    }
    writeIndexedPage(page, options, colours, std::move(banks), result);
    result.packed = true;
    return result;
}

} // namespace brixa::io
