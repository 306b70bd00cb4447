/*
 * Turns layers' cells into textured quads once and replays them on later paints for as long as
 * cells and textures stay the same. A paint runs beginPaint, then addLayer for the layers to show,
 * then endPaint: the first checks the textures, the second rebuilds outdated chunks and records
 * the draw ops, the third drops chunks long unseen. Ids of discarded quads gather in released_
 * from wherever they are dropped, and reach the canvas through the list in endPaint.
 */
#include "view/ChunkGeometryCache.h"

#include "view/TileTexture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace brixa::view {

namespace {

// Paints a chunk may go unseen before it is dropped, and how often to look.
constexpr uint64_t kUnseenPaints = 120;
constexpr uint64_t kSweepEvery = 32;

// Ids are unique in the process, so a canvas that changes engines never
// mistakes another cache's quads for these.
std::atomic<uint64_t> nextId{1};

// Row 2, column 3 gives 0x20003. The column must stay within 0..65535, or it would run into the
// row's bits and two chunks would share a key.
uint32_t chunkKey(int column, int row) {
    return uint32_t(row) << 16 | uint32_t(column);
}

} // namespace

void ChunkGeometryCache::beginPaint(const model::TilesetRegistry& registry) {
    ++paint_;
    std::array<TextureState, 256> now{};
    for (int id = 0; id < 256; ++id) {
        const model::Tileset* tileset = registry.findByCellId(uint8_t(id));
        if (!tileset)
            continue;
        // Ids without a tileset keep the default state, so adding or removing a tileset shows up
        // as a difference too.
        now[std::size_t(id)] = {tileset,
                                tileset->texture,
                                tileset->uStep,
                                tileset->vStep,
                                tileset->tilesAcrossCount(),
                                tileset->textureUploaded,
                                tileset->textureSerial};
    }
    // Texture coordinates are baked into the corners and the cell comparison cannot see them
    // change, so a single differing entry invalidates all chunks.
    if (now != textures_) {
        dropAll();
        textures_ = now;
    }
}

void ChunkGeometryCache::addLayer(DrawList& list, const model::MapLayer& layer,
                                  const model::TilesetRegistry& registry, const Colour& colour,
                                  const CellRange& visible, const KeptPlacement& placement) {
    if (!layer.cells || visible.empty())
        return;
    LayerChunks& entry = layers_[&layer];
    // A new entry is 0 x 0 and normally comes through here as well, with no chunks to release. On
    // a real resize the ids must be released before the chunks are cleared, since the chunks hold
    // the record of them.
    if (entry.width != layer.width || entry.height != layer.height) {
        for (auto& [key, chunk] : entry.chunks)
            release(chunk);
        entry.chunks.clear();
        entry.width = layer.width;
        entry.height = layer.height;
    }
    const bool opaqueColour = colour.alpha == 1.0f;
    struct Drawn {
        const Group* group;
        uint32_t first;
        uint32_t count;
    };
    // Pointing into the chunks is sound here: an unordered_map does not move its elements when it
    // grows, and a chunk is built before its groups are collected and visited once per call.
    std::vector<Drawn> drawn;
    // The end is exclusive and rounded up: endColumn 32 gives 1, endColumn 33 gives 2. The empty
    // range was turned away above.
    const int endColumn = (visible.endColumn - 1) / kChunkSide + 1;
    const int endRow = (visible.endRow - 1) / kChunkSide + 1;
    for (int row = visible.firstRow / kChunkSide; row < endRow; ++row) {
        // Only the chunk's rows in sight are drawn.
        const int y0 = row * kChunkSide;
        // With rows 40 to 69 in sight (endRow 70), chunk row 1 starts at 32 and gives 8 to 32, and
        // chunk row 2 starts at 64 and gives 0 to 6.
        const auto fromRow = std::size_t(std::max(visible.firstRow - y0, 0));
        const auto toRow = std::size_t(std::min(visible.endRow - y0, kChunkSide));
        for (int column = visible.firstColumn / kChunkSide; column < endColumn; ++column) {
            Chunk& chunk = entry.chunks[chunkKey(column, row)];
            // The cheap tests come first; the cell comparison runs when neither has already called
            // for a rebuild. A change between full and partial alpha needs one because it decides
            // which quads go into opaque groups.
            if (chunk.stale || chunk.opaqueColour != opaqueColour ||
                !current(chunk, layer, column, row))
                build(chunk, layer, registry, opaqueColour, column, row);
            chunk.lastPaint = paint_;
            for (const Group& group : chunk.groups) {
                // There is one entry more than the chunk has rows, the last being the total. A
                // chunk cut to 10 rows by the layer's edge has 11 entries, so a toRow of 32 is
                // held to entry 10.
                const std::size_t rows = group.rowStarts.size() - 1;
                const uint32_t first = group.rowStarts[std::min(fromRow, rows)];
                const uint32_t end = group.rowStarts[std::min(toRow, rows)];
                if (end > first)
                    drawn.push_back({&group, first, end - first});
            }
        }
    }
    // The quads of one layer never overlap, so their order is free: the
    // opaque ones first without blending, then one bind per texture.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
        // False sorts before true, so negating the flag puts the opaque groups in front.
        return std::pair(!a.group->opaque, a.group->texture) <
               std::pair(!b.group->opaque, b.group->texture);
    });
    const Drawn* previous = nullptr;
    for (const Drawn& at : drawn) {
        const Group& group = *at.group;
        // Alpha blending is taken as the state on entry, so a layer whose first group is blended
        // adds no op here. The reset after the loop keeps that true for the next layer.
        if (!previous ? group.opaque : previous->group->opaque != group.opaque)
            list.add(SetBlendOp{group.opaque ? BlendMode::Opaque : BlendMode::Alpha});
        if (!previous || previous->group->texture != group.texture ||
            previous->group->opaque != group.opaque)
            list.add(BindTextureOp{group.texture});
        list.add(KeptQuadsOp{colour, group.id, group.corners, at.first, at.count,
                             placement.tileSize, placement.shiftX, placement.shiftY});
        previous = &at;
    }
    if (previous && previous->group->opaque)
        list.add(SetBlendOp{BlendMode::Alpha});
}

