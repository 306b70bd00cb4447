#include "ViewFixture.h"
#include "model/Brush.h"
#include "model/CellEditStep.h"
#include "view/EditingTools.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace brixa::view {
namespace {

using model::LayerKind;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Texel {
    double r = 0, g = 0, b = 0, a = 0;
};

// The view's pixels as the GPU makes them from a list: each quad fills the
// pixels whose centres lie inside it with the texel under the centre
// (nearest sampling of the interpolated coordinate), multiplied by the
// op's colour and blended over what is there. Plain batches read the bound
// tileset's texture, pictures their own pixels.
class Screen {
public:
    explicit Screen(const model::TilesetRegistry& registry) : registry_(registry) {}

    void run(const DrawList& list) {
        for (const DrawOp& op : list.ops) {
            if (const auto* clear = std::get_if<ClearOp>(&op))
                pixels_.assign(kWidth * kHeight,
                               {unorm(clear->colour.red), unorm(clear->colour.green),
                                unorm(clear->colour.blue), 1.0});
            else if (const auto* projection = std::get_if<SetProjectionOp>(&op))
                left_ = projection->left, top_ = projection->top;
            else if (const auto* bind = std::get_if<BindTextureOp>(&op))
                texture_ = bind->texture;
            else if (const auto* batch = std::get_if<QuadBatchOp>(&op))
                quads(batch->colour, batch->corners, 0,
                      [&](double u, double v) { return tilesetTexel(u, v); });
            else if (const auto* picture = std::get_if<PictureOp>(&op))
                runPicture(*picture);
            else if (const auto* view = std::get_if<ViewPixelsOp>(&op))
                runViewPixels(*view);
            else if (const auto* fill = std::get_if<FillRectOp>(&op))
                quads(fill->colour,
                      {{fill->left, fill->top, 0, 0},
                       {fill->right, fill->top, 0, 0},
                       {fill->right, fill->bottom, 0, 0},
                       {fill->left, fill->bottom, 0, 0}},
                      0, [](double, double) {
                          return Texel{255, 255, 255, 255};
                      });
        }
    }

    void setViewSize(int width, int height) {
        viewWidth_ = width;
        viewHeight_ = height;
    }

    const std::vector<Texel>& pixels() const { return pixels_; }

private:
    // As the framebuffer holds a colour.
    static double unorm(float value) { return std::round(double(value) * 255.0) / 255.0; }

    template <typename Sample>
    void quads(const Colour& colour, const std::vector<TexturedVertex>& corners,
               std::size_t opaqueQuads, Sample sample) {
        for (std::size_t q = 0; q + 4 <= corners.size(); q += 4) {
            const TexturedVertex& a = corners[q];
            const TexturedVertex& c = corners[q + 2];
            const int firstY = std::max(0, int(std::floor(std::min(a.y, c.y) - top_)) - 1);
            const int endY = std::min(kHeight, int(std::ceil(std::max(a.y, c.y) - top_)) + 1);
            const int firstX = std::max(0, int(std::floor(std::min(a.x, c.x) - left_)) - 1);
            const int endX = std::min(kWidth, int(std::ceil(std::max(a.x, c.x) - left_)) + 1);
            for (int y = firstY; y < endY; ++y) {
                const double cy = y + 0.5 + top_;
                if (cy < std::min(a.y, c.y) || cy >= std::max(a.y, c.y))
                    continue;
                const double v = a.v + (cy - a.y) / (c.y - a.y) * (c.v - a.v);
                for (int x = firstX; x < endX; ++x) {
                    const double cx = x + 0.5 + left_;
                    if (cx < std::min(a.x, c.x) || cx >= std::max(a.x, c.x))
                        continue;
                    const double u = a.u + (cx - a.x) / (c.x - a.x) * (c.u - a.u);
                    const Texel t = sample(u, v);
                    if (q / 4 < opaqueQuads) {
                        EXPECT_TRUE(t.a == 255 && colour.alpha == 1.0f)
                            << "drawn without blending at " << x << ", " << y;
                    }
                    Texel& d = pixels_[std::size_t(y) * kWidth + x];
                    const double alpha = t.a / 255 * colour.alpha;
                    d.r = t.r / 255 * colour.red * alpha + d.r * (1 - alpha);
                    d.g = t.g / 255 * colour.green * alpha + d.g * (1 - alpha);
                    d.b = t.b / 255 * colour.blue * alpha + d.b * (1 - alpha);
                }
            }
        }
    }

