/*
 * Works out where the tiles and maps of up to four background layers go in the console's video
 * memory, and the control register value each layer needs. PlanVideoMemory runs a Planner once
 * over the request: it picks the video mode, describes each layer, checks the limits, places the
 * tile sets from the bottom of memory, then the maps from the top, and last builds the registers.
 * Problems do not stop the run; they gather as refusals beside a plan that is still filled in.
 * Placed ranges are the shared state that each later placement is tested against.
 */
#include "export/VideoMemoryPlan.h"

#include <algorithm>
#include <cstdio>

namespace brixa::exporting {

namespace {

using model::BackgroundKind;

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

std::string bytesText(int bytes) {
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// The verb after "its tiles" or "its map".
std::string verb(const std::string& owner, const char* plural, const char* singular) {
    // The comparison is with the exact word "tiles", so callers must pass "tiles" or "map" and not
    // a longer phrase.
    return owner == "tiles" ? plural : singular;
}

// A tile has 64 pixels: at 4 bits each that is 32 bytes, at 8 bits each 64. Affine tiles take the
// second size like the 256-colour regular ones.
int tileBytesOf(BackgroundKind kind) {
    return kind == BackgroundKind::Regular4 ? 32 : 64;
}

// The affine square a layer is planned with: its own side when it is one of
// the four, else the smallest that holds it (128 at most).
int plannedAffineSide(int width, int height) {
    // The longer side decides, so 40 x 20 cells is planned as 64 x 64. Such a layer is refused in
    // describe, but still gets a size and a place in the plan.
    const int side = std::max(width, height);
    for (int candidate : {16, 32, 64})
        if (side <= candidate)
            return candidate;
    return 128;
}

int affineSizeBits(int side) {
    return side == 16 ? 0 : side == 32 ? 1 : side == 64 ? 2 : 3;
}

// Fills the plan in one run. It keeps only references, so the request and the plan must outlive
// it, and its background counters are used up by that run.
class Planner {
public:
    Planner(const PlanRequest& request, VideoMemoryPlan& plan) : request_(request), plan_(plan) {}

    void run() {
        // The order matters. describe adds one PlannedLayer per request layer in the same order,
        // and both placement steps index plan_.layers by the request's layer number. controlOf
        // needs the block numbers those two steps set.
        checkLayerCounts();
        for (std::size_t i = 0; i < request_.layers.size(); ++i)
            describe(i);
        checkKindLimits();
        placeTileSets();
        placeMaps();
        for (PlannedLayer& layer : plan_.layers)
            layer.control = controlOf(layer);
        // Ranges that found no room are also in the list, marked as not placed, and do not count
        // as used memory.
        for (const PlannedRange& range : plan_.ranges)
            if (range.placed)
                plan_.bytesUsed += range.bytes;
    }

private:
    void refuse(const std::string& layer, const std::string& reason) {
        // Only records the reason and returns, so one layer can collect several refusals and the
        // later steps still run.
        plan_.refusals.push_back({layer, reason});
    }

    bool isAffine(std::size_t i) const { return request_.layers[i].kind == BackgroundKind::Affine; }

    // The video mode the kinds need, and the layers it cannot show.
    void checkLayerCounts() {
        const std::vector<PlanLayer>& layers = request_.layers;
        int affine = 0;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (i >= std::size_t(kMaxBackgrounds))
                refuse(layers[i].name,
                       "the console shows at most four backgrounds, and this is layer " +
                           std::to_string(i + 1));
            // The counter goes up only for affine layers, and the equality test reports just the
            // layer that first goes over the limit.
            if (isAffine(i) && ++affine == kMaxAffineBackgrounds + 1)
                refuse(layers[i].name, "at most two layers can be affine, and this is the third");
        }
        plan_.mode = affine == 0 ? 0 : affine == 1 ? 1 : 2;
        // A second pass is needed because the mode depends on the affine count of the whole list:
        // a regular layer at the bottom may be ruled out by affine layers above it.
        int regularSeen = 0;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (isAffine(i))
                continue;
            ++regularSeen;
            if (plan_.mode == 2)
                refuse(layers[i].name,
                       "it is a regular layer, and two affine layers need video mode 2, "
                       "which shows no regular backgrounds");
            else if (plan_.mode == 1 && regularSeen == 3)
                refuse(layers[i].name,
                       "an affine layer needs video mode 1, which shows only two regular "
                       "backgrounds, and this is the third");
        }
    }

