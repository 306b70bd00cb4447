#include "view/ViewComposer.h"

#include "base/WholeNumbers.h"
#include "view/OpExtent.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <utility>

namespace brixa::view {

namespace {

// Unique in the process, apart from the layer pictures' ids.
std::atomic<uint64_t> nextId{uint64_t(1) << 62};

// More changed rectangles than this are composed and copied as the view.
constexpr std::size_t kMostRects = 64;

// The clear, the projection and the blend come before the layers, and the
// ground, when there is one.
constexpr std::size_t kFirstLayer = 3;

// Layers above overlays are drawn again over them, so overlays covering
// more than this part of the view end the composing.
constexpr int64_t kMostOverlaidPart = 4;

int64_t area(const PixelRect& rect) {
    return rect.empty() ? 0 : int64_t(rect.right - rect.left) * (rect.bottom - rect.top);
}

// The parts of the picture's quads (each a rectangle, corners clockwise from
// the top-left) inside the rectangle on the page, texture coordinates cut to
// match.
PictureOp clipped(const PictureOp& op, float left, float top, float right, float bottom) {
    PictureOp part{op.colour, op.id, op.width, op.height, op.rgba, op.changed, {}, 0};
    for (std::size_t q = 0; q + 4 <= op.corners.size(); q += 4) {
        const TexturedVertex& from = op.corners[q];
        const TexturedVertex& to = op.corners[q + 2];
        const float x0 = std::max(from.x, left);
        const float x1 = std::min(to.x, right);
        const float y0 = std::max(from.y, top);
        const float y1 = std::min(to.y, bottom);
        if (x0 >= x1 || y0 >= y1)
            continue;
        const auto u = [&](float x) {
            return from.u + (x - from.x) * (to.u - from.u) / (to.x - from.x);
        };
        const auto v = [&](float y) {
            return from.v + (y - from.y) * (to.v - from.v) / (to.y - from.y);
        };
        part.corners.insert(part.corners.end(), {{x0, y0, u(x0), v(y0)},
                                                 {x1, y0, u(x1), v(y0)},
                                                 {x1, y1, u(x1), v(y1)},
                                                 {x0, y1, u(x0), v(y1)}});
        if (q / 4 < op.opaqueQuads)
            ++part.opaqueQuads;
    }
    return part;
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
    const Plan plan = planFor(list, composable, viewWidth, viewHeight);
    if (plan.layers.empty()) {
        if (id_ != 0)
            released_ = id_;
        id_ = 0;
        layers_.clear();
        return {};
    }

    const uint32_t clear = packed(std::get<ClearOp>(list.ops[0]).colour);
    std::vector<uint64_t> ids;
    std::vector<PixelRect> windows;
    for (const ComposableLayer* layer : plan.layers) {
        ids.push_back(layer->id);
        windows.push_back(layer->window);
    }
    std::vector<PixelRect> changed;
    if (id_ != 0 && width_ == viewWidth && height_ == viewHeight && layers_ == ids &&
        windows_ == windows && clear_ == clear && ground_ == plan.ground) {
        const PixelRect view{0, 0, viewWidth, viewHeight};
        for (const ComposableLayer* layer : plan.layers)
            for (const PixelRect& drawn : *layer->drawn) {
                const PixelRect& window = layer->window;
                const PixelRect inView =
                    Intersection({drawn.left - window.left, drawn.top - window.top,
                                  drawn.right - window.left, drawn.bottom - window.top},
                                 view);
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
        // Every pixel is composed below.
        pixels_.resize(std::size_t(viewWidth) * std::size_t(viewHeight));
        layers_ = ids;
        windows_ = std::move(windows);
        clear_ = clear;
        ground_ = plan.ground;
        changed = {PixelRect{0, 0, viewWidth, viewHeight}};
    }
    for (const PixelRect& rect : changed)
        composeRect(plan.layers, rect);
    for (const ComposableLayer* layer : plan.layers)
        layer->drawn->clear();

    const float left = float(viewLeft);
    const float top = float(viewTop);
    const float right = left + float(viewWidth);
    const float bottom = top + float(viewHeight);
    ViewPixelsOp pixels{id_,
                        viewWidth,
                        viewHeight,
                        reinterpret_cast<const uint8_t*>(pixels_.data()),
                        std::move(changed),
                        {{left, top, 0.0f, 1.0f},
                         {right, top, 1.0f, 1.0f},
                         {right, bottom, 1.0f, 0.0f},
                         {left, bottom, 0.0f, 0.0f}}};
    return rebuild(list, plan, std::move(pixels));
}

// The layers from the first after the clear, the projection, the blend and
// the ground, while each covers the view and is drawn blended. The ground is
// a fill of an opaque colour, on whole pixels. Between the layers may lie ops
// of known extent (the brush preview over the layer it paints, entities)
// while together they cover little of the view.
ViewComposer::Plan ViewComposer::planFor(const DrawList& list,
                                         const std::vector<ComposableLayer>& composable,
                                         int viewWidth, int viewHeight) {
    Plan plan;
    const std::vector<DrawOp>& ops = list.ops;
    if (viewWidth <= 0 || viewHeight <= 0 || ops.size() <= kFirstLayer ||
        !std::holds_alternative<ClearOp>(ops[0]) ||
        !std::holds_alternative<SetProjectionOp>(ops[1]) ||
        !std::holds_alternative<SetBlendOp>(ops[2]))
        return plan;
    const auto& projection = std::get<SetProjectionOp>(ops[1]);
    BlendMode blend = std::get<SetBlendOp>(ops[2]).mode;
    const PixelRect view{0, 0, viewWidth, viewHeight};
    std::size_t first = kFirstLayer;
    if (const auto* ground = std::get_if<FillRectOp>(&ops[first]);
        ground && ground->colour.alpha == 1.0f) {
        const auto at = [](float edge, float corner) { return int(std::lround(edge - corner)); };
        plan.ground = {
            packed(ground->colour),
            Intersection({at(ground->left, projection.left), at(ground->top, projection.top),
                          at(ground->right, projection.left), at(ground->bottom, projection.top)},
                         view)};
        ++first;
    }
    const int64_t mostOverlaid = int64_t(viewWidth) * viewHeight / kMostOverlaidPart;
    int64_t overlaid = 0;
    Overlay overlay{first, first, {}, 0};
    for (std::size_t i = first; i < ops.size(); ++i) {
        const DrawOp& op = ops[i];
        if (const auto* picture = std::get_if<PictureOp>(&op)) {
            const auto found =
                std::find_if(composable.begin(), composable.end(),
                             [&](const ComposableLayer& c) { return c.id == picture->id; });
            if (found == composable.end() || found->window.right - found->window.left < viewWidth ||
                found->window.bottom - found->window.top < viewHeight || blend != BlendMode::Alpha)
                break;
            if (overlay.first != overlay.end) {
                overlaid += area(overlay.rect);
                if (overlaid > mostOverlaid)
                    break;
                plan.overlays.push_back(overlay);
            }
            plan.layers.push_back(&*found);
            plan.layerOps.push_back(i);
            overlay = {i + 1, i + 1, {}, plan.layers.size()};
            continue;
        }
        if (const auto* set = std::get_if<SetBlendOp>(&op)) {
            blend = set->mode;
        } else if (!std::holds_alternative<BindTextureOp>(op)) {
            const std::optional<PixelRect> extent =
                ExtentInView(op, projection.left, projection.top);
            if (!extent)
                break;
            overlay.rect = Union(overlay.rect, Intersection(*extent, view));
        }
        overlay.end = i + 1;
    }
    plan.left = projection.left;
    plan.top = projection.top;
    return plan;
}

// The projection and the blend, the view's pixels (which hold the ground),
// then each overlay with the composed layers above it drawn again over it
// where it lies, then the ops after the composed layers. The ids of the
// layers no longer drawn.
std::vector<uint64_t> ViewComposer::rebuild(DrawList& list, const Plan& plan, ViewPixelsOp pixels) {
    std::vector<DrawOp>& ops = list.ops;
    std::vector<DrawOp> rebuilt;
    rebuilt.reserve(ops.size() + 1);
    rebuilt.push_back(std::move(ops[1]));
    rebuilt.push_back(std::move(ops[2]));
    rebuilt.push_back(std::move(pixels));
    std::vector<bool> redrawn(plan.layers.size(), false);
    for (const Overlay& overlay : plan.overlays) {
        for (std::size_t i = overlay.first; i < overlay.end; ++i)
            rebuilt.push_back(std::move(ops[i]));
        if (overlay.rect.empty())
            continue;
        for (std::size_t k = overlay.layersBelow; k < plan.layers.size(); ++k) {
            const auto& picture = std::get<PictureOp>(ops[plan.layerOps[k]]);
            PictureOp part = clipped(
                picture, float(overlay.rect.left) + plan.left, float(overlay.rect.top) + plan.top,
                float(overlay.rect.right) + plan.left, float(overlay.rect.bottom) + plan.top);
            if (part.corners.empty())
                continue;
            // The texture is brought up to date once.
            if (redrawn[k])
                part.changed.clear();
            redrawn[k] = true;
            rebuilt.push_back(std::move(part));
        }
    }
    for (std::size_t i = plan.layerOps.back() + 1; i < ops.size(); ++i)
        rebuilt.push_back(std::move(ops[i]));
    ops = std::move(rebuilt);

    std::vector<uint64_t> gone;
    for (std::size_t k = 0; k < plan.layers.size(); ++k)
        if (!redrawn[k])
            gone.push_back(plan.layers[k]->id);
    return gone;
}

uint64_t ViewComposer::takeReleased() {
    return std::exchange(released_, 0);
}

// Row y of the rectangle, each pixel written once: the ground's colour
// where it lies, the clear colour beside it.
void ViewComposer::fillRow(uint32_t* row, int y, const PixelRect& rect) const {
    const PixelRect& ground = ground_.rect;
    if (y < ground.top || y >= ground.bottom || ground.empty()) {
        std::fill(row + rect.left, row + rect.right, clear_);
        return;
    }
    const int left = std::clamp(ground.left, rect.left, rect.right);
    const int right = std::clamp(ground.right, left, rect.right);
    std::fill(row + rect.left, row + left, clear_);
    std::fill(row + left, row + right, ground_.colour);
    std::fill(row + right, row + rect.right, clear_);
}

// Each pixel of the rectangle: the ground's colour or the clear colour, then
// each layer's texel over it where the texel covers.
void ViewComposer::composeRect(const std::vector<const ComposableLayer*>& layers,
                               const PixelRect& rect) {
    const int count = rect.right - rect.left;
    for (int y = rect.top; y < rect.bottom; ++y) {
        uint32_t* row = pixels_.data() + std::size_t(height_ - 1 - y) * std::size_t(width_);
        fillRow(row, y, rect);
        uint32_t* to = row + rect.left;
        for (const ComposableLayer* layer : layers) {
            const uint32_t* row =
                layer->pixels + std::size_t(base::Wrapped(layer->window.top + y, layer->height)) *
                                    std::size_t(layer->width);
            int column = base::Wrapped(layer->window.left + rect.left, layer->width);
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