    void runPicture(const PictureOp& op) {
        // The canvas's copy of the picture follows the changes it is told.
        std::vector<uint8_t>& copy = pictures_[op.id];
        if (copy.size() != std::size_t(op.width) * op.height * 4) {
            copy.assign(op.rgba, op.rgba + std::size_t(op.width) * op.height * 4);
        } else {
            for (const PixelRect& rect : op.changed)
                for (int y = rect.top; y < rect.bottom; ++y)
                    std::memcpy(&copy[(std::size_t(y) * op.width + rect.left) * 4],
                                op.rgba + (std::size_t(y) * op.width + rect.left) * 4,
                                std::size_t(rect.right - rect.left) * 4);
        }
        quads(op.colour, op.corners, op.opaqueQuads, [&](double u, double v) {
            const int x = int(std::floor(u * op.width));
            const int y = int(std::floor(v * op.height));
            EXPECT_TRUE(x >= 0 && x < op.width && y >= 0 && y < op.height);
            const uint8_t* p = &copy[(std::size_t(y) * op.width + x) * 4];
            return Texel{double(p[0]), double(p[1]), double(p[2]), double(p[3])};
        });
    }

    // The canvas copies the view's pixels in as they are, bottom row first.
    void runViewPixels(const ViewPixelsOp& op) {
        EXPECT_EQ(op.width, viewWidth_);
        EXPECT_EQ(op.height, viewHeight_);
        std::vector<uint8_t>& copy = pictures_[op.id];
        const std::size_t row = std::size_t(op.width) * 4;
        if (copy.size() != row * op.height) {
            copy.assign(op.rgba, op.rgba + row * op.height);
        } else {
            for (const PixelRect& rect : op.changed)
                for (int y = rect.top; y < rect.bottom; ++y) {
                    const std::size_t at = std::size_t(op.height - 1 - y) * row + rect.left * 4;
                    std::memcpy(&copy[at], op.rgba + at, std::size_t(rect.right - rect.left) * 4);
                }
        }
        for (int y = 0; y < op.height && y < kHeight; ++y)
            for (int x = 0; x < op.width && x < kWidth; ++x) {
                const uint8_t* p = &copy[std::size_t(op.height - 1 - y) * row + x * 4];
                EXPECT_EQ(p[3], 255);
                pixels_[std::size_t(y) * kWidth + x] = {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0,
                                                        1.0};
            }
    }

    Texel tilesetTexel(double u, double v) const {
        for (int id = 0; id < 256; ++id) {
            const model::Tileset* page = registry_.findByCellId(uint8_t(id));
            if (!page || page->texture != texture_)
                continue;
            const int across = int(std::lround(8.0f / page->uStep));
            const int down = int(std::lround(8.0f / page->vStep));
            const int x = ((int(std::floor(u * across)) % across) + across) % across;
            const int y = ((int(std::floor(v * down)) % down) + down) % down;
            if (x >= page->image.width || y >= page->image.height)
                return {};
            const uint8_t* p = &page->rgba[(std::size_t(y) * page->image.width + x) * 4];
            return Texel{double(p[0]), double(p[1]), double(p[2]), double(p[3])};
        }
        ADD_FAILURE() << "no tileset has texture " << texture_;
        return {};
    }

