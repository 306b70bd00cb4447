/*
 * Builds 600 seeded random maps, reduces each with both reduceMap and linearReduce, and requires
 * the same lists, numbers and error counts from both. RandomMap creates its tilesets before its
 * layers, because random cells draw on the ids and tile counts recorded while the tilesets are
 * filled. All choices come from one generator, so adding or moving a draw changes every later
 * choice for that seed. Totals kept across the maps then check that groups and all four flips
 * really occurred.
 */
#include "LinearReduction.h"
#include "ReductionFixture.h"
#include "export/ExportMap.h"

#include <gtest/gtest.h>
#include <random>

namespace brixa::exporting {
namespace {

using namespace fixture;
using model::LayerKind;

// Random maps rich in the cases the hashed matching must get right: mirror
// images in every direction, tiles symmetric in one or more ways, duplicates,
// banks equal in colours 1-15, missing tilesets, bad tile indices and two groups.
class RandomMap {
public:
    explicit RandomMap(uint32_t seed) : rng_(seed) {}

    model::MapProject project;
    model::TilesetRegistry registry;
    bool grouping = false;

    void build() {
        const int tilesetCount = pick(1, 3);
        // The ids are 2, 5 and 8 at most, so the ids 9 and 200 used by randomCell are missing in
        // every map.
        for (int n = 0; n < tilesetCount; ++n)
            fillTileset(addTileset(registry, 2 + 3 * n, pick(1, 6), pick(1, 4)));
        project.unoptimised = pick(0, 4) == 0;
        // Grouping is only tried on optimised maps; for the others the second pick is not drawn at
        // all.
        grouping = !project.unoptimised && pick(0, 1) == 1;
        const int layerCount = pick(1, 4);
        for (int n = 0; n < layerCount; ++n)
            fillLayer(n);
    }

private:
    // The standard does not fix how this distribution maps generator output to numbers, so a seed
    // may give another map under another standard library.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    Pixels randomPixels() {
        // Few distinct values make accidental matches likely; full bytes check
        // that the bank nibble is ignored.
        const int top = pick(0, 3) == 0 ? 255 : pick(1, 3);
        Pixels pixels{};
        for (uint8_t& p : pixels)
            p = uint8_t(pick(0, top));
        return pixels;
    }