    void describe(std::size_t i) {
        const PlanLayer& layer = request_.layers[i];
        const int count = int(request_.layers.size());
        PlannedLayer planned;
        planned.name = layer.name;
        // Layer 0 is the bottom one and priority 0 is drawn in front, so four layers get 3, 2, 1,
        // 0. With six layers the first would get 5; the clamp holds it at 3, the most the
        // register's two bits can carry.
        planned.priority = std::clamp(count - 1 - int(i), 0, kMaxBackgrounds - 1);
        planned.background = nextBackground(layer.kind == BackgroundKind::Affine);
        planned.deepColour = layer.kind != BackgroundKind::Regular4;
        planned.affine = layer.kind == BackgroundKind::Affine;
        if (planned.affine) {
            const int side = plannedAffineSide(layer.width, layer.height);
            planned.sizeBits = affineSizeBits(side);
            // An affine map entry is one byte, so a side of 32 takes 1024 bytes.
            planned.mapBytes = side * side;
            planned.wrap = layer.wrap;
            if (AffineSide(layer.width, layer.height) == 0)
                refuse(layer.name, "it is affine and " + std::to_string(layer.width) + " x " +
                                       std::to_string(layer.height) +
                                       " cells; affine maps are 16, 32, 64 or 128 cells square");
            if (layer.flippedCells > 0)
                refuse(layer.name, "it is affine and " + std::to_string(layer.flippedCells) +
                                       (layer.flippedCells == 1 ? " cell is" : " cells are") +
                                       " flipped; affine backgrounds cannot flip tiles");
        } else {
            planned.sizeBits = RegularSizeBits(layer.width, layer.height);
            // Size 0 is a single screen block, the wide and the tall form take two, and 64 x 64
            // takes four.
            planned.mapBytes = kScreenBlockBytes * (planned.sizeBits == 0   ? 1
                                                    : planned.sizeBits == 3 ? 4
                                                                            : 2);
        }
        // A layer whose tile set number is negative or past the list keeps its default tile byte
        // count.
        if (layer.tileSet >= 0 && std::size_t(layer.tileSet) < request_.tileSets.size())
            planned.tileBytes =
                request_.tileSets[std::size_t(layer.tileSet)].tiles * tileBytesOf(layer.kind);
        plan_.layers.push_back(planned);
    }

    // Regular layers take BG0 up, affine ones BG2 and BG3, as the modes have them.
    int nextBackground(bool affine) {
        int& next = affine ? nextAffine_ : nextRegular_;
        // The counter keeps rising but the result stops at the last background, so a third affine
        // layer shares BG3 with the second. checkLayerCounts has already refused it.
        return std::min(next++, kMaxBackgrounds - 1);
    }

    // Tile-number limits of each tile set, and the one 256-colour palette.
    void checkKindLimits() {
        for (std::size_t set = 0; set < request_.tileSets.size(); ++set) {
            const PlanTileSet& tiles = request_.tileSets[set];
            const bool affine = tiles.kind == BackgroundKind::Affine;
            const int limit = affine ? kMaxAffineTiles : 1024;
            if (tiles.tiles <= limit)
                continue;
            // The limit belongs to the set, so every layer that uses the set is refused, each
            // under its own name.
            for (const PlanLayer& layer : request_.layers) {
                if (layer.tileSet == int(set))
                    refuse(layer.name,
                           "its tiles come to " + std::to_string(tiles.tiles) + "; " +
                               (affine ? "affine backgrounds number at most 256 tiles"
                                       : "regular backgrounds number at most 1024 tiles"));
            }
        }
        // 17 banks make 272 colours and exceed the palette. The palette is shared, so only the
        // lowest 256-colour layer carries the refusal.
        const int colours = request_.deepPaletteBanks * 16;
        if (colours <= kDeepPaletteColours)
            return;
        for (const PlanLayer& layer : request_.layers) {
            if (layer.kind != BackgroundKind::Regular4) {
                refuse(layer.name, "the 256-colour layers' pages come to " +
                                       std::to_string(colours) + " colours (" +
                                       std::to_string(request_.deepPaletteBanks) +
                                       " banks of 16); their one palette holds 256");
                break;
            }
        }
    }