    const model::TilesetRegistry& registry_;
    std::vector<Texel> pixels_ = std::vector<Texel>(kWidth * kHeight);
    std::map<uint64_t, std::vector<uint8_t>> pictures_;
    double left_ = 0.0;
    double top_ = 0.0;
    int64_t texture_ = kNoTexture;
    int viewWidth_ = kWidth;
    int viewHeight_ = kHeight;
};

// The same workspace seen by a view that sends plain batches and by one
// that keeps pictures; grid and bounds off, so the lists hold the tiles.
struct TwoViews : testing::ViewFixture {
    TwoViews() : ViewFixture(kWidth, kHeight) {
        display.centreFrameMask = false;
        display.mapZoom = 1.0f;
        // Apart from every colour of the pages, so the console's backdrop
        // (the first cell's colour 0) shows where it lies.
        display.clearColour = {0.8f, 0.1f, 0.6f, 1.0f};
        display.colours.layerAlphaValue = 8; // a translucent layer shows
        t.workspace.project.showMapGrid = false;
        display.showLayerBounds = false;
        kept.resize(kWidth, kHeight);
        kept.KeepPictures(true);
        // Every texel of a tile its own colour, so a texel taken from the
        // wrong place shows; the page's sides are not powers of two.
        model::IndexedImage page = testing::makeImage(
            5 * 8, 3 * 8, [](int x, int y) { return uint8_t(1 + (x * 5 + y * 3) % 14); });
        std::vector<uint8_t> pageRgba = testing::rgbaFor(page);
        tiles = model::RegisterTileset(
            t.workspace, testing::makeTileset("tiles.bmp", std::move(page)), std::move(pageRgba));
        // Tile 0 is colour 0, transparent; tile 1 has one transparent texel.
        model::IndexedImage image = testing::makeTilePage(3, 2, [](int i) { return uint8_t(i); });
        std::vector<uint8_t> rgba = testing::rgbaFor(image);
        rgba[(8 + 3) * 4 + 3] = 0;
        holes = model::RegisterTileset(
            t.workspace, testing::makeTileset("holes.bmp", std::move(image)), std::move(rgba));
        bottom = &addLayer(LayerKind::Primary, 100, 80);
        top = &addLayer(LayerKind::Secondary, 70, 90, 0.5f, 0.5f);
        fill(*bottom, *tiles);
        // Every way of flipping, so each zoom samples mirrored tiles too.
        for (int y = 0; y < bottom->height; ++y)
            for (int x = 0; x < bottom->width; ++x)
                model::CellAt(*bottom, x, y).attributes =
                    uint8_t((x % 2 ? model::kAttrHFlip : 0) | (y % 2 ? model::kAttrVFlip : 0));
        for (int y = 0; y < top->height; ++y)
            for (int x = 0; x < top->width; ++x)
                model::CellAt(*top, x, y) = {
                    uint16_t((x / 3 + y) % 6), uint8_t(holes->id), 0, 0, 0, uint8_t(0)};
    }

    void expectSamePicture(const std::string& where) {
        const DrawList plain = view.DrawMapPage();
        ASSERT_TRUE(testing::opsOf<PictureOp>(plain).empty());
        Screen expected(t.workspace.registry);
        expected.run(plain);
        lastKept = kept.DrawMapPage();
        keptScreen.run(lastKept);
        const std::vector<Texel>& a = keptScreen.pixels();
        const std::vector<Texel>& b = expected.pixels();
        // Only the view's own pixels: the GPU clips what lies beyond.
        int wrong = 0;
        for (int y = 0; y < viewHeight; ++y)
            for (int x = 0; x < viewWidth && wrong < 3; ++x) {
                const std::size_t i = std::size_t(y) * kWidth + x;
                if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) {
                    ADD_FAILURE() << where << ": pixel " << x << ", " << y;
                    ++wrong;
                }
            }
    }

    // Changes a cell as an edit does: one step, told to the listeners.
    template <typename Change> void edit(model::MapLayer& layer, int x, int y, Change change) {
        model::CellEditStep(t.workspace.undo, layer, "Edit").change(x, y, change);
    }

    void resize(int width, int height) {
        view.resize(width, height);
        kept.resize(width, height);
        keptScreen.setViewSize(width, height);
        viewWidth = width;
        viewHeight = height;
    }

    int viewWidth = kWidth;
    int viewHeight = kHeight;

    view::MapView kept{t.workspace, display, brushes};
    Screen keptScreen{t.workspace.registry}; // keeps the canvas's copies
    DrawList lastKept;
    const model::Tileset* tiles = nullptr;
    const model::Tileset* holes = nullptr;
    model::MapLayer* bottom = nullptr;
    model::MapLayer* top = nullptr;
};

