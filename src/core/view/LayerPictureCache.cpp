#include "view/LayerPictureCache.h"

#include "base/WholeNumbers.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <optional>

namespace brixa::view {

static_assert(std::endian::native == std::endian::little,
              "texels are read as 32-bit words with alpha in the top byte");

namespace {

// Paints a picture may go unused before it is dropped, and how often to look.
constexpr uint64_t kUnusedPaints = 120;
constexpr uint64_t kSweepEvery = 32;

// Ids are unique in the process, so a canvas that changes engines never
// mistakes another cache's picture for these.
std::atomic<uint64_t> nextId{1};

int roundUp(int value, int to) {
    return (std::max(value, 1) + to - 1) / to * to;
}

// Which texel of a tile's row (or column) each pixel of a cell `tileSize`
// pixels wide shows: the texel under the pixel's centre, as the GPU samples
// a tile quad stretched over the cell, and mirrored for a flipped cell.
struct TexelTable {
    explicit TexelTable(int tileSize) : straight(std::size_t(tileSize)), mirrored(straight) {
        for (int p = 0; p < tileSize; ++p) {
            const int centre = 8 * p + 4; // in 1 / tileSize texels
            straight[std::size_t(p)] = centre / tileSize;
            // The texel of 8 - centre / tileSize, rounded down.
            mirrored[std::size_t(p)] = 8 - (centre + tileSize - 1) / tileSize;
        }
    }
    std::vector<int> straight;
    std::vector<int> mirrored;
};

// A tileset's texture as the GPU holds it: the page's pixels in the corner of
// a texture whose sides are powers of two, the rest transparent, repeated.
struct PageTexels {
    explicit PageTexels(const model::Tileset* page) {
        if (!page || !page->textureUploaded || page->tilesAcrossCount() < 1 ||
            page->uStep <= 0.0f || page->vStep <= 0.0f ||
            page->rgba.size() != std::size_t(page->image.width) * page->image.height * 4)
            return;
        tileset = page;
        across = page->tilesAcrossCount();
        textureHeight = int(std::lround(8.0f / page->vStep));
    }

    // Row y of the texture, wrapped; null where it is transparent. A tile's
    // columns always lie inside the page.
    const uint32_t* row(int y) const {
        y = base::Wrapped(y, textureHeight);
        if (y >= tileset->image.height)
            return nullptr;
        return reinterpret_cast<const uint32_t*>(tileset->rgba.data()) +
               std::size_t(y) * std::size_t(tileset->image.width);
    }

    const model::Tileset* tileset = nullptr;
    int across = 1;
    int textureHeight = 1;
};

} // namespace

// What drawing one layer at one tile size needs: its cells, the texel table
// and the tilesets' texels, looked up once per paint.
class LayerPictureCache::Painter {
public:
    Painter(const model::MapLayer& layer, const model::TilesetRegistry& registry, int tileSize)
        : layer(layer), texels(tileSize), registry_(registry) {}

    const PageTexels* pageOf(const model::TileCell& cell) {
        if (cell.attributes & model::kAttrPreviewHidden)
            return nullptr;
        std::optional<PageTexels>& page = pages_[cell.tileset];
        if (!page)
            page.emplace(registry_.findByCellId(cell.tileset));
        if (!page->tileset || page->tileset->drawsNothing(cell.tile))
            return nullptr;
        return &*page;
    }