    // True when [start, start + bytes) lies in memory and touches nothing placed.
    bool free(int start, int bytes) const {
        if (start < 0 || start + bytes > kVideoMemoryBytes)
            return false;
        for (const PlannedRange& range : plan_.ranges) {
            // Both ranges are half-open, so one that starts exactly where another ends does not
            // clash with it.
            if (range.placed && start < range.start + range.bytes && range.start < start + bytes)
                return false;
        }
        return true;
    }

    // How many bytes are free from `start` on, up to the next placed range.
    int freeRun(int start) const {
        int end = kVideoMemoryBytes;
        for (const PlannedRange& range : plan_.ranges) {
            if (!range.placed)
                continue;
            // A start inside a placed range has no room at all. Otherwise the nearest placed range
            // above it, or the end of memory, closes the run.
            if (range.start <= start && start < range.start + range.bytes)
                return 0;
            if (range.start > start)
                end = std::min(end, range.start);
        }
        return end - start;
    }

    // The pinned range goes where the user put it, clashing or not; a clash is refused.
    // `whose` names the layers the range belongs to; `layer` is the one refused.
    void placePinned(const std::string& layer, const std::string& whose, const std::string& owner,
                     int start, int bytes) {
        if (start + bytes > kVideoMemoryBytes)
            refuse(layer, "its " + owner + " (" + bytesText(bytes) + ") " +
                              verb(owner, "run ", "runs ") +
                              bytesText(start + bytes - kVideoMemoryBytes) +
                              " past the end of video memory from the pinned block");
        // The new range joins the list only after this loop, so it is not compared with itself. It
        // can clash only with ranges placed earlier.
        for (const PlannedRange& range : plan_.ranges) {
            if (range.placed && start < range.start + range.bytes && range.start < start + bytes)
                refuse(layer, "its pinned " + owner + " " + verb(owner, "overlap", "overlaps") +
                                  " the " + range.owner);
        }
        // Recorded as placed even after a refusal, so that the first-fit search keeps away from
        // it.
        plan_.ranges.push_back({owner + " of " + whose, start, bytes, true});
    }

    // First fit over the block starts in the order given; false when none has room.
    template <typename Starts>
    bool placeFirstFit(const std::string& layer, const std::string& whose, const std::string& owner,
                       int bytes, const Starts& starts, int& placedAt) {
        for (int start : starts) {
            if (free(start, bytes)) {
                plan_.ranges.push_back({owner + " of " + whose, start, bytes, true});
                placedAt = start;
                return true;
            }
        }
        // Measures the longest free run from any allowed start, to tell the user how much is
        // missing: 20480 bytes against a best run of 16384 gives "4096 bytes over". The difference
        // is above zero, since a long enough run would have been taken in the first loop.
        int room = 0;
        for (int start : starts)
            room = std::max(room, std::max(0, freeRun(start)));
        refuse(layer, "its " + owner + " (" + bytesText(bytes) + ") " + verb(owner, "do", "does") +
                          " not fit in video memory: " + bytesText(bytes - room) + " over");
        // Kept in the list as not placed, with a start of 0 that means nothing. placedAt is left
        // untouched.
        plan_.ranges.push_back({owner + " of " + whose, 0, bytes, false});
        return false;
    }

    // The layers of a tile set, bottom first.
    std::vector<std::size_t> usersOf(int set) const {
        std::vector<std::size_t> users;
        for (std::size_t i = 0; i < request_.layers.size(); ++i)
            if (request_.layers[i].tileSet == set)
                users.push_back(i);
        return users;
    }

    // "\"Sky\"", "\"Sky\" and \"Hills\"", "\"A\", \"B\" and \"C\"".
    std::string namesOf(const std::vector<std::size_t>& users) const {
        std::string names;
        for (std::size_t n = 0; n < users.size(); ++n) {
            if (n > 0)
                names += n + 1 == users.size() ? " and " : ", ";
            names += quoted(request_.layers[users[n]].name);
        }
        return names;
    }

