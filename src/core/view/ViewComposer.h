#pragma once

#include "view/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brixa::view {

// A layer picture as the composer reads it: pixels stored wrapped around
// (layer pixel x in column x mod width), the layer rectangle they hold,
// whose corner is the view's (view pixel (x, y) is layer pixel
// (window.left + x, window.top + y)), and the layer rectangles drawn since
// it was last composed.
struct ComposableLayer {
    uint64_t id = 0;
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    PixelRect window;
    std::vector<PixelRect>* drawn = nullptr;
};

// The layers a paint draws first onto the cleared view (and the ground an
// opaque rectangle right after the clear may lay under them), while each is
// of texels that cover all or nothing under a white, opaque colour, show at
// every pixel the topmost covering texel, or the ground's colour, or the
// clear colour. The composer
// works that picture out itself and puts it in the list in place of the
// clear and those layers, for the canvas to copy in as it is: a software
// rasteriser copies a screen in a fraction of the time it takes to fill one
// from a texture. Only the pixels under what the layers drew since the last
// paint are composed again, unless a layer moved or the layers changed.
//
// Ops of known extent between the layers (the brush preview over the layer
// it paints) stay, drawn over the whole picture, and the composed layers
// above them are drawn again over them where they lie: as every texel covers
// all or nothing, that shows the same pixels as drawing everything in order.
class ViewComposer {
public:
    // The ids of the composed pictures the list no longer draws at all.
    // `composable` holds the list's pictures that may be composed; each one
    // composed has its `drawn` emptied.
    std::vector<uint64_t> compose(DrawList& list, const std::vector<ComposableLayer>& composable,
                                  int viewLeft, int viewTop, int viewWidth, int viewHeight);
    // The id of a picture of the view the last paint did not make, for the
    // canvas to free; 0 when there is none.
    uint64_t takeReleased();

private:
    // Ops between composed layers, in list positions first..end, touching
    // the view's pixels in `rect`, over the first `layersBelow` layers.
    struct Overlay {
        std::size_t first = 0;
        std::size_t end = 0;
        PixelRect rect;
        std::size_t layersBelow = 0;
    };
    // An opaque rectangle under the layers, in view pixels.
    struct Ground {
        uint32_t colour = 0;
        PixelRect rect;
        friend bool operator==(const Ground&, const Ground&) = default;
    };
    struct Plan {
        Ground ground;
        std::vector<const ComposableLayer*> layers; // bottom first
        std::vector<std::size_t> layerOps;          // their list positions
        std::vector<Overlay> overlays;
        float left = 0.0f; // the view's corner on the page
        float top = 0.0f;
    };

    static Plan planFor(const DrawList& list, const std::vector<ComposableLayer>& composable,
                        int viewWidth, int viewHeight);
    static std::vector<uint64_t> rebuild(DrawList& list, const Plan& plan, ViewPixelsOp pixels);
    void composeRect(const std::vector<const ComposableLayer*>& layers, const PixelRect& rect);
    void fillRow(uint32_t* row, int y, const PixelRect& rect) const;

    uint64_t id_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_; // bottom row first
    std::vector<uint64_t> layers_; // as composed, bottom first
    std::vector<PixelRect> windows_;
    uint32_t clear_ = 0;
    Ground ground_;
    uint64_t released_ = 0;
};

} // namespace brixa::view
