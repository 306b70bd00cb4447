/*
 * Draws the map page without a window and checks the list of drawing operations it returns, from
 * the clear and the backdrop up to tiles, grid, bounds, frame mask and tool overlays. A test sets
 * up a workspace and the display settings, calls DrawMapPage and picks one kind of operation out
 * of the list with opsOf or counts tiles with quadCount. Settings take effect at the next draw, so
 * they must be in place before the call, and the list of an earlier draw stays as it was. Expected
 * positions are worked out by hand from 8-pixel tiles, the zoom, the scroll and a layer's
 * parallax. Cells written directly need a change notification once something has been drawn,
 * because the view keeps the backdrop's colour between draws.
 */
#include "RecordingTools.h"
#include "ViewFixture.h"
#include "export/ExportMap.h"
#include "export/PaletteColour.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

using model::LayerKind;
using testing::opsOf;
using testing::quadCount;

// A 320 x 240 view at zoom 1 (8-pixel tiles) with the frame at the corner,
// grid and bounds off, so the list holds the tiles and little else.
struct MapPage : testing::ViewFixture {
    MapPage() {
        display.mapZoom = 1.0f;
        display.centreFrameMask = false;
        t.workspace.project.showMapGrid = false;
        display.showLayerBounds = false;
        // The view is handed a bare pointer to a member of this struct, so a MapPage must stay
        // where it was built; a copy's view would still point at the first one's recorder.
        view.tools = &tools;
    }
    testing::RecordingTools tools;
};

TEST(MapPageDraw, EmptyProjectShowsOnlyTheNewMapHint) {
    testing::ViewFixture f(800, 600);
    f.display.clearColour = {0.25f, 0.25f, 0.25f, 0.0f};
    const std::vector<DrawOp> expected{
        ClearOp{Colour{0.25f, 0.25f, 0.25f, 0.0f}},
        BindTextureOp{kNoTexture},
        SetBlendOp{BlendMode::Replace},
        // The program's blue is too dark on this grey; the light blue is not.
        TextOp{Colour{0.55f, 0.67f, 1.0f, 1.0f}, 20, 30,
               "Use the New Map Wizard (Ctrl+N) to create a workspace."},
    };
    // The whole list is compared, so an extra operation or another order fails here as well as a
    // wrong colour.
    EXPECT_EQ(f.view.DrawMapPage().ops, expected);
}

TEST(MapPageDraw, OnlyTheVisibleCellsOfALargeLayerAreSent) {
    MapPage f;
    const model::Tileset& tiles = f.addTileset("tiles", 4, 4, [](int i) { return uint8_t(i); });
    model::MapLayer& layer = f.addLayer(LayerKind::Primary, 1024, 1024);
    testing::ViewFixture::fill(layer, tiles);

    // The 320 x 240 view holds exactly 320 / 8 = 40 columns and 240 / 8 = 30 rows, so at scroll 0
    // no partly visible cell is added.
    EXPECT_EQ(quadCount(f.view.DrawMapPage()), 40u * 30u);

    // Scrolled by (100, 50): columns 12..52 and rows 6..36 reach into the view.
    f.display.scrollX = 100;
    f.display.scrollY = 50;
    const DrawList list = f.view.DrawMapPage();
    // Across, 100 / 8 = 12.5 and (100 + 320) / 8 = 52.5, so both end columns are cut and 12 to 52
    // makes 41. Down, 50 / 8 = 6.25 and 290 / 8 = 36.25, which makes 31 rows.
    EXPECT_EQ(quadCount(list), 41u * 31u);
    const QuadBatchOp first = opsOf<QuadBatchOp>(list).front();
    EXPECT_EQ(first.corners[0].x, -4.0f); // 12 x 8 - 100
    EXPECT_EQ(first.corners[0].y, -2.0f); // 6 x 8 - 50
    // Corners run from the top left by way of the top right, so index 2 is the bottom right, one
    // tile of 8 pixels further on both axes.
    EXPECT_EQ(first.corners[2].x, 4.0f);
    EXPECT_EQ(first.corners[2].y, 6.0f);
}

TEST(MapPageDraw, ALayerOutOfSightSendsNothing) {
    MapPage f;
    const model::Tileset& tiles = f.addTileset("tiles", 4, 4, [](int i) { return uint8_t(i); });
    model::MapLayer& layer = f.addLayer(LayerKind::Primary, 10, 10);
    testing::ViewFixture::fill(layer, tiles);
    // One scroll for each side of the view. The layer is 80 pixels square: a scroll of -400 puts
    // its left edge at 400, right of the 320-pixel view, and a scroll of 90 puts its right edge at
    // 80 - 90 = -10.
    for (const auto& [x, y] : {std::pair{-400, 0}, {0, -300}, {90, 0}, {0, 90}}) {
        f.display.scrollX = x;
        f.display.scrollY = y;
        EXPECT_EQ(quadCount(f.view.DrawMapPage()), 0u) << x << ", " << y;
    }
}