    const model::MapLayer& layer;
    const TexelTable texels;

private:
    const model::TilesetRegistry& registry_;
    std::array<std::optional<PageTexels>, 256> pages_;
};

void LayerPictureCache::beginPaint(const model::TilesetRegistry& registry) {
    ++paint_;
    composable_.clear();
    composablePictures_.clear();
    std::array<PageState, 256> now{};
    for (int id = 0; id < 256; ++id)
        if (const model::Tileset* tileset = registry.findByCellId(uint8_t(id)))
            now[std::size_t(id)] = {tileset, tileset->textureSerial, tileset->textureUploaded};
    if (now == pages_)
        return;
    pages_ = now;
    for (auto& [layer, picture] : pictures_)
        picture.drawn = false;
}

void LayerPictureCache::addLayer(DrawList& list, const model::MapLayer& layer,
                                 const model::TilesetRegistry& registry, const Colour& colour,
                                 const KeptPlacement& placement, int viewLeft, int viewTop,
                                 int viewWidth, int viewHeight) {
    if (!layer.cells || viewWidth <= 0 || viewHeight <= 0 || placement.tileSize <= 0)
        return;
    Picture& picture = pictures_[&layer];
    if (picture.id == 0)
        picture.id = nextId++;
    picture.lastPaint = paint_;
    const int width = roundUp(viewWidth, kPictureBlock);
    const int height = roundUp(viewHeight, kPictureBlock);
    if (picture.width != width || picture.height != height ||
        picture.tileSize != placement.tileSize || picture.layerWidth != layer.width ||
        picture.layerHeight != layer.height)
        reset(picture, width, height, placement.tileSize, layer);

    // The view, rounded up to whole blocks: every pixel of the picture is
    // one the layer has there.
    const PixelRect window{viewLeft - placement.shiftX, viewTop - placement.shiftY,
                           viewLeft - placement.shiftX + width,
                           viewTop - placement.shiftY + height};
    Painter painter(layer, registry, placement.tileSize);
    const PixelRect kept = picture.drawn ? Intersection(window, picture.window) : PixelRect{};
    const bool wasDrawn = picture.drawn;
    picture.window = window;
    picture.drawn = true;
    if (kept.empty()) {
        drawRect(picture, painter, window);
    } else {
        // What the scroll uncovered: whole rows above and below what is
        // kept, then the columns beside it.
        drawRect(picture, painter, {window.left, window.top, window.right, kept.top});
        drawRect(picture, painter, {window.left, kept.bottom, window.right, window.bottom});
        drawRect(picture, painter, {window.left, kept.top, kept.left, kept.bottom});
        drawRect(picture, painter, {kept.right, kept.top, window.right, kept.bottom});
    }
    const int t = placement.tileSize;
    const PixelRect cellRange = Intersection(
        {base::FloorDiv(window.left, t), base::FloorDiv(window.top, t),
         base::FloorDiv(window.right - 1, t) + 1, base::FloorDiv(window.bottom - 1, t) + 1},
        {0, 0, layer.width, layer.height});
    if (wasDrawn && !kept.empty())
        drawChangedCells(picture, painter, cellRange);
    picture.changedCells.clear();
    assert((!wasDrawn || kept.empty() || equalsFreshDrawing(picture, painter)) &&
           "a change of the layer was not told");
    checkBlocks(picture);
    // Many small changes go to the canvas as one.
    constexpr std::size_t kMostChanges = 64;
    if (picture.changed.size() > kMostChanges)
        picture.changed = {PixelRect{0, 0, picture.width, picture.height}};

    if (picture.canvasStale)
        picture.changed = {PixelRect{0, 0, picture.width, picture.height}};
    picture.canvasStale = false;
    PictureOp op{colour,
                 picture.id,
                 picture.width,
                 picture.height,
                 picture.rgba.data(),
                 std::move(picture.changed),
                 {},
                 0};
    picture.changed.clear();
    addQuads(op, picture, placement, colour.alpha == 1.0f);
    if (op.corners.empty() && op.changed.empty())
        return;
    if (colour == Colour{1.0f, 1.0f, 1.0f, 1.0f} && picture.softBlocks == 0) {
        composable_.push_back({picture.id, reinterpret_cast<const uint32_t*>(picture.rgba.data()),
                               picture.width, picture.height, window, &picture.drawnSinceComposed});
        composablePictures_.push_back(&picture);
    }
    list.add(std::move(op));
}

void LayerPictureCache::compose(DrawList& list, int viewLeft, int viewTop, int viewWidth,
                                int viewHeight) {
    const std::vector<uint64_t> composed =
        composer_.compose(list, composable_, viewLeft, viewTop, viewWidth, viewHeight);
    // Their changes never reached the canvas's copies.
    for (Picture* picture : composablePictures_)
        if (std::find(composed.begin(), composed.end(), picture->id) != composed.end())
            picture->canvasStale = true;
}

void LayerPictureCache::endPaint(DrawList& list) {
    if (paint_ % kSweepEvery == 0) {
        for (auto entry = pictures_.begin(); entry != pictures_.end();) {
            if (entry->second.lastPaint + kUnusedPaints < paint_) {
                released_.push_back(entry->second.id);
                entry = pictures_.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    if (const uint64_t view = composer_.takeReleased())
        released_.push_back(view);
    list.released.insert(list.released.end(), released_.begin(), released_.end());
    released_.clear();
}

void LayerPictureCache::reset(Picture& picture, int width, int height, int tileSize,
                              const model::MapLayer& layer) {
    picture.width = width;
    picture.height = height;
    picture.tileSize = tileSize;
    picture.layerWidth = layer.width;
    picture.layerHeight = layer.height;
    // Every pixel is drawn again before it is shown.
    if (picture.rgba.size() != std::size_t(width) * std::size_t(height) * 4)
        picture.rgba.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    const std::size_t blocks =
        std::size_t(width / kPictureBlock) * std::size_t(height / kPictureBlock);
    picture.blocks.assign(blocks, BlockCover::Nothing);
    picture.blocksSoft.assign(blocks, 0);
    picture.softBlocks = 0;
    picture.drawnSinceComposed.clear();
    picture.canvasStale = false;
    picture.blocksToCheck.assign(blocks, 0);
    picture.drawn = false;
    picture.changedCells.clear();
    picture.changed.clear();
}

// Draws the layer pixels of `rect` (inside the window) into the picture
// from the cells.
void LayerPictureCache::drawRect(Picture& picture, Painter& painter, const PixelRect& rect) {
    if (rect.empty())
        return;
    const model::MapLayer& layer = painter.layer;
    const int t = picture.tileSize;
    const int layerRight = int(layer.width) * t;
    const int layerBottom = int(layer.height) * t;
    uint32_t* pixels = reinterpret_cast<uint32_t*>(picture.rgba.data());
    const int width = picture.width;
    const TexelTable& texels = painter.texels;
    // Layer pixels x0 .. x1 of row y, landing at `to` onwards.
    const auto drawSpan = [&](int y, int x0, int x1, uint32_t* to) {
        to -= x0; // indexed by layer x from here
        if (y < 0 || y >= layerBottom) {
            std::fill(to + x0, to + x1, 0u);
            return;
        }
        const int cellRow = y / t;
        const int inCellY = y - cellRow * t;
        for (int x = x0; x < x1;) {
            if (x < 0 || x >= layerRight) {
                const int end = x < 0 ? std::min(0, x1) : x1;
                std::fill(to + x, to + end, 0u);
                x = end;
                continue;
            }
            const int cellColumn = x / t;
            const int end = std::min(x1, (cellColumn + 1) * t);
            const model::TileCell& cell = model::CellAt(layer, cellColumn, cellRow);
            const PageTexels* page = painter.pageOf(cell);
            const int tileRow = page ? int(cell.tile) / page->across : 0;
            const uint32_t* source =
                page ? page->row(tileRow * 8 + (cell.attributes & model::kAttrVFlip
                                                    ? texels.mirrored
                                                    : texels.straight)[std::size_t(inCellY)])
                     : nullptr;
            if (!source) {
                std::fill(to + x, to + end, 0u);
                x = end;
                continue;
            }
            source += (int(cell.tile) - tileRow * page->across) * 8;
            const int cellLeft = cellColumn * t;
            if (!(cell.attributes & model::kAttrHFlip) && t == 8) {
                // One texel per pixel, in order.
                std::memcpy(to + x, source + (x - cellLeft), std::size_t(end - x) * 4);
                x = end;
                continue;
            }
            const int* across =
                (cell.attributes & model::kAttrHFlip ? texels.mirrored : texels.straight).data() -
                cellLeft;
            for (; x < end; ++x)
                to[x] = source[across[x]];
        }
    };
    // The rectangle is at most the picture's width: its row lands in one or
    // two runs of the picture's row.
    const int firstColumn = base::Wrapped(rect.left, width);
    const int split = std::min(rect.right, rect.left + (width - firstColumn));
    for (int y = rect.top; y < rect.bottom; ++y) {
        uint32_t* row = pixels + std::size_t(base::Wrapped(y, picture.height)) * std::size_t(width);
        drawSpan(y, rect.left, split, row + firstColumn);
        if (split < rect.right)
            drawSpan(y, split, rect.right, row);
    }
    pixelsDrawn_ += uint64_t(rect.right - rect.left) * uint64_t(rect.bottom - rect.top);
    noteChanged(picture, rect);
    constexpr std::size_t kMostDrawn = 64;
    if (picture.drawnSinceComposed.size() < kMostDrawn)
        picture.drawnSinceComposed.push_back(rect);
    else
        picture.drawnSinceComposed = {picture.window};
}

// Records the picture's rectangles that hold the layer rectangle (up to
// four where it wraps around) for the canvas, and marks their blocks.
void LayerPictureCache::noteChanged(Picture& picture, const PixelRect& rect) {
    const int x0 = base::Wrapped(rect.left, picture.width);
    const int y0 = base::Wrapped(rect.top, picture.height);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const int spans[2][2] = {{x0, std::min(x0 + w, picture.width)},
                             {0, std::max(x0 + w - picture.width, 0)}};
    const int rows[2][2] = {{y0, std::min(y0 + h, picture.height)},
                            {0, std::max(y0 + h - picture.height, 0)}};
    const int blocksAcross = picture.width / kPictureBlock;
    for (const auto& across : spans)
        for (const auto& down : rows) {
            const PixelRect part{across[0], down[0], across[1], down[1]};
            if (part.empty())
                continue;
            picture.changed.push_back(part);
            for (int by = part.top / kPictureBlock; by <= (part.bottom - 1) / kPictureBlock; ++by)
                for (int bx = part.left / kPictureBlock; bx <= (part.right - 1) / kPictureBlock;
                     ++bx)
                    picture.blocksToCheck[std::size_t(by) * blocksAcross + bx] = 1;
        }
}

// How each marked block covers what lies below, from its texels' alpha.
void LayerPictureCache::checkBlocks(Picture& picture) const {
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(picture.rgba.data());
    const int blocksAcross = picture.width / kPictureBlock;
    for (std::size_t b = 0; b < picture.blocks.size(); ++b) {
        if (!picture.blocksToCheck[b])
            continue;
        picture.blocksToCheck[b] = 0;
        const std::size_t bx = b % std::size_t(blocksAcross);
        const std::size_t by = b / std::size_t(blocksAcross);
        uint32_t any = 0;
        uint32_t all = 0xFF000000u;
        uint32_t soft = 0; // an alpha of 1 to 254 seen
        for (std::size_t y = by * kPictureBlock; y < (by + 1) * kPictureBlock; ++y) {
            const uint32_t* line = pixels + y * std::size_t(picture.width) + bx * kPictureBlock;
            // Without a branch, so the compiler can do many at once.
            for (int x = 0; x < kPictureBlock; ++x) {
                any |= line[x];
                all &= line[x];
                soft |= uint32_t((line[x] >> 24) - 1u < 254u);
            }
        }
        picture.softBlocks += int(soft != 0) - int(picture.blocksSoft[b]);
        picture.blocksSoft[b] = uint8_t(soft != 0);
        // Texels are stored as bytes R, G, B, A: alpha is the top byte.
        const BlockCover cover = (all & 0xFF000000u) == 0xFF000000u ? BlockCover::Completely
                                 : (any & 0xFF000000u) != 0         ? BlockCover::Partly
                                                                    : BlockCover::Nothing;
        picture.blocks[b] = cover;
    }
}

// Draws again the changed cells that lie in view: one by one, or after a
// large edit the whole window at once, which is then cheaper.
void LayerPictureCache::drawChangedCells(Picture& picture, Painter& painter,
                                         const PixelRect& cellRange) {
    const int t = picture.tileSize;
    const std::size_t inView = std::size_t(std::max(cellRange.right - cellRange.left, 0)) *
                               std::size_t(std::max(cellRange.bottom - cellRange.top, 0));
    std::vector<model::CellCoord>& cells = picture.changedCells;
    // A cell told of again, as when its step ends, is drawn once.
    const auto order = [](const model::CellCoord& a, const model::CellCoord& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    };
    std::sort(cells.begin(), cells.end(), order);
    cells.erase(std::unique(cells.begin(), cells.end(),
                            [](const model::CellCoord& a, const model::CellCoord& b) {
                                return a.x == b.x && a.y == b.y;
                            }),
                cells.end());
    if (cells.size() * 4 > inView) {
        drawRect(picture, painter, picture.window);
        return;
    }
    for (const model::CellCoord& cell : cells)
        if (cellRange.contains(cell.x, cell.y))
            drawRect(picture, painter,
                     Intersection({cell.x * t, cell.y * t, (cell.x + 1) * t, (cell.y + 1) * t},
                                  picture.window));
}

// The picture as a drawing of the whole window from the cells would leave it.
bool LayerPictureCache::equalsFreshDrawing(const Picture& picture, Painter& painter) {
    Picture fresh;
    fresh.width = picture.width;
    fresh.height = picture.height;
    fresh.tileSize = picture.tileSize;
    fresh.window = picture.window;
    fresh.rgba.assign(picture.rgba.size(), 0);
    fresh.blocksToCheck.assign(picture.blocksToCheck.size(), 0);
    const uint64_t drawn = pixelsDrawn_;
    drawRect(fresh, painter, fresh.window);
    pixelsDrawn_ = drawn;
    return fresh.rgba == picture.rgba;
}

void LayerPictureCache::cellWillChange(const model::MapLayer& layer, int x, int y) {
    const auto found = pictures_.find(&layer);
    if (found == pictures_.end() || !found->second.drawn)
        return;
    Picture& picture = found->second;
    // Past a screenful the window is drawn again whole anyway.
    const std::size_t most = std::size_t(picture.width / std::max(picture.tileSize, 1) + 1) *
                             std::size_t(picture.height / std::max(picture.tileSize, 1) + 1);
    if (picture.changedCells.size() > most) {
        picture.changedCells.clear();
        picture.drawn = false;
        return;
    }
    picture.changedCells.push_back({x, y});
}

void LayerPictureCache::cellsChanged(const model::MapLayer& layer,
                                     std::span<const model::CellEditGroup::SavedCell> before) {
    for (const model::CellEditGroup::SavedCell& cell : before)
        cellWillChange(layer, int(cell.index % layer.width), int(cell.index / layer.width));
}

void LayerPictureCache::projectChanged() {
    for (auto& [layer, picture] : pictures_) {
        picture.drawn = false;
        picture.changedCells.clear();
    }
}

// Quads over the blocks that show something, placed where their layer
// pixels land. Neighbouring blocks of one kind along a row are one quad, and
// rows of equal runs one above the other are one quad too: the software
// rasterisers fill large quads far faster than many small ones. A run the
// window's edge runs through is also placed one picture further back, for
// the pixels that wrapped around.
void LayerPictureCache::addQuads(PictureOp& op, const Picture& picture,
                                 const KeptPlacement& placement, bool opaqueColour) const {
    const int blocksAcross = picture.width / kPictureBlock;
    const int blocksDown = picture.height / kPictureBlock;
    // A rectangle of blocks, and whether it goes without blending.
    struct Run {
        int left, right, top, bottom; // in blocks, half-open
        bool opaque;
    };
    std::vector<Run> done;
    std::vector<Run> open; // runs of the row above, still growing downward
    std::vector<Run> row;
    for (int by = 0; by <= blocksDown; ++by) {
        row.clear();
        for (int bx = 0; by < blocksDown && bx < blocksAcross;) {
            const BlockCover cover = picture.blocks[std::size_t(by) * blocksAcross + bx];
            if (cover == BlockCover::Nothing) {
                ++bx;
                continue;
            }
            const bool opaque = opaqueColour && cover == BlockCover::Completely;
            const auto kindOf = [&](int x) {
                const BlockCover c = picture.blocks[std::size_t(by) * blocksAcross + x];
                return c != BlockCover::Nothing &&
                       (opaqueColour && c == BlockCover::Completely) == opaque;
            };
            int end = bx + 1;
            while (end < blocksAcross && kindOf(end))
                ++end;
            row.push_back({bx, end, by, by + 1, opaque});
            bx = end;
        }
        std::vector<Run> stillOpen;
        std::size_t next = 0;
        for (Run& run : open) {
            while (next < row.size() && row[next].left < run.left)
                stillOpen.push_back(row[next++]);
            if (next < row.size() && row[next].left == run.left && row[next].right == run.right &&
                row[next].opaque == run.opaque) {
                run.bottom = row[next++].bottom;
                stillOpen.push_back(run);
            } else {
                done.push_back(run);
            }
        }
        while (next < row.size())
            stillOpen.push_back(row[next++]);
        std::sort(stillOpen.begin(), stillOpen.end(),
                  [](const Run& a, const Run& b) { return a.left < b.left; });
        open = std::move(stillOpen);
    }
    for (const Run& run : open)
        done.push_back(run);

    const PixelRect& window = picture.window;
    const float uStep = 1.0f / float(picture.width);
    const float vStep = 1.0f / float(picture.height);
    std::vector<TexturedVertex> blended;
    for (const Run& run : done) {
        const int left = run.left * kPictureBlock;
        const int right = run.right * kPictureBlock;
        const int top = run.top * kPictureBlock;
        const int bottom = run.bottom * kPictureBlock;
        // The layer pixels held in the run's first column and row.
        const int layerLeft = window.left + base::Wrapped(left - window.left, picture.width);
        const int layerTop = window.top + base::Wrapped(top - window.top, picture.height);
        std::vector<TexturedVertex>& to = run.opaque ? op.corners : blended;
        for (const int x : {layerLeft, layerLeft - picture.width}) {
            if (x >= window.right || x + (right - left) <= window.left)
                continue;
            for (const int y : {layerTop, layerTop - picture.height}) {
                if (y >= window.bottom || y + (bottom - top) <= window.top)
                    continue;
                const float x0 = float(x + placement.shiftX);
                const float y0 = float(y + placement.shiftY);
                const float x1 = x0 + float(right - left);
                const float y1 = y0 + float(bottom - top);
                const float u0 = float(left) * uStep;
                const float v0 = float(top) * vStep;
                const float u1 = float(right) * uStep;
                const float v1 = float(bottom) * vStep;
                to.insert(to.end(),
                          {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}});
            }
        }
    }
    op.opaqueQuads = uint32_t(op.corners.size() / 4);
    op.corners.insert(op.corners.end(), blended.begin(), blended.end());
}

} // namespace brixa::view