TEST(LayerPicture, ShowsThePixelsOfThePlainWalkAtEveryZoomAndScroll) {
    struct Case {
        float zoom;
        int scrollX;
        int scrollY;
        float parallax; // of the upper layer; 0.3 is held in 16.16, as the console holds it
    };
    const Case cases[] = {
        {1.0f, 0, 0, 0.5f},        {1.0f, 100, 50, 0.5f}, {0.25f, 37, 11, 0.5f},
        {0.5f, 41, 7, 0.5f},       {0.75f, 13, 29, 1.0f}, {3.0f, 1001, 333, 0.25f},
        {10.0f, 2345, 1201, 1.0f}, {2.0f, 17, 5, 0.3f},   {1.0f, -150, -70, 0.5f},
        {4.0f, 4000, 3000, 1.0f},
    };
    // Composed into one picture of the view, and each drawn as a picture of
    // its own (a translucent layer is not composed, nor a tinted one).
    for (const bool composed : {true, false}) {
        for (const Case& c : cases) {
            TwoViews f;
            if (!composed) {
                f.top->alpha = 1;
                f.bottom->kind = LayerKind::Collision;
            }
            f.display.mapZoom = c.zoom;
            f.display.scrollX = c.scrollX;
            f.display.scrollY = c.scrollY;
            f.top->parallaxX = f.top->parallaxY = c.parallax;
            const std::string where = "zoom " + std::to_string(c.zoom) + " at " +
                                      std::to_string(c.scrollX) + ", " + std::to_string(c.scrollY);
            f.expectSamePicture(where);
            // Panned about, so the pictures are drawn from what they kept.
            for (const auto& [dx, dy] :
                 {std::pair{16, 0}, {0, -16}, {-7, 3}, {300, 0}, {-1, -250}}) {
                f.display.scrollX += dx;
                f.display.scrollY += dy;
                f.expectSamePicture(where + " panned by " + std::to_string(dx) + ", " +
                                    std::to_string(dy));
            }
        }
    }
}

// Every kind of write to a cell in view shows on the next paint.
TEST(LayerPicture, FollowsEveryKindOfCellWrite) {
    TwoViews f;
    f.display.scrollX = 40;
    f.expectSamePicture("first");
    struct Write {
        const char* what;
        void (*apply)(TwoViews&);
    };
    const Write writes[] = {
        {"a new tile",
         [](TwoViews& f) {
             f.edit(*f.bottom, 9, 2, [](model::TileCell& cell) { cell.tile = 7; });
         }},
        {"mirrored",
         [](TwoViews& f) {
             f.edit(*f.bottom, 10, 3,
                    [](model::TileCell& cell) { cell.attributes ^= model::kAttrHFlip; });
         }},
        {"flipped",
         [](TwoViews& f) {
             f.edit(*f.top, 3, 4,
                    [](model::TileCell& cell) { cell.attributes ^= model::kAttrVFlip; });
         }},
        {"both ways",
         [](TwoViews& f) {
             f.edit(*f.top, 4, 4, [](model::TileCell& cell) {
                 cell.attributes |= model::kAttrHFlip | model::kAttrVFlip;
             });
         }},
        {"hidden by the brush preview",
         [](TwoViews& f) {
             model::CellAt(*f.bottom, 12, 5).attributes |= model::kAttrPreviewHidden;
             f.kept.cellMarked(*f.bottom, 12, 5);
         }},
        {"a tile past the page",
         [](TwoViews& f) {
             f.edit(*f.bottom, 13, 5, [](model::TileCell& cell) { cell.tile = 5000; });
         }},
        {"a tileset that is not there",
         [](TwoViews& f) {
             f.edit(*f.bottom, 14, 5, [](model::TileCell& cell) { cell.tileset = 99; });
         }},
        {"a whole layer",
         [](TwoViews& f) {
             model::CellEditStep step(f.t.workspace.undo, *f.bottom, "Edit");
             for (int y = 0; y < f.bottom->height; ++y)
                 for (int x = 0; x < f.bottom->width; ++x)
                     step.change(x, y, [&](model::TileCell& cell) {
                         cell.tile = uint16_t((x * 3 + y) % 16);
                     });
         }},
    };
    for (const Write& write : writes) {
        write.apply(f);
        f.expectSamePicture(write.what);
    }
}

// The pictures draw again only what they are told of; a debug build checks
// each paint against a fresh drawing and stops at a write nobody told.
TEST(LayerPictureDeathTest, AWriteNobodyToldOfStopsADebugBuild) {
    TwoViews f;
    f.kept.DrawMapPage();
    EXPECT_DEBUG_DEATH(
        {
            model::CellAt(*f.bottom, 9, 2).tile = 7;
            f.kept.DrawMapPage();
        },
        "not told");
}