TEST(MapPageDraw, TexturesAreBoundOnlyWhereTheTilesetChangesAlongTheWalk) {
    MapPage f;
    const model::Tileset& a = f.addTileset("a", 2, 2, [](int i) { return uint8_t(i + 1); });
    const model::Tileset& b = f.addTileset("b", 2, 2, [](int i) { return uint8_t(i + 1); });
    model::MapLayer& layer = f.addLayer(LayerKind::Primary, 6, 2);
    // Row 0: a a b b ? a (? = a tileset nobody registered); row 1: a throughout.
    const uint8_t row0[6] = {uint8_t(a.id), uint8_t(a.id), uint8_t(b.id), uint8_t(b.id), 77,
                             uint8_t(a.id)};
    for (int x = 0; x < 6; ++x) {
        model::CellAt(layer, x, 0).tileset = row0[x];
        model::CellAt(layer, x, 1).tileset = uint8_t(a.id);
    }
    const DrawList list = f.view.DrawMapPage();

    // Bindings and batch sizes are gathered separately; a bind of kNoTexture is left out, since it
    // switches texturing off and belongs to no tileset.
    std::vector<int64_t> binds;
    std::vector<std::size_t> batchSizes;
    for (const DrawOp& op : list.ops) {
        if (const auto* bind = std::get_if<BindTextureOp>(&op); bind && bind->texture != kNoTexture)
            binds.push_back(bind->texture);
        if (const auto* batch = std::get_if<QuadBatchOp>(&op))
            batchSizes.push_back(batch->corners.size() / 4);
    }
    // The unknown cell is skipped; the last a of row 0 runs on into row 1.
    EXPECT_EQ(binds, (std::vector<int64_t>{a.texture, b.texture, a.texture}));
    // The last batch counts 1 cell from the end of row 0 and 6 from row 1. A break at the row's
    // end would give 1 and 6 instead, with a needless bind between them.
    EXPECT_EQ(batchSizes, (std::vector<std::size_t>{2, 2, 7}));
}

TEST(MapPageDraw, TextureCoordinatesFollowTheTileAndItsFlips) {
    MapPage f;
    // 3 x 2 tiles in a 32 x 16 texture: u step 0.25, v step 0.5.
    const model::Tileset& tiles = f.addTileset("t", 3, 2, [](int i) { return uint8_t(i + 1); });
    // The steps are fractions of the texture and not of the image: 8 / 32 = 0.25 across, though
    // the image itself is only 24 pixels wide. The expected corners below rest on this value.
    ASSERT_FLOAT_EQ(tiles.uStep, 0.25f);
    model::MapLayer& layer = f.addLayer(LayerKind::Primary, 3, 1);
    const uint8_t id = uint8_t(tiles.id);
    model::CellAt(layer, 0, 0) = {4, id, 0, 0, 0, 0}; // column 1, row 1
    model::CellAt(layer, 1, 0) = {4, id, 0, 0, model::kAttrHFlip, 0};
    model::CellAt(layer, 2, 0) = {4, id, 0, 0, model::kAttrHFlip | model::kAttrVFlip, 0};
    const std::vector<TexturedVertex> corners = opsOf<QuadBatchOp>(f.view.DrawMapPage())[0].corners;
    ASSERT_EQ(corners.size(), 12u);
    // A flip swaps texture coordinates and leaves the positions alone. Tile 4 covers u 0.25 to 0.5
    // and v 0.5 to 1; the second quad still runs from x 8 to 16 but reads u from 0.5 down to 0.25,
    // and the third reverses v too.
    const std::vector<TexturedVertex> expected{
        {0, 0, 0.25f, 0.5f}, {8, 0, 0.5f, 0.5f},   {8, 8, 0.5f, 1.0f},   {0, 8, 0.25f, 1.0f},
        {8, 0, 0.5f, 0.5f},  {16, 0, 0.25f, 0.5f}, {16, 8, 0.25f, 1.0f}, {8, 8, 0.5f, 1.0f},
        {16, 0, 0.5f, 1.0f}, {24, 0, 0.25f, 1.0f}, {24, 8, 0.25f, 0.5f}, {16, 8, 0.5f, 0.5f},
    };
    EXPECT_EQ(corners, expected);
}