    // The character block the layers of a set pin it to; pins that differ are refused.
    int pinOf(const std::vector<std::size_t>& users) {
        // The first pin found, from the bottom layer up, wins for the whole set. Each later layer
        // with another pin is refused, while unpinned layers simply follow.
        int pin = model::kUnpinned;
        for (std::size_t i : users) {
            const int layerPin = request_.layers[i].charPin;
            if (layerPin == model::kUnpinned)
                continue;
            if (pin == model::kUnpinned)
                pin = layerPin;
            else if (layerPin != pin)
                refuse(request_.layers[i].name,
                       "it is pinned to character block " + std::to_string(layerPin) +
                           ", but shares its tiles with a layer pinned to block " +
                           std::to_string(pin));
        }
        return pin;
    }

    void placeTileSets() {
        // Tiles may start only at a character block, but a set longer than one block runs on into
        // the next, since free tests its whole length.
        std::vector<int> starts;
        for (int block = 0; block < kCharBlocks; ++block)
            starts.push_back(block * kCharBlockBytes);
        std::vector<std::vector<std::size_t>> users;
        std::vector<int> pins;
        for (std::size_t set = 0; set < request_.tileSets.size(); ++set) {
            users.push_back(usersOf(int(set)));
            pins.push_back(pinOf(users.back()));
        }
        // Pinned sets first, then the rest from the bottom up.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t set = 0; set < request_.tileSets.size(); ++set) {
                const int pin = pins[set];
                // Pass 0 takes the pinned sets and pass 1 the others, so a free set cannot settle
                // where a pin is still to come. A set that no layer uses takes no memory.
                if (users[set].empty() || (pass == 0) != (pin != model::kUnpinned))
                    continue;
                const PlanTileSet& tiles = request_.tileSets[set];
                const int bytes = tiles.tiles * tileBytesOf(tiles.kind);
                // A refusal for a shared set goes to its bottom layer, while the range's owner
                // text names all of its layers.
                const std::string& first = request_.layers[users[set].front()].name;
                const std::string whose = namesOf(users[set]);
                int start = 0;
                if (pin != model::kUnpinned) {
                    start = pin * kCharBlockBytes;
                    // An empty set adds no range, yet its layers still get the pinned block's
                    // number.
                    if (bytes > 0)
                        placePinned(first, whose, "tiles", start, bytes);
                } else if (bytes > 0 &&
                           !placeFirstFit(first, whose, "tiles", bytes, starts, start)) {
                    start = 0;
                }
                for (std::size_t i : users[set])
                    plan_.layers[i].charBlock = start / kCharBlockBytes;
            }
        }
    }

    void placeMaps() {
        // Highest block first, so maps grow down from the top while tiles grow up from the bottom,
        // which leaves the free space between them. A map of several blocks starts lower, at the
        // first block from which its whole length fits.
        std::vector<int> starts;
        for (int block = kScreenBlocks - 1; block >= 0; --block)
            starts.push_back(block * kScreenBlockBytes);
        // The front layers first: a layer added at the back is the one left without room.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = request_.layers.size(); i-- > 0;) {
                const PlanLayer& layer = request_.layers[i];
                const bool pinned = layer.screenPin != model::kUnpinned;
                if ((pass == 0) != pinned)
                    continue;
                PlannedLayer& planned = plan_.layers[i];
                int start = 0;
                if (pinned) {
                    start = layer.screenPin * kScreenBlockBytes;
                    placePinned(layer.name, quoted(layer.name), "map", start, planned.mapBytes);
                } else if (!placeFirstFit(layer.name, quoted(layer.name), "map", planned.mapBytes,
                                          starts, start)) {
                    start = 0;
                }
                planned.screenBlock = start / kScreenBlockBytes;
            }
        }
    }

    // Affine backgrounds are always 256 colours: their colour-mode bit stays 0.
    static uint16_t controlOf(const PlannedLayer& layer) {
        // Bits 0-1 hold the priority, 2-3 the character block, 7 the colour mode, 8-12 the screen
        // block, 13 the affine wrap and 14-15 the size. A 256-colour regular layer with priority
        // 1, character block 0, screen block 31 and size 0 gives 0x1F81.
        return uint16_t(layer.priority | layer.charBlock << 2 |
                        (layer.deepColour && !layer.affine ? 0x80 : 0) | layer.screenBlock << 8 |
                        (layer.affine && layer.wrap ? 0x2000 : 0) | layer.sizeBits << 14);
    }

    const PlanRequest& request_;
    VideoMemoryPlan& plan_;
    // Both counters advance with each described layer, so the background numbers depend on
    // describing the layers from the bottom up.
    int nextRegular_ = 0;
    int nextAffine_ = 2;
};

