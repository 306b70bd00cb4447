/*
 * Compares two draw lists op by op and collects the view rectangles that differ. The lists must
 * agree in length, texture revision and the kind of op at each position, or the whole view is
 * damaged. Pictures and view pixels bring their own lists of changes; other ops are compared by
 * value and damage their old and new extents. The rectangles are then clipped to the view and
 * merged down to a handful.
 */
#include "view/FrameDamage.h"

#include "view/OpExtent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace brixa::view {

namespace {

// More rectangles than this are drawn as their bounds.
constexpr std::size_t kMostRects = 4;

// Where the picture's texel (0, 0) lands for each quad, in whole pixels.
std::vector<std::pair<int, int>> placementsOf(const PictureOp& op) {
    std::vector<std::pair<int, int>> placements;
    for (std::size_t q = 0; q + 4 <= op.corners.size(); q += 4) {
        const TexturedVertex& corner = op.corners[q];
        // Steps back from the quad's corner by its texture offset: a corner at x 100 with u 0.5 in
        // a picture 256 wide gives 100 - 128 = -28. Quads cut from one placement therefore agree
        // on one pair.
        const std::pair<int, int> at{int(std::lround(corner.x - corner.u * float(op.width))),
                                     int(std::lround(corner.y - corner.v * float(op.height)))};
        if (std::find(placements.begin(), placements.end(), at) == placements.end())
            placements.push_back(at);
    }
    return placements;
}

// Where a picture whose placement did not change damages the view: its
// changed rectangles at every place the picture lands. Null when it moved
// or changed in any other way.
std::optional<std::vector<PixelRect>> pictureDamage(const PictureOp& before, const PictureOp& after,
                                                    float left, float top) {
    if (before.id != after.id || before.width != after.width || before.height != after.height ||
        !(before.colour == after.colour))
        return std::nullopt;
    // Places used only by the old quads count too, since what was shown there may have to be drawn
    // over.
    std::vector<std::pair<int, int>> placements = placementsOf(after);
    for (const auto& at : placementsOf(before))
        if (std::find(placements.begin(), placements.end(), at) == placements.end())
            placements.push_back(at);
    // The same wrapped placement lands a picture width or height apart.
    for (const auto& [x, y] : placements) {
        // With a width of 256, placements at -28 and 228 belong together; a scroll by 8 pixels
        // leaves a remainder, and everything is drawn again.
        const auto& [x0, y0] = placements.front();
        if ((x - x0) % after.width != 0 || (y - y0) % after.height != 0)
            return std::nullopt;
    }
    std::vector<PixelRect> rects;
    for (const PixelRect& changed : after.changed)
        for (const auto& [x, y] : placements)
            rects.push_back({int(std::floor(float(changed.left + x) - left)),
                             int(std::floor(float(changed.top + y) - top)),
                             int(std::ceil(float(changed.right + x) - left)),
                             int(std::ceil(float(changed.bottom + y) - top))});
    return rects;
}

// Leaves out the list of changed pixels, which the caller tests separately.
bool sameExceptChanges(const PictureOp& a, const PictureOp& b) {
    return a.colour == b.colour && a.id == b.id && a.width == b.width && a.height == b.height &&
           a.corners == b.corners && a.opaqueQuads == b.opaqueQuads;
}

bool touch(const PixelRect& a, const PixelRect& b) {
    // Sharing an edge is enough: columns 0 to 10 and 10 to 20 of the same rows become one
    // rectangle.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Overlapping rectangles become one, and so do the closest while there are
// too many.
std::vector<PixelRect> merged(std::vector<PixelRect> rects) {
    // Starts over after each merge, because the grown rectangle may now touch one that was already
    // passed, and the erase has shifted the indices.
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < rects.size() && !again; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !again; ++j)
                if (touch(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + std::ptrdiff_t(j));
                    again = true;
                }
    }
    const auto area = [](const PixelRect& r) {
        return int64_t(r.right - r.left) * int64_t(r.bottom - r.top);
    };
    while (rects.size() > kMostRects) {
        std::size_t bestI = 0;
        std::size_t bestJ = 1;
        int64_t bestGrowth = std::numeric_limits<int64_t>::max();
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // The area the union would add: two 10 x 10 rectangles side by side with a gap of
                // 10 give 300 - 100 - 100 = 100. The pair that adds least is joined.
                const int64_t growth =
                    area(Union(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        rects[bestI] = Union(rects[bestI], rects[bestJ]);
        rects.erase(rects.begin() + std::ptrdiff_t(bestJ));
    }
    return rects;
}

} // namespace

FrameDamage DamageBetween(const DrawList* before, const DrawList& after, int width, int height) {
    // Damages the whole view by default, so each early return asks for a full redraw.
    const FrameDamage whole;
    if (!before || before->ops.size() != after.ops.size() ||
        before->textureRevision != after.textureRevision)
        return whole;
    std::vector<PixelRect> rects;
    // The projection in force at the current op, needed to turn layer positions into view pixels.
    float left = 0.0f;
    float top = 0.0f;
    for (std::size_t i = 0; i < after.ops.size(); ++i) {
        const DrawOp& then = before->ops[i];
        const DrawOp& now = after.ops[i];
        if (then.index() != now.index() || std::holds_alternative<TextOp>(now))
            return whole;
        // Goes on to the comparison below, so that a projection that differs from the old one is
        // still noticed.
        if (const auto* projection = std::get_if<SetProjectionOp>(&now)) {
            left = projection->left;
            top = projection->top;
        }
        if (const auto* picture = std::get_if<PictureOp>(&now)) {
            const auto& old = std::get<PictureOp>(then);
            // Equal quads are not enough to skip a picture, as its pixels may have changed in
            // place.
            if (sameExceptChanges(old, *picture) && picture->changed.empty())
                continue;
            const std::optional<std::vector<PixelRect>> damage =
                pictureDamage(old, *picture, left, top);
            if (!damage)
                return whole;
            rects.insert(rects.end(), damage->begin(), damage->end());
            continue;
        }
        if (const auto* pixels = std::get_if<ViewPixelsOp>(&now)) {
            const auto& old = std::get<ViewPixelsOp>(then);
            if (old.id != pixels->id || old.width != pixels->width ||
                old.height != pixels->height || old.corners != pixels->corners)
                return whole;
            // Taken over without the projection offset, as these rectangles are already in view
            // pixels.
            rects.insert(rects.end(), pixels->changed.begin(), pixels->changed.end());
            continue;
        }
        if (then == now)
            continue;
        const std::optional<PixelRect> was = ExtentInView(then, left, top);
        const std::optional<PixelRect> is = ExtentInView(now, left, top);
        // Without an extent for both states the damage cannot be bounded.
        if (!was || !is)
            return whole;
        rects.push_back(*was);
        rects.push_back(*is);
    }
    // From here an empty list means that nothing has to be drawn.
    FrameDamage damage{false, {}};
    for (const PixelRect& rect : rects)
        if (const PixelRect inside = Intersection(rect, {0, 0, width, height}); !inside.empty())
            damage.rects.push_back(inside);
    damage.rects = merged(std::move(damage.rects));
    return damage;
}

} // namespace brixa::view