TEST(MapPageDraw, LayerColoursCarryTheirTranslucency) {
    MapPage f;
    const model::Tileset& tiles = f.addTileset("t", 2, 2, [](int i) { return uint8_t(i + 1); });
    f.display.colours.collisionTile = {255, 255, 0, 255};
    f.display.colours.collisionLayerAlphaValue = 15;
    f.display.colours.layerAlphaValue = 8;
    model::MapLayer& primary = f.addLayer(LayerKind::Primary, 1, 1);
    model::MapLayer& collision = f.addLayer(LayerKind::Collision, 1, 1);
    testing::ViewFixture::fill(primary, tiles);
    testing::ViewFixture::fill(collision, tiles);

    // With alpha false, the translucency values set above must have no effect, so both colours are
    // expected opaque.
    struct Case {
        bool alpha;
        Colour primary;
        Colour collision;
    };
    for (const Case& c : {Case{false, {1, 1, 1, 1}, {1, 1, 0, 1}},
                          // 15 x 15.9 = 238.5: alpha byte 238, not 255.
                          Case{true, {1, 1, 1, 8 * 0.06666f}, {1, 1, 0, 238 / 255.0f}}}) {
        // One flag drives both layers, yet the results are built differently: the tile layer's
        // alpha stays the float 8 x 0.06666, while the collision layer's is first cut to a whole
        // byte and then divided by 255.
        primary.alpha = collision.alpha = c.alpha;
        const std::vector<QuadBatchOp> batches = opsOf<QuadBatchOp>(f.view.DrawMapPage());
        // One batch per layer, in list order, which is what lets index 0 stand for the primary
        // layer and 1 for the collision layer.
        ASSERT_EQ(batches.size(), 2u);
        EXPECT_EQ(batches[0].colour, c.primary);
        EXPECT_EQ(batches[1].colour, c.collision);
    }
}

TEST(MapPageDraw, AutoHideDecidesWhichLayersAreDrawn) {
    MapPage f;
    const model::Tileset& tiles = f.addTileset("t", 2, 2, [](int i) { return uint8_t(i + 1); });
    // The widths 1, 2 and 4 make each possible sum of tiles unique, so the count alone tells which
    // layers were drawn: 3 can only be the first two.
    model::MapLayer& below = f.addLayer(LayerKind::Primary, 1, 1);
    model::MapLayer& active = f.addLayer(LayerKind::Secondary, 2, 1);
    model::MapLayer& hidden = f.addLayer(LayerKind::Secondary, 4, 1);
    for (model::MapLayer* layer : {&below, &active, &hidden})
        testing::ViewFixture::fill(*layer, tiles);
    f.t.workspace.project.activeLayer = &active;
    hidden.visible = 0;

    struct Case {
        AutoHideMode mode;
        ToolMode tool;
        bool selecting;
        bool activeVisible;
        std::size_t quads;
    };
    // In the last case a selection is flagged while the paint tool is in use, and both visible
    // layers are still drawn: the flag counts only together with the rubber stamp. The 4 tiles of
    // the hidden layer appear in no sum.
    for (const Case& c : {
             Case{AutoHideMode::Never, ToolMode::Paint, false, true, 1 + 2},
             Case{AutoHideMode::Never, ToolMode::Paint, false, false, 1},
             // Always: the active layer alone, hidden or not.
             Case{AutoHideMode::Always, ToolMode::Paint, false, true, 2},
             Case{AutoHideMode::Always, ToolMode::Paint, false, false, 2},
             // During a rubber-stamp selection only the active layer.
             Case{AutoHideMode::DuringSelection, ToolMode::RubberStamp, true, true, 2},
             Case{AutoHideMode::DuringSelection, ToolMode::RubberStamp, false, true, 1 + 2},
             Case{AutoHideMode::DuringSelection, ToolMode::Paint, true, true, 1 + 2},
         }) {
        // The fixture is shared by the cases, so all four inputs are set anew each time and
        // nothing is carried over from the case before.
        f.display.autoHideMode = c.mode;
        f.display.toolMode = c.tool;
        f.view.input.stampSelecting = c.selecting;
        active.visible = c.activeVisible;
        EXPECT_EQ(quadCount(f.view.DrawMapPage()), c.quads)
            << int(c.mode) << " " << int(c.tool) << " " << c.selecting << c.activeVisible;
    }
}

TEST(MapPageDraw, ShiftWithTheRubberStampHidesTheOtherLayersUntilReleased) {
    MapPage f;
    const model::Tileset& tiles = f.addTileset("t", 2, 2, [](int i) { return uint8_t(i + 1); });
    model::MapLayer& active = f.addLayer(LayerKind::Primary, 2, 1);
    testing::ViewFixture::fill(active, tiles);
    testing::ViewFixture::fill(f.addLayer(LayerKind::Secondary, 3, 1), tiles);
    f.display.toolMode = ToolMode::RubberStamp;
    f.view.mouseMove(testing::moveTo(100, 100));

    f.view.keyDown(ViewKey::Shift);
    // The active layer has 2 tiles and the other one 3, so 2 means the active layer alone and the
    // 5 after the release means both.
    EXPECT_EQ(quadCount(f.view.DrawMapPage()), 2u);
    f.view.keyUp(ViewKey::Shift);
    EXPECT_EQ(quadCount(f.view.DrawMapPage()), 5u);
}

