#pragma once

#include "model/MapProject.h"
#include "model/ProjectChanges.h"
#include "model/TilesetRegistry.h"
#include "view/DrawList.h"
#include "view/ViewComposer.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace brixa::view {

// Where a layer's cells land: cell corner (c, r) at (c * tileSize + shiftX,
// r * tileSize + shiftY), all whole numbers.
struct KeptPlacement {
    int tileSize = 8;
    int shiftX = 0;
    int shiftY = 0;
};

// Side of the square blocks a picture is drawn in; blocks that show nothing
// are not sent, and blocks that cover completely are drawn without blending.
inline constexpr int kPictureBlock = 32;

// The tiles of every layer as the view shows them, kept as pixels between
// paints, so a paint costs what changed on screen rather than every cell in
// view. Each layer's picture holds the view's rectangle of the layer,
// rounded up to whole blocks, at the current tile size, stored wrapped
// around (a layer pixel at x lies in column x mod width), so a scroll draws
// only the strips it uncovers.
//
// The pictures follow the project's changes: a cell written, undone or
// redone is drawn again, any other change of the project draws everything
// again, and so do a change of tile size, view size or any tileset's
// texture. The view tells of the cells its brush preview hides
// (cellMarked). In a debug build every picture is compared with a fresh
// drawing of its cells after each paint.
class LayerPictureCache final : public model::ProjectChangeListener {
public:
    LayerPictureCache() = default;
    LayerPictureCache(const LayerPictureCache&) = delete;
    LayerPictureCache& operator=(const LayerPictureCache&) = delete;

    // Starts a paint: forgets every picture when the tilesets' pixels changed.
    void beginPaint(const model::TilesetRegistry& registry);
    // Brings the layer's picture up to date for a view of the given size
    // whose top-left corner is at (viewLeft, viewTop) on the page, and adds it.
    void addLayer(DrawList& list, const model::MapLayer& layer,
                  const model::TilesetRegistry& registry, const Colour& colour,
                  const KeptPlacement& placement, int viewLeft, int viewTop, int viewWidth,
                  int viewHeight);
    // After the layers: the ones drawn first on the cleared view become one
    // picture of the view where they can (see ViewComposer).
    void compose(DrawList& list, int viewLeft, int viewTop, int viewWidth, int viewHeight);
    // Ends a paint: forgets pictures not drawn for a while and hands their
    // ids to the list, so the canvas frees their textures.
    void endPaint(DrawList& list);

    // --- ProjectChangeListener ---
    void cellWillChange(const model::MapLayer& layer, int x, int y) override;
    void cellsChanged(const model::MapLayer& layer,
                      std::span<const model::CellEditGroup::SavedCell> before) override;
    void projectChanged() override;
    // A mark the view puts on a cell (the brush preview's hidden bit) came or went.
    void cellMarked(const model::MapLayer& layer, int x, int y) { cellWillChange(layer, x, y); }

    // Pixels drawn from cells since the cache was made, for tests and figures.
    uint64_t pixelsDrawn() const { return pixelsDrawn_; }

private:
    enum class BlockCover : uint8_t { Nothing, Partly, Completely };
    struct Picture {
        uint64_t id = 0;
        int width = 0;
        int height = 0;
        int tileSize = 0;
        int layerWidth = 0; // in cells, as last drawn
        int layerHeight = 0;
        std::vector<uint8_t> rgba;
        std::vector<BlockCover> blocks;
        std::vector<uint8_t> blocksToCheck; // touched since their cover was worked out
        std::vector<uint8_t> blocksSoft;    // holding texels of partial alpha
        int softBlocks = 0;
        bool drawn = false; // `window` holds what it shows
        PixelRect window;   // layer pixels held, at the tile size
        // Cells changed since the picture was last brought up to date.
        std::vector<model::CellCoord> changedCells;
        std::vector<PixelRect> changed;            // not yet handed to the canvas
        bool canvasStale = false;                  // composed, so the canvas's copy fell behind
        std::vector<PixelRect> drawnSinceComposed; // layer pixels
        uint64_t lastPaint = 0;
    };
    // What a tileset's pixels in the pictures depend on.
    struct PageState {
        const model::Tileset* tileset = nullptr;
        uint64_t serial = 0;
        bool uploaded = false;
        friend bool operator==(const PageState&, const PageState&) = default;
    };

    class Painter;

    void reset(Picture& picture, int width, int height, int tileSize, const model::MapLayer& layer);
    void drawRect(Picture& picture, Painter& painter, const PixelRect& rect);
    void drawChangedCells(Picture& picture, Painter& painter, const PixelRect& cellRange);
    bool equalsFreshDrawing(const Picture& picture, Painter& painter);
    void noteChanged(Picture& picture, const PixelRect& rect);
    void checkBlocks(Picture& picture) const;
    void addQuads(PictureOp& op, const Picture& picture, const KeptPlacement& placement,
                  bool opaqueColour) const;

    std::unordered_map<const model::MapLayer*, Picture> pictures_;
    std::array<PageState, 256> pages_{};
    std::vector<uint64_t> released_;
    ViewComposer composer_;
    std::vector<ComposableLayer> composable_; // pictures added this paint that may be composed
    std::vector<Picture*> composablePictures_;
    uint64_t paint_ = 0;
    uint64_t pixelsDrawn_ = 0;
};

} // namespace brixa::view
