#include "export/TileReduction.h"

#include "export/TileCellWalk.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace brixa::exporting {

namespace {

using Rows = TileRows;

Rows reversed(const Rows& rows) {
    Rows out;
    std::reverse_copy(rows.begin(), rows.end(), out.begin());
    return out;
}

// The candidate turned by each flip code, in the order the codes are tried.
std::array<Rows, 4> orientations(const UniqueTile& candidate) {
    return {candidate.rows, candidate.mirrored, reversed(candidate.rows),
            reversed(candidate.mirrored)};
}

const Rows& canonical(const std::array<Rows, 4>& turned) {
    return *std::min_element(turned.begin(), turned.end());
}

// The four orientations of a tile form a group, so a stored tile that equals
// any orientation of the candidate is the only stored tile of its orbit (a
// second one would have matched the first when it was added). Indexing the
// stored tiles by the smallest of their orientations therefore finds exactly
// the tile the linear comparison would find, and its first matching flip is
// then picked in the order 0, 1, 2, 3.
class TileMatcher {
public:
    explicit TileMatcher(TileGroupReduction& group) : group_(group) {
        for (std::size_t j = 0; j < group_.uniqueTiles.size(); ++j)
            byCanonical_.try_emplace(canonicalRows(group_.uniqueTiles[j]), int32_t(j));
    }

    TileMatch matchTile(TileKey tileKey, const UniqueTile& candidate) {
        const std::array<Rows, 4> turned = orientations(candidate);
        const int32_t next = int32_t(group_.uniqueTiles.size());
        auto [it, added] = byCanonical_.try_emplace(canonical(turned), next);
        TileMatch match{it->second, kFlipNone};
        if (added) {
            group_.uniqueTiles.push_back(candidate);
        } else {
            const Rows& stored = group_.uniqueTiles[std::size_t(match.number)].rows;
            for (FlipCode flip = kFlipNone; flip <= kFlipBoth; ++flip) {
                if (stored == turned[flip]) {
                    match.flip = flip;
                    break;
                }
            }
        }
        group_.tileMatch[tileKey] = match;
        return match;
    }

private:
    TileGroupReduction& group_;
    std::unordered_map<Rows, int32_t, TileRowsHash> byCanonical_;
};

} // namespace

std::size_t TileRowsHash::operator()(const TileRows& rows) const {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (uint32_t row : rows) {
        h ^= row;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    return std::size_t(h);
}

TileRows canonicalRows(const UniqueTile& tile) {
    return canonical(orientations(tile));
}

bool makeUniqueTile(const model::Tileset& tileset, int tile, UniqueTile& out) {
    uint8_t pixels[model::kTilePixels];
    if (!model::GetTilePixels(tileset, tile, pixels))
        return false;
    out = UniqueTile{};
    for (int y = 0; y < kTileRows; ++y) {
        uint32_t row = 0;
        uint32_t mirrored = 0;
        for (int x = 0; x < model::kTileSize; ++x) {
            const uint32_t value = pixels[y * model::kTileSize + x] & 0x0Fu;
            out.checksum += value;
            row |= value << (4 * x);
            mirrored |= value << (4 * (model::kTileSize - 1 - x));
        }
        out.rows[std::size_t(y)] = row;
        out.mirrored[std::size_t(y)] = mirrored;
    }
    return true;
}

int reduceTiles(ExportReduction& reduction, const model::MapProject& project,
                const model::TilesetRegistry& registry, int group) {
    TileGroupReduction& target = reduction.group(group);
    TileMatcher matcher(target);
    UniqueTile candidate;
    // Tiles already matched, per tileset identifier (cells name 1..127) and
    // tile index, so a repeated tile costs no hash look-up.
    std::array<std::vector<uint8_t>, model::kMaxTilesetId + 1> matched;
    walkTileCells(
        project, registry,
        [group](const model::MapLayer& layer) { return tileGroupOf(layer) == group; },
        [&] { ++reduction.tileErrorCount; },
        [&](const model::TileCell& cell, const model::Tileset& tileset, int tilesetId) {
            const int tile = int16_t(cell.tile);
            std::vector<uint8_t>& done = matched[std::size_t(tilesetId)];
            const bool inside = tile >= 0 && tile < tileset.tileCount;
            if (inside && done.empty())
                done.assign(std::size_t(tileset.tileCount), 0);
            if (inside && done[std::size_t(tile)])
                return;
            const TileKey key = cellTileKey(cell);
            if (!target.tileMatch.contains(key)) {
                // A tile index outside the tileset has no pixels; it counts as a data error.
                if (!makeUniqueTile(tileset, tile, candidate)) {
                    ++reduction.tileErrorCount;
                    return;
                }
                matcher.matchTile(key, candidate);
            }
            // The same key always finds the same tile again.
            done[std::size_t(tile)] = 1;
        });
    return target.tileCount();
}

} // namespace brixa::exporting