TEST(MapPageDraw, ParallaxZeroStaysPutWithItsGridAndBounds) {
    MapPage f;
    f.t.workspace.project.showMapGrid = true;
    f.display.showLayerBounds = true;
    const model::Tileset& tiles = f.addTileset("t", 2, 2, [](int i) { return uint8_t(i + 1); });
    model::MapLayer& still = f.addLayer(LayerKind::Primary, 4, 4, 0.0f, 0.0f);
    testing::ViewFixture::fill(still, tiles);
    const DrawList before = f.view.DrawMapPage();
    f.display.scrollX = 37;
    f.display.scrollY = -12;
    const DrawList after = f.view.DrawMapPage();
    // Tiles and lines are compared, not the whole lists: the backdrop is placed with parallax 1
    // and does move with the scroll.
    EXPECT_EQ(opsOf<QuadBatchOp>(before), opsOf<QuadBatchOp>(after));
    EXPECT_EQ(opsOf<LinesOp>(before), opsOf<LinesOp>(after));
    // Two empty lists would also be equal, so this makes sure that the grid and the bounds were
    // really drawn.
    EXPECT_FALSE(opsOf<LinesOp>(after).empty());
}

TEST(MapPageDraw, HalfParallaxMovesAtHalfTheScroll) {
    MapPage f;
    const model::Tileset& tiles = f.addTileset("t", 2, 2, [](int i) { return uint8_t(i + 1); });
    testing::ViewFixture::fill(f.addLayer(LayerKind::Primary, 4, 4, 0.5f, 0.5f), tiles);
    f.display.scrollX = 10;
    f.display.scrollY = 3; // 1.5: the half pixel is dropped, as on the console
    const QuadBatchOp batch = opsOf<QuadBatchOp>(f.view.DrawMapPage())[0];
    EXPECT_EQ(batch.corners[0].x, -5.0f);
    EXPECT_EQ(batch.corners[0].y, -1.0f);
    // The half pixel is dropped from the layer's offset, not from single corners: 1.5 becomes 1,
    // the top lies at -1, and the bottom at -1 + 8 = 7, so the tile keeps its full height.
    EXPECT_EQ(batch.corners[2].y, 7.0f);
}

