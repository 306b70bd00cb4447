#include "view/ViewComposer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace brixa::view {

namespace {

// Unique in the process, apart from the layer pictures' ids.
std::atomic<uint64_t> nextId{uint64_t(1) << 62};

// More changed rectangles than this are composed and copied as the view.
constexpr std::size_t kMostRects = 64;

int wrap(int value, int by) {
    const int rest = value % by;
    return rest < 0 ? rest + by : rest;
}

uint32_t unorm(float value) {
    return uint32_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The clear colour as the framebuffer holds it, stored R, G, B, A.
uint32_t packed(const Colour& colour) {
    return unorm(colour.red) | unorm(colour.green) << 8 | unorm(colour.blue) << 16 | 255u << 24;
}

} // namespace

std::vector<uint64_t> ViewComposer::compose(DrawList& list,
                                            const std::vector<ComposableLayer>& composable,
                                            int viewLeft, int viewTop, int viewWidth,
                                            int viewHeight) {
    // The clear, the projection and the blend, then the layers.
    constexpr std::size_t kFirstLayer = 3;
    std::vector<const ComposableLayer*> layers;
    if (list.ops.size() > kFirstLayer && std::holds_alternative<ClearOp>(list.ops[0]) &&
        std::holds_alternative<SetProjectionOp>(list.ops[1]) &&
        std::holds_alternative<SetBlendOp>(list.ops[2])) {
        for (std::size_t i = kFirstLayer; i < list.ops.size(); ++i) {
            const auto* picture = std::get_if<PictureOp>(&list.ops[i]);
            const auto found =
                picture
                    ? std::find_if(composable.begin(), composable.end(),
                                   [&](const ComposableLayer& c) { return c.id == picture->id; })
                    : composable.end();
            if (found == composable.end() || found->window.right - found->window.left < viewWidth ||
                found->window.bottom - found->window.top < viewHeight)
                break;
            layers.push_back(&*found);
        }
    }
    if (layers.empty() || viewWidth <= 0 || viewHeight <= 0) {
        if (id_ != 0)
            released_ = id_;
        id_ = 0;
        layers_.clear();
        return {};
    }

    const uint32_t clear = packed(std::get<ClearOp>(list.ops[0]).colour);
    std::vector<uint64_t> ids;
    std::vector<PixelRect> windows;
    for (const ComposableLayer* layer : layers) {
        ids.push_back(layer->id);
        windows.push_back(layer->window);
    }
    std::vector<PixelRect> changed;
    if (id_ != 0 && width_ == viewWidth && height_ == viewHeight && layers_ == ids &&
        windows_ == windows && clear_ == clear) {
        for (const ComposableLayer* layer : layers)
            for (const PixelRect& drawn : *layer->drawn) {
                const PixelRect inView{std::max(drawn.left - layer->window.left, 0),
                                       std::max(drawn.top - layer->window.top, 0),
                                       std::min(drawn.right - layer->window.left, viewWidth),
                                       std::min(drawn.bottom - layer->window.top, viewHeight)};
                if (!inView.empty())
                    changed.push_back(inView);
            }
        if (changed.size() > kMostRects)
            changed = {PixelRect{0, 0, viewWidth, viewHeight}};
    } else {
        if (id_ == 0)
            id_ = nextId++;
        width_ = viewWidth;
        height_ = viewHeight;
        pixels_.assign(std::size_t(viewWidth) * std::size_t(viewHeight), 0);
        layers_ = ids;
        windows_ = std::move(windows);
        clear_ = clear;
        changed = {PixelRect{0, 0, viewWidth, viewHeight}};
    }
    for (const PixelRect& rect : changed)
        composeRect(layers, rect);
    for (const ComposableLayer* layer : layers)
        layer->drawn->clear();

    const float left = float(viewLeft);
    const float top = float(viewTop);
    const float right = left + float(viewWidth);
    const float bottom = top + float(viewHeight);
    ViewPixelsOp op{id_,
                    viewWidth,
                    viewHeight,
                    reinterpret_cast<const uint8_t*>(pixels_.data()),
                    std::move(changed),
                    {{left, top, 0.0f, 1.0f},
                     {right, top, 1.0f, 1.0f},
                     {right, bottom, 1.0f, 0.0f},
                     {left, bottom, 0.0f, 0.0f}}};
    // In place of the composed pictures, after the projection it is placed
    // by; the clear goes.
    const auto first = list.ops.begin() + std::ptrdiff_t(kFirstLayer);
    *first = std::move(op);
    list.ops.erase(first + 1, first + std::ptrdiff_t(layers.size()));
    list.ops.erase(list.ops.begin());
    return ids;
}

uint64_t ViewComposer::takeReleased() {
    return std::exchange(released_, 0);
}

// Each pixel of the rectangle: the clear colour, then each layer's texel
// over it where the texel covers.
void ViewComposer::composeRect(const std::vector<const ComposableLayer*>& layers,
                               const PixelRect& rect) {
    const int count = rect.right - rect.left;
    for (int y = rect.top; y < rect.bottom; ++y) {
        uint32_t* to = pixels_.data() + std::size_t(height_ - 1 - y) * std::size_t(width_) +
                       std::size_t(rect.left);
        std::fill(to, to + count, clear_);
        for (const ComposableLayer* layer : layers) {
            const uint32_t* row =
                layer->pixels +
                std::size_t(wrap(layer->window.top + y, layer->height)) * std::size_t(layer->width);
            int column = wrap(layer->window.left + rect.left, layer->width);
            for (int done = 0; done < count;) {
                const int span = std::min(count - done, layer->width - column);
                const uint32_t* from = row + column;
                uint32_t* at = to + done;
                // Without a branch, so the compiler can do many at once.
                for (int k = 0; k < span; ++k) {
                    const uint32_t covers = 0u - uint32_t((from[k] >> 24) != 0);
                    at[k] = (from[k] & covers) | (at[k] & ~covers);
                }
                done += span;
                column = 0;
            }
        }
    }
}

} // namespace brixa::view