TEST(LayerPicture, FollowsLayersTilesetsAndTheViewAsTheyChange) {
    TwoViews f;
    f.top->alpha = 1; // translucent: nothing of it goes unblended
    f.display.scrollX = 24;
    f.expectSamePicture("translucent upper layer");

    f.resize(200, 150);
    f.expectSamePicture("smaller view");
    f.resize(kWidth, kHeight);
    f.expectSamePicture("view back to its size");

    // A layer smaller than the view, then made larger.
    model::MapLayer& small = f.addLayer(LayerKind::Secondary, 6, 5);
    testing::ViewFixture::fill(small, *f.tiles);
    f.expectSamePicture("small layer");
    small.width = 20;
    small.height = 12;
    small.cells = std::make_unique<model::TileCell[]>(small.cellCount());
    testing::ViewFixture::fill(small, *f.holes);
    f.expectSamePicture("small layer grown");

    // A page given a new texture is drawn from its new pixels.
    auto& page = const_cast<model::Tileset&>(*f.tiles);
    for (std::size_t i = 0; i < page.rgba.size(); i += 4)
        page.rgba[i] = uint8_t(255 - page.rgba[i]);
    ++page.textureSerial;
    f.expectSamePicture("new texture");
}

// A scroll draws only the strips it uncovers; a paint without change draws
// nothing.
TEST(LayerPicture, CostFollowsWhatChangesOnScreen) {
    TwoViews f;
    f.kept.DrawMapPage();
    const LayerPictureCache& cache = *f.kept.keptPictures();
    const uint64_t first = cache.pixelsDrawn();
    // The view rounded up to whole blocks.
    constexpr int pictureHeight = (kHeight + kPictureBlock - 1) / kPictureBlock * kPictureBlock;
    EXPECT_EQ(first, 2u * kWidth * pictureHeight);
    f.kept.DrawMapPage();
    EXPECT_EQ(cache.pixelsDrawn(), first);

    f.display.scrollX = 16; // the upper layer moves by 8
    f.kept.DrawMapPage();
    EXPECT_EQ(cache.pixelsDrawn() - first, uint64_t(16 + 8) * pictureHeight);

    f.edit(*f.bottom, 10, 10, [](model::TileCell& cell) { cell.tile = 3; });
    const uint64_t before = cache.pixelsDrawn();
    f.kept.DrawMapPage();
    EXPECT_EQ(cache.pixelsDrawn() - before, 64u);
}

// The layers drawn first on the cleared view, of texels that cover all or
// nothing under a white, opaque colour, become one picture of the view.
TEST(LayerPicture, TheLayersDrawnFirstBecomeOnePictureOfTheView) {
    TwoViews f;
    f.display.clearColour = {0.3f, 0.5f, 0.7f, 1.0f};
    f.display.scrollX = 40;
    f.display.scrollY = 24;
    const auto shows = [&](std::size_t views, std::size_t pictures, std::size_t clears) {
        EXPECT_EQ(testing::opsOf<ViewPixelsOp>(f.lastKept).size(), views);
        EXPECT_EQ(testing::opsOf<PictureOp>(f.lastKept).size(), pictures);
        EXPECT_EQ(testing::opsOf<ClearOp>(f.lastKept).size(), clears);
        // The console's backdrop is composed with the clear.
        EXPECT_EQ(testing::opsOf<FillRectOp>(f.lastKept).size(), clears);
    };
    f.expectSamePicture("both composed");
    shows(1, 0, 0);

    // An edit composes only its cell again.
    f.edit(*f.bottom, 10, 10, [](model::TileCell& cell) { cell.tile = 3; });
    f.expectSamePicture("after an edit");
    const std::vector<ViewPixelsOp> view = testing::opsOf<ViewPixelsOp>(f.lastKept);
    ASSERT_EQ(view.size(), 1u);
    EXPECT_EQ(view[0].changed, (std::vector<PixelRect>{{40, 56, 48, 64}}));

    // A translucent layer is drawn over the picture of those below it, from
    // a copy brought up to date with what changed while it was composed.
    f.edit(*f.top, 30, 20, [](model::TileCell& cell) { cell.tile = 2; });
    f.top->alpha = 1;
    f.expectSamePicture("translucent top");
    shows(1, 1, 0);
    f.top->alpha = 0;
    f.edit(*f.top, 31, 20, [](model::TileCell& cell) { cell.tile = 4; });
    f.expectSamePicture("composed again");
    f.top->alpha = 1;
    f.expectSamePicture("translucent again");

    // Texels of partial alpha blend: nothing is composed.
    model::IndexedImage image = testing::makeTilePage(2, 1, [](int i) { return uint8_t(i + 1); });
    std::vector<uint8_t> rgba = testing::rgbaFor(image);
    rgba[3] = 128;
    const model::Tileset& soft = *model::RegisterTileset(
        f.t.workspace, testing::makeTileset("soft.bmp", std::move(image)), std::move(rgba));
    model::CellEditStep(f.t.workspace.undo, *f.bottom)
        .write(12, 10, {0, uint8_t(soft.id), 0, 0, 0, 0});
    f.expectSamePicture("partial alpha");
    shows(0, 2, 1);
}