// Right after the clear, under every layer, the console's backdrop over all
// it can show: the area it scrolls over, at least a screen, placed as a
// layer of parallax 1 and ending where such a layer's tiles would.
TEST(MapPageDraw, TheConsolesBackdropLiesUnderTheLayersOverWhatTheConsoleCanShow) {
    // A width of 0 means that the layer is not added at all. The expected rectangle is given as
    // left, top, right and bottom in view pixels.
    struct Case {
        const char* what;
        int primaryWidth, primaryHeight;
        int otherWidth, otherHeight;         // a secondary layer, or 0
        int collisionWidth, collisionHeight; // or 0
        float zoom;
        int scrollX, scrollY;
        FillRectOp expected;
    };
    const Colour black{0, 0, 0, 1};
    // Width and height may come from different layers: 40 x 8 = 320 and 30 x 8 = 240. A collision
    // layer replaces that size even where it is smaller, 25 x 8 = 200 against 240. A map of 80 x
    // 40 pixels is raised to the 240 x 160 screen. The scroll is not multiplied by the zoom: 320 x
    // 2 - 30 = 610 and 240 x 2 - 7 = 473. In the last case 33 x 8 x 1.5 - 5 = 391.
    const Case cases[] = {
        {"the widest and the tallest tile layer",
         40,
         10,
         20,
         30,
         0,
         0,
         1.0f,
         0,
         0,
         {black, 0, 0, 320, 240}},
        {"the collision layer's size", 40, 30, 0, 0, 50, 25, 1.0f, 0, 0, {black, 0, 0, 400, 200}},
        {"at least a screen", 10, 5, 0, 0, 0, 0, 1.0f, 0, 0, {black, 0, 0, 240, 160}},
        {"scrolled at zoom 2", 40, 30, 0, 0, 0, 0, 2.0f, 30, 7, {black, -30, -7, 610, 473}},
        {"a zoom that ends between pixels",
         33,
         21,
         0,
         0,
         0,
         0,
         1.5f,
         5,
         0,
         {black, -5, 0, 391, 252}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fixture of its own, because its layers would add to the sizes of the
        // next and the backdrop is switched off at the end.
        MapPage f;
        const model::Tileset& tiles = f.addTileset("t", 2, 2, [](int i) { return uint8_t(i + 1); });
        testing::ViewFixture::fill(f.addLayer(LayerKind::Primary, c.primaryWidth, c.primaryHeight),
                                   tiles);
        // The halved parallax must not matter: the layer adds its full size, and the backdrop
        // scrolls with parallax 1 all the same.
        if (c.otherWidth)
            f.addLayer(LayerKind::Secondary, c.otherWidth, c.otherHeight, 0.5f, 0.5f);
        if (c.collisionWidth)
            f.addLayer(LayerKind::Collision, c.collisionWidth, c.collisionHeight);
        f.display.mapZoom = c.zoom;
        f.display.scrollX = c.scrollX;
        f.display.scrollY = c.scrollY;
        const DrawList list = f.view.DrawMapPage();
        // Guards the two indexed reads below. Index 3 also fixes the backdrop's place, after three
        // set-up operations and directly before the first texture bind.
        ASSERT_GT(list.ops.size(), 4u);
        ASSERT_TRUE(std::holds_alternative<FillRectOp>(list.ops[3]));
        FillRectOp fill = std::get<FillRectOp>(list.ops[3]);
        fill.colour = black; // the colour has a test of its own
        EXPECT_EQ(fill, c.expected);
        EXPECT_TRUE(std::holds_alternative<BindTextureOp>(list.ops[4])) << "before the tiles";

        f.display.showBackdrop = false;
        EXPECT_TRUE(opsOf<FillRectOp>(f.view.DrawMapPage()).empty()) << "switched off";
    }
}

// Colour 0 of the palette the image lists first, as the console shows it:
// the bank of the first cell, tile layers in list order, whose page is open.
TEST(MapPageDraw, TheBackdropIsColourZeroOfTheImagesFirstPalette) {
    MapPage f;
    // Colour i of the fixture's pages is (i, 255 - i, i / 2).
    const model::Tileset& tiles = f.addTileset("t", 2, 2, [](int i) { return uint8_t(i + 1); });
    // Draws the page anew on each call, so it shows what the view makes of the workspace at that
    // moment. The failed count does not end the test, hence the fallback colour in place of a read
    // from an empty vector.
    const auto backdrop = [&f] {
        const std::vector<FillRectOp> fills = opsOf<FillRectOp>(f.view.DrawMapPage());
        EXPECT_EQ(fills.size(), 1u);
        return fills.empty() ? Colour{} : fills[0].colour;
    };
    // A bank holds 16 colours, so its colour 0 is page colour bank x 16. Bank 3 gives index 48 and
    // the colour (48, 207, 24) over 255.
    const auto bankColour0 = [](int bank) {
        return Colour{float(bank * 16) / 255.0f, float(255 - bank * 16) / 255.0f,
                      float(bank * 8) / 255.0f, 1.0f};
    };
    // Asks the exporter instead of the view: colour 0 of the first palette it would write.
    // Comparing the two keeps the page and the exported image from drifting apart.
    const auto consoleFirstColour = [&f] {
        const exporting::ExportReduction reduction =
            exporting::reduceMap(f.t.workspace.project, f.t.workspace.registry, false);
        EXPECT_FALSE(reduction.uniquePalettes.empty());
        return (*exporting::encodePalette(f.t.workspace.registry, reduction.uniquePalettes[0], 0,
                                          0))[0];
    };
    // Takes the drawn colour through the same encoding as the exporter's. Rounding matters,
    // because a channel such as 207 / 255 times 255 may come out just below 207 and a plain cast
    // would lose one.
    const auto fiveBits = [](const Colour& c) {
        return exporting::encodePaletteColour(uint8_t(std::lround(c.red * 255)),
                                              uint8_t(std::lround(c.green * 255)),
                                              uint8_t(std::lround(c.blue * 255)), 0, 0);
    };

    // The collision layer stands first in the list on purpose: if its cells counted, its bank 5
    // would win over the expected bank 3.
    model::MapLayer& collision = f.addLayer(LayerKind::Collision, 4, 4);
    model::MapLayer& back = f.addLayer(LayerKind::Secondary, 4, 4);
    model::MapLayer& front = f.addLayer(LayerKind::Primary, 4, 4);
    EXPECT_EQ(backdrop(), (Colour{0, 0, 0, 1})) << "no cell names a page: the palettes are 0";

    // A collision layer's cells are not the image's; a cell of a page that
    // is not open names no palette; a hidden layer is in the image all the same.
    model::CellAt(collision, 0, 0) = {0, uint8_t(tiles.id), 5, 0, 0, 0};
    // No page with id 9 is open, so the search passes over this cell and its bank 2 and goes on to
    // the next cell of the same layer, which names bank 3. The front layer's bank 6 comes too late
    // to count.
    model::CellAt(back, 0, 0) = {0, 9, 2, 0, 0, 0};
    model::CellAt(back, 1, 0) = {0, uint8_t(tiles.id), 3, 0, 0, 0};
    model::CellAt(front, 0, 0) = {0, uint8_t(tiles.id), 6, 0, 0, 0};
    back.visible = 0;
    // The cells above were written directly, after a draw had already settled on black. Without
    // this notice the view could go on showing the colour it kept.
    f.t.workspace.changes.projectChanged();
    EXPECT_EQ(backdrop(), bankColour0(3));
    EXPECT_EQ(fiveBits(backdrop()), consoleFirstColour());

    // Kept between paints, and followed through the edits announced.
    f.t.workspace.changes.cellWillChange(back, 0, 0);
    model::CellAt(back, 0, 0) = {1, uint8_t(tiles.id), 7, 0, 0, 0};
    EXPECT_EQ(backdrop(), bankColour0(7));
    EXPECT_EQ(fiveBits(backdrop()), consoleFirstColour());
}

TEST(MapPageDraw, CentringPlacesTheFrameInTheViewUnlessTheViewIsSmaller) {
    struct Case {
        int width, height;
        float zoom;
        bool centre;
        int originX, originY;
    };
    // The frame is 240 x 160 times the zoom, and half of what is left over becomes the origin:
    // (800 - 480) / 2 = 160 and (600 - 320) / 2 = 140. Odd remainders round down, 561 / 2 to 280.
    // A 300-pixel view is narrower than the 480-pixel frame, so the origin stays 0 and not
    // negative.
    for (const Case& c :
         {Case{800, 600, 2.0f, true, 160, 140}, Case{801, 601, 1.0f, true, 280, 220},
          // Centring applies with the frame mask hidden too.
          Case{800, 600, 2.0f, false, 0, 0}, Case{300, 200, 2.0f, true, 0, 0},
          Case{200, 100, 1.0f, true, 0, 0}}) {
        testing::ViewFixture f(c.width, c.height);
        f.addLayer(LayerKind::Primary, 4, 4);
        f.display.mapZoom = c.zoom;
        f.display.centreFrameMask = c.centre;
        const DrawList list = f.view.DrawMapPage();
        // Drawing writes the origin back into the display settings, so these values are valid only
        // after the DrawMapPage call above.
        EXPECT_EQ(f.display.frameOriginX, c.originX) << c.width;
        EXPECT_EQ(f.display.frameOriginY, c.originY) << c.height;
        const float ox = float(c.originX), oy = float(c.originY);
        // The arguments are left, right, bottom and top. Moving all of them by the origin puts map
        // point (0, 0) at the origin in the view, with no change to the positions of the tiles.
        EXPECT_EQ(opsOf<SetProjectionOp>(list).front(),
                  (SetProjectionOp{-ox, float(c.width) - ox, float(c.height) - oy, -oy}));
    }
}

TEST(MapPageDraw, GridGuideLinesComeOnlyWithGridAlpha) {
    MapPage f;
    f.t.workspace.project.showMapGrid = true;
    f.display.colours.mapGrid = {255, 255, 255, 255};
    // At 248 x 168 pixels the layer lies wholly inside the view, so no line is lost to clipping
    // and the counts follow from its size alone.
    f.addLayer(LayerKind::Primary, 31, 21);

    f.display.mapGridAlpha = false;
    std::vector<LinesOp> lines = opsOf<LinesOp>(f.view.DrawMapPage());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].colour.alpha, 1.0f);
    // A layer of 31 x 21 cells has 32 upright and 22 level lines, the closing edges included, with
    // two points for a line.
    EXPECT_EQ(lines[0].points.size(), (32u + 22u) * 2);
    EXPECT_EQ(lines[0].points[0], (Point{0, 0}));
    EXPECT_EQ(lines[0].points[1], (Point{0, 168}));

    f.display.mapGridAlpha = true;
    lines = opsOf<LinesOp>(f.view.DrawMapPage());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].colour.alpha, 63 / 255.0f);
    // Every 15 columns (0, 15, 30) and 10 rows (0, 10, 20).
    EXPECT_EQ(lines[1].colour.alpha, 51 / 255.0f);
    EXPECT_EQ(lines[1].points.size(), (3u + 3u) * 2);
    // Points come in pairs, so index 2 starts the second guide line, at column 15 x 8 = 120.
    EXPECT_EQ(lines[1].points[2], (Point{120, 0}));
    // Every 30 columns (0, 30) and 20 rows (0, 20), three pixels wide.
    EXPECT_EQ(lines[2].colour.alpha, 76 / 255.0f);
    EXPECT_EQ(lines[2].width, 3.0f);
    EXPECT_EQ(lines[2].points.size(), (2u + 2u) * 2);
}