// Lists each placed range that touches the given stretch, even in part, so a tile set spanning two
// blocks appears under both. Ranges without room are skipped; their start of 0 would otherwise
// show them in the first block.
std::vector<std::string> ownersOf(const VideoMemoryPlan& plan, int start, int bytes) {
    std::vector<std::string> owners;
    for (const PlannedRange& range : plan.ranges) {
        if (range.placed && range.bytes > 0 && start < range.start + range.bytes &&
            range.start < start + bytes)
            owners.push_back(range.owner);
    }
    return owners;
}

} // namespace

std::string PlannedLayer::registerText() const {
    // sizeBits indexes these tables, and the same value means different sizes for the two kinds: 1
    // is 64 x 32 for a regular layer but 32 x 32 for an affine one.
    static const char* const kRegularSizes[] = {"32 x 32", "64 x 32", "32 x 64", "64 x 64"};
    static const char* const kAffineSizes[] = {"16 x 16", "32 x 32", "64 x 64", "128 x 128"};
    // "0x" with four digits and the terminator takes 7 of the 8 characters.
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", unsigned(control));
    std::string text = "BG" + std::to_string(background) + "CNT " + hex + ": priority " +
                       std::to_string(priority) + ", character block " + std::to_string(charBlock) +
                       ", screen block " + std::to_string(screenBlock) + ", ";
    if (affine)
        return text + "affine " + kAffineSizes[sizeBits] + " tiles, " +
               (wrap ? "wraps" : "no wrap");
    return text + (deepColour ? "256 colours, " : "16 colours, ") + kRegularSizes[sizeBits] +
           " tiles";
}

std::vector<std::string> VideoMemoryPlan::ownersOfCharBlock(int block) const {
    return ownersOf(*this, block * kCharBlockBytes, kCharBlockBytes);
}

std::vector<std::string> VideoMemoryPlan::ownersOfScreenBlock(int block) const {
    return ownersOf(*this, block * kScreenBlockBytes, kScreenBlockBytes);
}

// One line per refusal, in the order the planner found them, without a trailing line break. The
// text is empty when nothing was refused.
std::string VideoMemoryPlan::refusalText() const {
    std::string text;
    for (const PlanRefusal& refusal : refusals) {
        if (!text.empty())
            text += "\n";
        text += quoted(refusal.layer) + ": " + refusal.reason;
    }
    return text;
}

int RegularSizeBits(int width, int height) {
    const bool wide = width > 32;
    const bool tall = height > 32;
    // Being over 32 cells is what asks for the doubled side: 40 x 20 gives 1, 20 x 40 gives 2 and
    // 33 x 33 gives 3.
    return wide && tall ? 3 : tall ? 2 : wide ? 1 : 0;
}

// Returns 0 for a map that is not square or has another side, such as 48 x 48. describe takes that
// 0 as the reason to refuse the layer.
int AffineSide(int width, int height) {
    if (width != height)
        return 0;
    for (int side : {16, 32, 64, 128})
        if (width == side)
            return side;
    return 0;
}

// Returns a plan even when layers were refused, so a caller has to look at its refusals before
// relying on the block numbers.
VideoMemoryPlan PlanVideoMemory(const PlanRequest& request) {
    VideoMemoryPlan plan;
    Planner(request, plan).run();
    return plan;
}

} // namespace brixa::exporting