// Ids are handed over at every paint, also without a sweep, because rebuilds and dropped layers
// release some in between.
void ChunkGeometryCache::endPaint(DrawList& list) {
    if (paint_ % kSweepEvery == 0) {
        for (auto layer = layers_.begin(); layer != layers_.end();) {
            auto& chunks = layer->second.chunks;
            for (auto chunk = chunks.begin(); chunk != chunks.end();) {
                // A chunk last drawn in paint 10 first counts as unseen in paint 131 and goes at
                // the next sweep, paint 160.
                if (chunk->second.lastPaint + kUnseenPaints < paint_) {
                    release(chunk->second);
                    chunk = chunks.erase(chunk);
                } else {
                    ++chunk;
                }
            }
            // A layer left without chunks loses its entry too, so addresses of layers no longer
            // drawn do not pile up.
            layer = chunks.empty() ? layers_.erase(layer) : std::next(layer);
        }
    }
    list.released.insert(list.released.end(), released_.begin(), released_.end());
    released_.clear();
}

std::size_t ChunkGeometryCache::chunkCount() const {
    std::size_t count = 0;
    for (const auto& [layer, entry] : layers_)
        count += entry.chunks.size();
    return count;
}

// Marks the chunk instead of rebuilding it, as the cell still has its old value at this point; the
// next addLayer that shows the chunk does the work. Negative positions are refused before the
// division, which would round -1 to chunk 0.
void ChunkGeometryCache::cellWillChange(const model::MapLayer& layer, int x, int y) {
    const auto entry = layers_.find(&layer);
    if (entry == layers_.end() || x < 0 || y < 0)
        return;
    const auto chunk = entry->second.chunks.find(chunkKey(x / kChunkSide, y / kChunkSide));
    if (chunk != entry->second.chunks.end())
        chunk->second.stale = true;
}

void ChunkGeometryCache::projectChanged() {
    dropAll();
}

bool ChunkGeometryCache::current(const Chunk& chunk, const model::MapLayer& layer, int column,
                                 int row) const {
    const int x0 = column * kChunkSide;
    const int y0 = row * kChunkSide;
    const int width = std::min(kChunkSide, layer.width - x0);
    const int height = std::min(kChunkSide, layer.height - y0);
    // Catches a chunk that has never been built and one whose part of the layer has changed size,
    // and keeps the row comparison below within the copy.
    if (chunk.cells.size() != std::size_t(width) * std::size_t(height))
        return false;
    // Rows are compared one by one because a layer row can be longer than the chunk's. In a layer
    // 40 cells wide, column 1 has a width of 8.
    const std::size_t rowBytes = std::size_t(width) * sizeof(model::TileCell);
    for (int y = 0; y < height; ++y)
        if (std::memcmp(&model::CellAt(layer, x0, y0 + y), &chunk.cells[std::size_t(y * width)],
                        rowBytes) != 0)
            return false;
    return true;
}