TEST(MapPageDraw, LayerBoundsOutlineEveryLayerWithItsOwnParallax) {
    MapPage f;
    f.display.showLayerBounds = true;
    f.addLayer(LayerKind::Primary, 4, 2);
    f.addLayer(LayerKind::Secondary, 2, 2, 0.5f, 0.0f);
    f.display.scrollX = 20;
    f.display.scrollY = 8;
    const std::vector<LinesOp> lines = opsOf<LinesOp>(f.view.DrawMapPage());
    ASSERT_EQ(lines.size(), 2u);
    const Colour red{1, 0, 0, 0.4f};
    EXPECT_EQ(lines[0],
              (LinesOp{red, 2.0f, LineShape::Loop, {{-20, -8}, {12, -8}, {12, 8}, {-20, 8}}}));
    // Parallax works on each axis alone: 20 x 0.5 moves the box 10 to the left, while a vertical
    // parallax of 0 keeps its top at 0 in spite of the scroll of 8.
    EXPECT_EQ(lines[1],
              (LinesOp{red, 2.0f, LineShape::Loop, {{-10, 0}, {6, 0}, {6, 16}, {-10, 16}}}));
}

TEST(MapPageDraw, FrameMaskDarkensTheBandsAroundTheScreen) {
    testing::ViewFixture f(400, 300);
    f.addLayer(LayerKind::Primary, 4, 4);
    // This test takes the plain fixture for its 400 x 300 view, so it has to turn off the grid and
    // the bounds itself.
    f.t.workspace.project.showMapGrid = false;
    f.display.showLayerBounds = false;
    f.display.showFrameMask = true;
    f.display.showBackdrop = false; // the bands alone
    f.display.mapZoom = 1.0f;
    const Colour shade{0.1f, 0.1f, 0.1f, 0.92f};

    f.display.centreFrameMask = false;
    // The right band takes the full height and the lower one stops at 240. The shade is
    // translucent, so an overlap in the corner would show darker.
    EXPECT_EQ(opsOf<FillRectOp>(f.view.DrawMapPage()),
              (std::vector<FillRectOp>{{shade, 240, 0, 400, 300}, {shade, 0, 160, 240, 300}}));

    f.display.centreFrameMask = true; // origin (80, 70)
    const DrawList list = f.view.DrawMapPage();
    // With the origin at (80, 70) the view reaches from (-80, -70) to (320, 230). The four bands
    // share out the corners without overlapping: right over the full height, below up to x 240,
    // left down to y 160, and above between x 0 and 240.
    EXPECT_EQ(opsOf<FillRectOp>(list), (std::vector<FillRectOp>{{shade, 240, -70, 320, 230},
                                                                {shade, -80, 160, 240, 230},
                                                                {shade, -80, -70, 0, 160},
                                                                {shade, 0, -70, 240, 0}}));
    EXPECT_EQ(opsOf<LinesOp>(list).back(), (LinesOp{{0.2f, 0.2f, 0.2f, 1},
                                                    1.0f,
                                                    LineShape::Loop,
                                                    {{0, 0}, {240, 0}, {240, 160}, {0, 160}}}));
}

