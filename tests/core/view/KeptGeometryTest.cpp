#include "ViewFixture.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace brixa::view {
namespace {

using model::LayerKind;

// One quad as it lands on the page: the texture bound, the colour's alpha,
// the four corners placed.
using PlacedQuad = std::tuple<int64_t, float, std::array<float, 16>>;

// The quads of a list that reach into a view of 320 x 240 with the frame at
// its corner. Kept chunks also hold cells beyond the view's edges, which
// the GPU clips.
std::vector<PlacedQuad> placedQuads(const DrawList& list) {
    std::vector<PlacedQuad> quads;
    int64_t texture = kNoTexture;
    const auto add = [&](const Colour& colour, const std::vector<TexturedVertex>& corners,
                         std::size_t first, std::size_t count, float scale, float x, float y) {
        for (std::size_t q = first * 4; q + 4 <= std::min(corners.size(), (first + count) * 4);
             q += 4) {
            std::array<float, 16> placed{};
            for (std::size_t i = 0; i < 4; ++i) {
                const TexturedVertex& c = corners[q + i];
                placed[i * 4] = c.x * scale + x;
                placed[i * 4 + 1] = c.y * scale + y;
                placed[i * 4 + 2] = c.u;
                placed[i * 4 + 3] = c.v;
            }
            const float left = std::min(placed[0], placed[8]);
            const float right = std::max(placed[0], placed[8]);
            const float top = std::min(placed[1], placed[9]);
            const float bottom = std::max(placed[1], placed[9]);
            if (right > 0.0f && left < 320.0f && bottom > 0.0f && top < 240.0f)
                quads.emplace_back(texture, colour.alpha, placed);
        }
    };
    for (const DrawOp& op : list.ops) {
        if (const auto* bind = std::get_if<BindTextureOp>(&op))
            texture = bind->texture;
        else if (const auto* batch = std::get_if<QuadBatchOp>(&op))
            add(batch->colour, batch->corners, 0, batch->corners.size() / 4, 1.0f, 0.0f, 0.0f);
        else if (const auto* kept = std::get_if<KeptQuadsOp>(&op))
            add(kept->colour, *kept->corners, kept->firstQuad, kept->quadCount, kept->scale,
                kept->offsetX, kept->offsetY);
    }
    // The quads of a layer do not overlap, so their order does not show.
    std::sort(quads.begin(), quads.end());
    return quads;
}

std::set<uint64_t> keptIds(const DrawList& list) {
    std::set<uint64_t> ids;
    for (const KeptQuadsOp& op : testing::opsOf<KeptQuadsOp>(list))
        ids.insert(op.id);
    return ids;
}

// The same workspace seen by a view that sends plain batches and by one that
// keeps its geometry; grid and bounds off, so the lists hold the tiles.
struct TwoViews : testing::ViewFixture {
    TwoViews() {
        display.centreFrameMask = false;
        t.workspace.project.showMapGrid = false;
        display.showLayerBounds = false;
        kept.resize(320, 240);
        kept.KeepGeometry(true);
        tiles = &addTileset("tiles", 4, 4, [](int i) { return uint8_t(i % 15 + 1); });
        bottom = &addLayer(LayerKind::Primary, 100, 80);
        top = &addLayer(LayerKind::Secondary, 70, 90, 0.5f, 0.5f);
        fill(*bottom, *tiles);
        fill(*top, *tiles);
        top->alpha = 1;
    }

    void expectSamePicture(const std::string& where) {
        const DrawList plain = view.DrawMapPage();
        EXPECT_TRUE(testing::opsOf<KeptQuadsOp>(plain).empty());
        EXPECT_EQ(placedQuads(kept.DrawMapPage()), placedQuads(plain)) << where;
    }

    view::MapView kept{t.workspace, display, brushes};
    const model::Tileset* tiles = nullptr;
    model::MapLayer* bottom = nullptr;
    model::MapLayer* top = nullptr;
};

TEST(KeptGeometry, PlacesEveryQuadWhereThePlainWalkDoes) {
    struct Case {
        float zoom;
        int scrollX;
        int scrollY;
        float parallax; // of the upper layer; 0.3 is not exact, so it is walked
        bool keptForTop;
    };
    const Case cases[] = {
        {1.0f, 0, 0, 0.5f, true},        {1.0f, 100, 50, 0.5f, true},
        {0.25f, 37, 11, 0.5f, true},     {3.0f, 1001, 333, 0.25f, true},
        {10.0f, 2345, 1201, 1.0f, true}, {2.0f, 17, 5, 0.3f, false},
    };
    for (const Case& c : cases) {
        TwoViews f;
        f.display.mapZoom = c.zoom;
        f.display.scrollX = c.scrollX;
        f.display.scrollY = c.scrollY;
        f.top->parallaxX = f.top->parallaxY = c.parallax;
        const std::string where = "zoom " + std::to_string(c.zoom) + " at " +
                                  std::to_string(c.scrollX) + ", " + std::to_string(c.scrollY);
        f.expectSamePicture(where);
        // Drawn twice, from the kept chunks the second time.
        f.expectSamePicture(where + ", again");
        EXPECT_EQ(testing::opsOf<QuadBatchOp>(f.kept.DrawMapPage()).empty(), c.keptForTop) << where;
    }
}

TEST(KeptGeometry, AChangedCellRebuildsOnlyItsChunk) {
    TwoViews f;
    f.display.mapZoom = 1.0f;
    const std::set<uint64_t> before = keptIds(f.kept.DrawMapPage());
    const std::size_t builds = f.kept.keptGeometry()->buildCount();

    // Announced or not, a written cell shows on the next paint.
    f.t.workspace.changes.cellWillChange(*f.bottom, 33, 2);
    model::CellAt(*f.bottom, 33, 2).tile = 7;
    model::CellAt(*f.top, 3, 4).attributes ^= model::kAttrHFlip;
    f.expectSamePicture("after the writes");
    EXPECT_EQ(f.kept.keptGeometry()->buildCount(), builds + 2);

    const DrawList next = f.kept.DrawMapPage();
    const std::set<uint64_t> after = keptIds(next);
    std::vector<uint64_t> gone;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                        std::back_inserter(gone));
    EXPECT_EQ(gone.size(), 2u); // one group each of the two rebuilt chunks
    EXPECT_EQ(f.kept.keptGeometry()->buildCount(), builds + 2);
}