    Pixels symmetricPixels() {
        Pixels base = randomPixels();
        Pixels out = base;
        // Kind 0 is symmetric left to right, 1 top to bottom, 2 both ways, and 3 under a half turn
        // only. For kind 0, x = 6 copies x = 1; for kind 3, pixel (2, 5) copies (5, 2).
        const int kind = pick(0, 3);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                int sx = x, sy = y;
                if ((kind == 0 || kind == 2) && x >= 4)
                    sx = 7 - x;
                if ((kind == 1 || kind == 2) && y >= 4)
                    sy = 7 - y;
                if (kind == 3 && y >= 4) { // equal to itself turned both ways
                    sx = 7 - x;
                    sy = 7 - y;
                }
                out[std::size_t(y * 8 + x)] = base[std::size_t(sy * 8 + sx)];
            }
        }
        return out;
    }

    void fillTileset(model::Tileset& tileset) {
        for (int tile = 0; tile < tileset.tileCount; ++tile) {
            // The first tile of a map is always random, since the kinds that reuse a tile need a
            // non-empty earlier_. Kinds 1 and 2 may draw no mirroring at all and then give a plain
            // copy.
            const int kind = pick(0, 5);
            Pixels pixels{};
            if (kind == 0 || earlier_.empty())
                pixels = randomPixels();
            else if (kind == 1 || kind == 2)
                pixels = mirrorPixels(earlier_[std::size_t(pick(0, int(earlier_.size()) - 1))],
                                      pick(0, 1) == 1, pick(0, 1) == 1);
            else if (kind == 3)
                pixels = symmetricPixels();
            else if (kind == 4)
                pixels = earlier_[std::size_t(pick(0, int(earlier_.size()) - 1))];
            // kind 5: blank
            setTile(tileset, tile, pixels);
            earlier_.push_back(pixels);
        }
        // Sixteen banks share four shades, so repeats are certain within a tileset and likely
        // across tilesets. The random colour 0 must not keep equal banks apart.
        for (int bank = 0; bank < 16; ++bank) {
            fillBank(tileset, bank, pick(0, 3));
            setColour(tileset, bank, 0, uint8_t(pick(0, 255)), 0, 0);
        }
        ids_.push_back(tileset.id);
        counts_.push_back(tileset.tileCount);
    }

    model::TileCell randomCell() {
        // Draws two values beyond the last index. Those give a missing tileset one time in four
        // and otherwise fall back to the last tileset.
        const int which = pick(0, int(ids_.size()) + 1);
        if (which >= int(ids_.size()) && pick(0, 3) == 0)
            return cell(which == int(ids_.size()) ? 9 : 200, pick(0, 3), pick(0, 15));
        const std::size_t n = std::size_t(std::min(which, int(ids_.size()) - 1));
        int tile = pick(0, counts_[n] - 1);
        // About one cell in 31 points just past the last tile or at -1, to exercise the tile error
        // count.
        if (pick(0, 30) == 0)
            tile = pick(0, 1) ? counts_[n] : -1;
        const uint8_t flips = uint8_t(pick(0, 3));
        return cell(ids_[n], tile, pick(0, 40) == 0 ? pick(16, 31) : pick(0, 15), flips);
    }

    void fillLayer(int n) {
        static const LayerKind kinds[] = {LayerKind::Primary, LayerKind::Secondary,
                                          LayerKind::Collision, LayerKind::Entity};
        // Layer 0 is always a primary layer in group 1, so each map has cells to reduce and an
        // unoptimised map has a first cell to take its tileset from.
        const LayerKind kind = n == 0 ? LayerKind::Primary : kinds[pick(0, 3)];
        const bool group2 = grouping && n > 0 && pick(0, 1) == 1;
        model::MapLayer& layer = addLayer(project, kind, pick(1, 12), pick(1, 12), group2);
        // Entity layers are given an entity array and no cells, so there is nothing to fill.
        if (kind == LayerKind::Entity)
            return;
        for (std::size_t i = 0; i < layer.cellCount(); ++i)
            layer.cells[i] = randomCell();
    }

    std::mt19937 rng_;
    std::vector<Pixels> earlier_;
    std::vector<int> ids_;
    std::vector<int> counts_;
};

TEST(ReductionEquivalence, HashedReductionEqualsTheLinearWalkOnRandomMaps) {
    int groupedMaps = 0;
    int flipsSeen[4] = {};
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        SCOPED_TRACE(seed);
        RandomMap map(seed);
        map.build();
        const ExportReduction hashed = reduceMap(map.project, map.registry, map.grouping);
        const ExportReduction linear =
            reference::linearReduce(map.project, map.registry, map.grouping);
        ASSERT_EQ(hashed.uniquePalettes, linear.uniquePalettes);
        ASSERT_EQ(hashed.paletteNumber, linear.paletteNumber);
        ASSERT_EQ(hashed.paletteErrorCount, linear.paletteErrorCount);
        ASSERT_EQ(hashed.tileErrorCount, linear.tileErrorCount);
        ASSERT_EQ(hashed.groupingUsed, linear.groupingUsed);
        // Group 2 is compared even without grouping, where the linear side leaves it empty and the
        // hashed side must too.
        for (int g = 1; g <= 2; ++g) {
            ASSERT_EQ(hashed.group(g).uniqueTiles, linear.group(g).uniqueTiles) << "group " << g;
            ASSERT_EQ(hashed.group(g).tileMatch, linear.group(g).tileMatch) << "group " << g;
            for (const auto& [key, match] : hashed.group(g).tileMatch)
                ++flipsSeen[match.flip];
        }
        if (hashed.tileCount(2) > 0)
            ++groupedMaps;
    }
    // The maps must have exercised what they are meant to.
    EXPECT_GT(groupedMaps, 50);
    for (int flip = 0; flip < 4; ++flip)
        EXPECT_GT(flipsSeen[flip], 50) << "flip " << flip;
}

} // namespace
} // namespace brixa::exporting