TEST(MapPageDraw, ToolOverlaysComeInTheirOrder) {
    MapPage f;
    const model::Tileset& tiles = f.addTileset("t", 2, 2, [](int i) { return uint8_t(i + 1); });
    model::MapLayer& primary = f.addLayer(LayerKind::Primary, 2, 2);
    primary.setName("ground");
    model::MapLayer& collision = f.addLayer(LayerKind::Collision, 2, 2);
    collision.setName("walls");
    model::MapLayer& entities = f.addLayer(LayerKind::Entity, 2, 2, 0.5f, 0.5f);
    entities.setName("things");
    testing::ViewFixture::fill(primary, tiles);
    // Odd values show the rounding: the entity layer at parallax 0.5 is handed 4 and 2, from 4.5
    // and 2.5, while the flags get the full 9 and 5.
    f.display.scrollX = 9;
    f.display.scrollY = 5;

    collision.visible = 0; // its flag icons are drawn all the same
    f.view.DrawMapPage();
    EXPECT_EQ(f.tools.calls, (std::vector<std::string>{"hide ground", "show ground", "preview",
                                                       "flags walls 9,5", "entities things 4,2"}));
    EXPECT_EQ(f.tools.previewColours[0], (Colour{1, 1, 1, 1}));

    // Only the calls are cleared. The preview colours go on collecting, which is why the second
    // draw's colour is read at index 1 below.
    f.tools.calls.clear();
    f.display.showFlags = false;
    f.display.brushAlpha = true;
    f.display.colours.brushAlphaValue = 11;
    f.view.DrawMapPage();
    EXPECT_EQ(f.tools.calls, (std::vector<std::string>{"hide ground", "show ground", "preview",
                                                       "entities things 4,2"}));
    EXPECT_EQ(f.tools.previewColours[1], (Colour{0.8f, 0.8f, 0.8f, 11 * 0.06666f}));
}