// The brush preview lies between the layer it paints and the layers above:
// the layers are still composed, the preview drawn over them, and the layers
// above it drawn again only where it lies.
TEST(LayerPicture, LayersAboveTheBrushPreviewAreComposedAndDrawnAgainOverIt) {
    TwoViews f;
    EditingTools plainTools{f.view};
    EditingTools keptTools{f.kept};
    f.view.tools = &plainTools;
    f.kept.tools = &keptTools;
    model::Brush& brush = *f.brushes.find(f.tiles->id);
    model::ClearBrush(brush);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            model::AddTilesetCell(brush, 1 + x, y, *f.tiles);
    f.t.workspace.project.activeTilesetId = f.tiles->id;
    f.display.scrollX = 40;
    const auto pointAt = [&](int x, int y) {
        f.view.mouseMove(testing::moveTo(x, y));
        f.kept.mouseMove(testing::moveTo(x, y));
    };
    // Only over the brush's quads and what its outline may reach.
    const auto drawnAgainOnlyOverTheBrush = [&](const std::string& where) {
        EXPECT_EQ(testing::opsOf<ViewPixelsOp>(f.lastKept).size(), 1u) << where;
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const QuadBatchOp& batch : testing::opsOf<QuadBatchOp>(f.lastKept))
            for (const TexturedVertex& corner : batch.corners) {
                left = std::min(left, corner.x), right = std::max(right, corner.x);
                top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
            }
        EXPECT_LE(right - left, 24.0f) << where;
        const std::vector<PictureOp> drawnAgain = testing::opsOf<PictureOp>(f.lastKept);
        EXPECT_FALSE(drawnAgain.empty()) << where;
        for (const PictureOp& picture : drawnAgain)
            for (const TexturedVertex& corner : picture.corners) {
                EXPECT_TRUE(corner.x >= left - 3 && corner.x <= right + 3) << where;
                EXPECT_TRUE(corner.y >= top - 3 && corner.y <= bottom + 3) << where;
            }
    };
    for (const bool translucent : {false, true}) {
        f.display.brushAlpha = translucent;
        f.display.colours.brushAlphaValue = 9;
        const std::string how = translucent ? "translucent brush " : "opaque brush ";
        for (const auto& [x, y] : {std::pair{100, 60}, {103, 61}, {180, 140}, {3, 230}}) {
            pointAt(x, y);
            const std::string where = how + "at " + std::to_string(x) + ", " + std::to_string(y);
            f.expectSamePicture(where);
            drawnAgainOnlyOverTheBrush(where);
        }
        // An edit under the upper layer while the preview shows.
        f.edit(*f.top, 20, 5, [](model::TileCell& cell) { cell.tile = 3; });
        f.expectSamePicture(how + "after an edit");
    }
}

TEST(LayerPicture, APictureNoLongerDrawnIsReleased) {
    TwoViews f;
    f.top->alpha = 1; // drawn as a picture of its own, over the composed one
    const std::vector<PictureOp> shown = testing::opsOf<PictureOp>(f.kept.DrawMapPage());
    ASSERT_EQ(shown.size(), 1u);
    f.top->visible = 0;
    std::vector<uint64_t> released;
    for (int paint = 0; paint < 200; ++paint) {
        const DrawList list = f.kept.DrawMapPage();
        released.insert(released.end(), list.released.begin(), list.released.end());
    }
    EXPECT_EQ(released, std::vector<uint64_t>{shown[0].id});
}

} // namespace
} // namespace brixa::view
