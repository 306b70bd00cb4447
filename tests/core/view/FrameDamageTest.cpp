/*
 * Tests DamageBetween, which compares the draw list on screen with the next one and tells what
 * must be drawn again: the whole view, or a list of rectangles in view pixels. The lists are
 * compared op by op, so page() puts the same clear and projection in front of the ops under test.
 * Quads are compared by position, while pictures report their own changed pixels, which the
 * projection then places in the view.
 */
#include "view/FrameDamage.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

QuadBatchOp quadAt(float x, float y, float side = 16.0f) {
    return QuadBatchOp{
        Colour{},
        {{x, y, 0, 0}, {x + side, y, 1, 0}, {x + side, y + side, 1, 1}, {x, y + side, 0, 1}}};
}

// A 64 x 64 picture shown whole with its corner at (x, y).
PictureOp pictureAt(float x, float y, std::vector<PixelRect> changed = {}) {
    PictureOp op;
    // One id for the pictures made here, so two lists show the same picture.
    op.id = 7;
    op.width = op.height = 64;
    op.changed = std::move(changed);
    op.corners = {{x, y, 0, 0}, {x + 64, y, 1, 0}, {x + 64, y + 64, 1, 1}, {x, y + 64, 0, 1}};
    return op;
}

// A page under a projection whose view corner is (-10, -20).
DrawList page(std::vector<DrawOp> ops) {
    DrawList list;
    list.add(ClearOp{});
    // Covers 320 x 240 page units, as many as the view has pixels, so a page point lands at x +
    // 10, y + 20 without scaling.
    list.add(SetProjectionOp{-10.0f, 310.0f, 220.0f, -20.0f});
    for (DrawOp& op : ops)
        list.ops.push_back(std::move(op));
    return list;
}

TEST(FrameDamage, AnythingButMovedShapesAndChangedPixelsDamagesTheWholeView) {
    const DrawList shown = page({quadAt(0, 0), pictureAt(0, 0)});
    struct Case {
        const char* what;
        DrawList next;
    };
    DrawList otherTextures = shown;
    otherTextures.textureRevision = 1;
    DrawList scrolled = shown;
    // Op 1 is the projection, since page() adds it right after the clear.
    std::get<SetProjectionOp>(scrolled.ops[1]).left = -11.0f;
    const Case cases[] = {
        {"one op more", page({quadAt(0, 0), pictureAt(0, 0), quadAt(5, 5)})},
        {"another kind of op", page({FillRectOp{}, pictureAt(0, 0)})},
        {"the picture moved", page({quadAt(0, 0), pictureAt(1, 0)})},
        {"new texture pixels", otherTextures},
        {"a scroll", scrolled},
        {"text", page({TextOp{{}, 1, 1, "x"}, pictureAt(0, 0)})},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(DamageBetween(&shown, c.next, kWidth, kHeight).whole) << c.what;
    EXPECT_TRUE(DamageBetween(nullptr, shown, kWidth, kHeight).whole);
}

TEST(FrameDamage, ShapesThatMovedDamageWhereTheyWereAndAre) {
    const DrawList shown = page({quadAt(0, 0), pictureAt(100, 50)});
    const FrameDamage same = DamageBetween(&shown, shown, kWidth, kHeight);
    EXPECT_FALSE(same.whole);
    EXPECT_TRUE(same.rects.empty());

    const FrameDamage moved =
        DamageBetween(&shown, page({quadAt(100, 100), pictureAt(100, 50)}), kWidth, kHeight);
    // The quad first covers 10 to 26 across and 20 to 36 down, which two pixels on each side widen
    // to 8, 18, 28, 38. The old place comes before the new one, and the unmoved picture adds
    // nothing.
    ASSERT_FALSE(moved.whole);
    // The projection puts page (0, 0) at view (10, 20); two pixels spare.
    const std::vector<PixelRect> expected{{8, 18, 28, 38}, {108, 118, 128, 138}};
    EXPECT_EQ(moved.rects, expected);
}

TEST(FrameDamage, APictureDamagesWhereItsChangedPixelsLand) {
    const DrawList shown = page({pictureAt(100, 50)});
    const FrameDamage damage =
        DamageBetween(&shown, page({pictureAt(100, 50, {{8, 8, 16, 16}})}), kWidth, kHeight);
    ASSERT_FALSE(damage.whole);
    // The picture's corner lands at (110, 70), so its pixels 8 to 16 become 118 to 126 across and
    // 78 to 86 down; no spare pixels are added here.
    EXPECT_EQ(damage.rects, (std::vector<PixelRect>{{118, 78, 126, 86}}));

    // A picture wrapped around lands in two places a picture apart; a
    // change is looked for at both, clipped to the view.
    PictureOp wrapped = pictureAt(100, 50);
    PictureOp again = pictureAt(36, 50, {{60, 0, 64, 4}});
    // Both lists get the same eight corners, or the picture would count as moved. Its two places
    // start at 110 and 46 across, so the change at 60 lands at 170 and 106.
    again.corners.insert(again.corners.begin(), wrapped.corners.begin(), wrapped.corners.end());
    wrapped.corners = again.corners;
    const DrawList before = page({wrapped});
    const FrameDamage both = DamageBetween(&before, page({again}), kWidth, kHeight);
    ASSERT_FALSE(both.whole);
    EXPECT_EQ(both.rects, (std::vector<PixelRect>{{170, 70, 174, 74}, {106, 70, 110, 74}}));
}

TEST(FrameDamage, APictureOfTheViewDamagesItsChangedRectangles) {
    ViewPixelsOp view{3, kWidth, kHeight, nullptr, {}, {}};
    const DrawList shown = page({view});
    view.changed = {{5, 6, 7, 8}};
    const FrameDamage damage = DamageBetween(&shown, page({view}), kWidth, kHeight);
    ASSERT_FALSE(damage.whole);
    // These pixels are the view's own, so the rectangles pass through without the shift by 10 and
    // 20.
    EXPECT_EQ(damage.rects, view.changed);
    // Another id means another picture, so its changed rectangles no longer describe the
    // difference from what is shown.
    view.id = 4;
    EXPECT_TRUE(DamageBetween(&shown, page({view}), kWidth, kHeight).whole);
}

TEST(FrameDamage, ManySmallChangesBecomeAFewRectangles) {
    std::vector<PixelRect> changed;
    for (int i = 0; i < 12; ++i)
        changed.push_back({i * 5, i * 5, i * 5 + 2, i * 5 + 2});
    const DrawList shown = page({pictureAt(0, 0)});
    const FrameDamage damage =
        DamageBetween(&shown, page({pictureAt(0, 0, changed)}), kWidth, kHeight);
    ASSERT_FALSE(damage.whole);
    // Merged rectangles may cover more than was changed but never less, so the test asks for few
    // of them and for each change to lie wholly within one.
    EXPECT_LE(damage.rects.size(), 4u);
    for (const PixelRect& rect : changed) {
        const PixelRect inView{rect.left + 10, rect.top + 20, rect.right + 10, rect.bottom + 20};
        const bool covered = std::any_of(damage.rects.begin(), damage.rects.end(), [&](auto& r) {
            return r.left <= inView.left && r.top <= inView.top && r.right >= inView.right &&
                   r.bottom >= inView.bottom;
        });
        EXPECT_TRUE(covered) << rect.left;
    }
}

} // namespace
} // namespace brixa::view