TEST(MapPageDraw, ABrushThatDoesNotFitIsPreviewedInTheWarningColour) {
    MapPage f;
    f.display.colours.brushWarning = {255, 0, 0, 255};
    model::MapLayer& secondary = f.addLayer(LayerKind::Secondary, 2, 2);
    secondary.setName("sky");
    // Registering must succeed before the project's collision tileset is dereferenced on the next
    // line, so a failure ends the test here.
    ASSERT_TRUE(testing::registerCollisionTiles(f.t.workspace));
    model::Tileset& collisionTiles = *f.t.workspace.project.collisionTileset;
    f.t.workspace.project.activeTilesetId = collisionTiles.id;
    // The brush now holds a collision tile while the layer is a secondary one, and this mismatch
    // is what brings out the warning colour.
    model::AddTilesetCell(*f.brushes.find(collisionTiles.id), 1, 0, collisionTiles);

    f.view.DrawMapPage();
    EXPECT_EQ(f.tools.calls, (std::vector<std::string>{"hide sky", "show sky", "preview"}));
    EXPECT_EQ(f.tools.previewColours, (std::vector<Colour>{{1, 0, 0, 102 / 255.0f}}));

    // On a hidden layer, any brush warns; a collision layer tints the preview.
    f.tools.calls.clear();
    f.tools.previewColours.clear();
    model::MapLayer& walls = f.addLayer(LayerKind::Collision, 2, 2);
    f.t.workspace.project.activeLayer = &walls;
    walls.alpha = 1;
    f.display.showFlags = false;
    f.view.DrawMapPage();
    // The same brush fits once a collision layer is active, so the warning gives way to the tint.
    // Hiding the layer afterwards brings the warning back.
    EXPECT_EQ(f.tools.previewColours, (std::vector<Colour>{{1, 1, 0, 0.3f}}));
    walls.visible = 0;
    f.tools.previewColours.clear();
    f.view.DrawMapPage();
    EXPECT_EQ(f.tools.previewColours, (std::vector<Colour>{{1, 0, 0, 102 / 255.0f}}));
}

TEST(MapPageDraw, RubberStampSelectionShowsTheCopiedCellsAndTheCursorBox) {
    MapPage f;
    const model::Tileset& tiles = f.addTileset("t", 2, 2, [](int i) { return uint8_t(i + 1); });
    f.addLayer(LayerKind::Primary, 8, 8);
    f.display.toolMode = ToolMode::RubberStamp;
    f.display.colours.mapSelection = {255, 255, 0, 255};
    model::AddCell(f.brushes.stampBrush, 1, 1, 0, false, false, tiles);
    // 21 / 8 gives column 2 and 12 / 8 gives row 1, so the cursor box runs from (16, 8) to (24,
    // 16), apart from the copied cell at (1, 1).
    f.view.mouseMove(testing::moveTo(21, 12)); // cell (2, 1)
    f.view.input.stampSelecting = true;

    const std::vector<LinesOp> lines = opsOf<LinesOp>(f.view.DrawMapPage());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].colour, (Colour{1, 1, 0, 127 / 255.0f}));
    // The copied cells are sent as separate line segments, two points for a side, unlike the
    // cursor box, a loop of four corners.
    EXPECT_EQ(lines[0].points.size(), 8u); // the four sides of cell (1, 1)
    EXPECT_EQ(
        lines[1],
        (LinesOp{{1, 1, 1, 1}, 1.0f, LineShape::Loop, {{16, 8}, {24, 8}, {24, 16}, {16, 16}}}));
}

TEST(MapPageDraw, RectangleDragRunsFromTheStartCellToTheCellUnderTheMouse) {
    MapPage f;
    f.addLayer(LayerKind::Primary, 8, 8);
    f.display.toolMode = ToolMode::FlagPaint;
    f.display.colours.mapDrawSelection = {255, 0, 0, 255};
    f.view.mouseMove(testing::moveTo(40, 30)); // cell (5, 3)
    f.view.mousePress(testing::press(40, 30, MouseButton::Middle, testing::kShift));
    // The drag goes up and to the left, so the start cell ends up at the lower right. Both end
    // cells belong to the rectangle: it runs from 1 x 8 = 8 to (5 + 1) x 8 = 48 across and from 0
    // to (3 + 1) x 8 = 32 down.
    f.view.mouseMove(testing::moveTo(9, 2, false, true, testing::kShift)); // cell (1, 0)
    const std::vector<LinesOp> lines = opsOf<LinesOp>(f.view.DrawMapPage());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(
        lines[0],
        (LinesOp{
            {1, 0, 0, 127 / 255.0f}, 2.0f, LineShape::Loop, {{8, 0}, {48, 0}, {48, 32}, {8, 32}}}));
}

} // namespace
} // namespace brixa::view