void ChunkGeometryCache::build(Chunk& chunk, const model::MapLayer& layer,
                               const model::TilesetRegistry& registry, bool opaqueColour,
                               int column, int row) {
    ++builds_;
    // The old quads' ids are given up and the new groups take fresh ones, so an id stands for the
    // same corners for as long as it is in use.
    release(chunk);
    chunk.stale = false;
    chunk.opaqueColour = opaqueColour;
    const int x0 = column * kChunkSide;
    const int y0 = row * kChunkSide;
    const int width = std::min(kChunkSide, layer.width - x0);
    const int height = std::min(kChunkSide, layer.height - y0);
    chunk.cells.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(&chunk.cells[std::size_t(y * width)], &model::CellAt(layer, x0, y0 + y),
                    std::size_t(width) * sizeof(model::TileCell));

    struct Building {
        int64_t texture;
        bool opaque;
        std::vector<TexturedVertex> corners;
        std::vector<uint32_t> rowStarts;
    };
    std::vector<Building> groups;
    for (int y = 0; y < height; ++y) {
        // Notes how many quads each group has before this row adds its own; four corners make one
        // quad.
        for (Building& group : groups)
            group.rowStarts.push_back(uint32_t(group.corners.size() / 4));
        for (int x = 0; x < width; ++x) {
            const model::TileCell& cell = chunk.cells[std::size_t(y * width + x)];
            // The flag is part of the cell, so showing or hiding the preview changes the compared
            // bytes and brings the chunk back here.
            if (cell.attributes & model::kAttrPreviewHidden)
                continue;
            const model::Tileset* tileset = registry.findByCellId(cell.tileset);
            // Cells skipped for want of an uploaded texture return later: the upload changes the
            // state beginPaint compares, which drops the chunk.
            if (!tileset || !tileset->textureUploaded || tileset->tilesAcrossCount() < 1 ||
                tileset->drawsNothing(cell.tile))
                continue;
            const bool opaque =
                opaqueColour && tileset->coverOf(cell.tile) == model::Tileset::Cover::Completely;
            auto group = std::find_if(groups.begin(), groups.end(), [&](const Building& g) {
                return g.texture == tileset->texture && g.opaque == opaque;
            });
            if (group == groups.end()) {
                group = groups.insert(groups.end(), Building{tileset->texture, opaque, {}, {}});
                // A texture first met in row 3 gets four zeros, for rows 0 to 3, so its entries
                // line up with those of groups started earlier.
                group->rowStarts.assign(std::size_t(y) + 1, 0);
            }
            const auto [leftU, topV, rightU, bottomV] =
                CellTextureOf(*tileset, tileset->tilesAcrossCount(), cell);
            // Positions are in cells of the whole layer, not of the chunk. Size and shift come
            // with the draw op, so zooming and scrolling need no rebuild.
            const float left = float(x0 + x);
            const float top = float(y0 + y);
            group->corners.insert(group->corners.end(), {{left, top, leftU, topV},
                                                         {left + 1.0f, top, rightU, topV},
                                                         {left + 1.0f, top + 1.0f, rightU, bottomV},
                                                         {left, top + 1.0f, leftU, bottomV}});
        }
    }
    for (Building& group : groups) {
        // The closing total lets addLayer read the end of the last row like that of any other row.
        group.rowStarts.push_back(uint32_t(group.corners.size() / 4));
        chunk.groups.push_back(
            {group.texture, group.opaque, nextId++,
             std::make_shared<const std::vector<TexturedVertex>>(std::move(group.corners)),
             std::move(group.rowStarts)});
    }
}

// Clears the groups but leaves the copied cells and the stale mark, so a chunk that stays in the
// map must be built again, as build does right after.
void ChunkGeometryCache::release(Chunk& chunk) {
    for (const Group& group : chunk.groups)
        released_.push_back(group.id);
    chunk.groups.clear();
}

// The ids are collected before the map is cleared, and wait in released_ for the next endPaint.
void ChunkGeometryCache::dropAll() {
    for (auto& [layer, entry] : layers_)
        for (auto& [key, chunk] : entry.chunks)
            release(chunk);
    layers_.clear();
}

} // namespace brixa::view