TEST(KeptGeometry, PanningOverBuiltChunksBuildsNothing) {
    TwoViews f;
    f.display.mapZoom = 1.0f;
    f.display.scrollX = 300;
    f.kept.DrawMapPage();
    const std::size_t builds = f.kept.keptGeometry()->buildCount();
    for (int x = 284; x >= 204; x -= 16) {
        f.display.scrollX = x;
        f.expectSamePicture("scrolled to " + std::to_string(x));
    }
    // Columns 37..77 of the lower layer were in sight, 25..65 are now: one
    // more chunk column (0..31). The upper layer, at half the speed, stays
    // within its chunks.
    EXPECT_EQ(f.kept.keptGeometry()->buildCount(), builds + 1);
}

TEST(KeptGeometry, CellsThatDrawNothingAreNotSent) {
    TwoViews f;
    f.display.mapZoom = 1.0f;
    // Tile 0 of this page is colour 0 throughout: transparent in its texture.
    const model::Tileset& holes = f.addTileset("holes", 2, 1, [](int i) { return uint8_t(i); });
    ASSERT_TRUE(holes.drawsNothing(0));
    ASSERT_FALSE(holes.drawsNothing(1));
    for (int y = 0; y < f.top->height; ++y)
        for (int x = 0; x < f.top->width; ++x)
            model::CellAt(*f.top, x, y) = {0, uint8_t(holes.id), 0, 0, 0, 0};
    for (int y = 0; y < f.bottom->height; ++y)
        for (int x = 0; x < f.bottom->width; ++x)
            model::CellAt(*f.bottom, x, y).tileset = 99; // no such tileset
    model::CellAt(*f.top, 5, 6).tile = 1;
    EXPECT_EQ(placedQuads(f.kept.DrawMapPage()).size(), 1u);
}

TEST(KeptGeometry, ProjectChangesReleaseEveryKeptQuad) {
    TwoViews f;
    f.display.mapZoom = 1.0f;
    const std::set<uint64_t> before = keptIds(f.kept.DrawMapPage());
    ASSERT_FALSE(before.empty());
    f.t.workspace.changes.projectChanged();
    const DrawList list = f.kept.DrawMapPage();
    EXPECT_EQ(std::set<uint64_t>(list.released.begin(), list.released.end()), before);
    const std::set<uint64_t> after = keptIds(list);
    EXPECT_TRUE(std::none_of(after.begin(), after.end(),
                             [&](uint64_t id) { return before.count(id) > 0; }));

    // A tileset given a new texture is noticed without being told.
    const_cast<model::Tileset*>(f.tiles)->texture += 1000;
    EXPECT_EQ(f.kept.DrawMapPage().released.size(), after.size());
    f.expectSamePicture("after the new texture");
}

// Blending is turned off only around quads of opaque tiles under a colour of
// full alpha, and back on after them.
TEST(KeptGeometry, OnlyOpaqueTilesOfOpaqueLayersAreDrawnWithoutBlending) {
    TwoViews f;
    f.display.mapZoom = 1.0f;
    // Tile 1 of this page is opaque, tile 2 has one transparent texel.
    model::IndexedImage image = testing::makeTilePage(3, 1, [](int i) { return uint8_t(i); });
    std::vector<uint8_t> rgba = testing::rgbaFor(image);
    rgba[(2 * 8 + 3) * 4 + 3] = 0;
    const model::Tileset& mixed = *model::RegisterTileset(
        f.t.workspace, testing::makeTileset("mixed.bmp", std::move(image)), std::move(rgba));
    ASSERT_EQ(mixed.coverOf(1), model::Tileset::Cover::Completely);
    ASSERT_EQ(mixed.coverOf(2), model::Tileset::Cover::Partly);
    for (model::MapLayer* layer : {f.bottom, f.top})
        for (int y = 0; y < layer->height; ++y)
            for (int x = 0; x < layer->width; ++x)
                model::CellAt(*layer, x,
                              y) = {uint16_t(1 + (x + y) % 2), uint8_t(mixed.id), 0, 0, 0, 0};
    f.expectSamePicture("mixed tiles");

    BlendMode blend = BlendMode::Alpha;
    std::size_t opaqueQuads = 0;
    for (const DrawOp& op : f.kept.DrawMapPage().ops) {
        if (const auto* set = std::get_if<SetBlendOp>(&op))
            blend = set->mode;
        if (const auto* kept = std::get_if<KeptQuadsOp>(&op); kept && blend == BlendMode::Opaque) {
            EXPECT_EQ(kept->colour.alpha, 1.0f); // never the translucent upper layer
            for (uint32_t q = kept->firstQuad; q < kept->firstQuad + kept->quadCount; ++q)
                EXPECT_EQ((*kept->corners)[q * 4].u, mixed.uStep); // tile 1 only
            opaqueQuads += kept->quadCount;
        }
    }
    EXPECT_GT(opaqueQuads, 0u);
    EXPECT_EQ(blend, BlendMode::Alpha);
}

} // namespace
} // namespace brixa::view
