// The overview's picture: composed from the tile pages' pixels layer over
// layer, kept up to date cell by cell through the edits' notifications.
#include "view/MapOverview.h"

#include "ViewFixture.h"
#include "model/CellEditStep.h"

#include <cmath>

namespace brixa::view {
namespace {

using testing::ViewFixture;

// Alpha is left out because pixelOf checks it on its own. The defaulted comparison is what lets
// the EXPECT and ASSERT macros compare colours.
struct Rgb {
    int red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Tiles 1 and 2 are one colour each (17, 34); tile 3 is colour 51 on its left
// half and 68 on its right; tile 0 is colour 0, which lets the layers below
// through.
model::Tileset& addTiles(ViewFixture& f) {
    // The 32 x 8 image gives four 8 x 8 tiles in one row, so x / 8 is the tile number: x = 29 is
    // in tile 3, column 5, and gets 68.
    model::IndexedImage image = testing::makeImage(32, 8, [](int x, int) {
        const int tile = x / 8;
        if (tile == 3)
            return uint8_t(x % 8 < 4 ? 51 : 68);
        return uint8_t(tile * 17);
    });
    std::vector<uint8_t> rgba = testing::rgbaFor(image);
    // The image is moved away here, so its pixels must be turned into rgba before this call.
    model::Tileset* tileset = model::RegisterTileset(
        f.t.workspace, testing::makeTileset("tiles.bmp", std::move(image)), std::move(rgba));
    EXPECT_NE(tileset, nullptr);
    // The tests start with an empty undo history, so that a later Undo can only reach steps they
    // made themselves.
    f.t.workspace.undo.ClearHistory();
    return *tileset;
}

Rgb paletteColour(int index) {
    return {index, 255 - index, index / 2}; // the fake pages' palette
}

// Reads four bytes per pixel, row after row: in a picture 48 wide, pixel (2, 1) starts at byte (48
// + 2) * 4 = 200. The picture has to be opaque everywhere it is read.
Rgb pixelOf(const MapOverview& overview, int x, int y) {
    const uint8_t* p = overview.rgba().data() +
                       (std::size_t(y) * std::size_t(overview.width()) + std::size_t(x)) * 4;
    EXPECT_EQ(p[3], 255);
    return {p[0], p[1], p[2]};
}

// Writes straight into the cell, which tells nobody. A test that wants the overview to notice has
// to wrap the write in the undo history's cell edit calls.
void setCell(model::MapLayer& layer, int x, int y, int tile, int tilesetId,
             uint8_t attributes = 0) {
    model::CellAt(layer, x, y) = {uint16_t(tile), uint8_t(tilesetId), 0, 0, attributes, 0};
}

TEST(MapOverviewTest, TheWholePictureShowsEachCellAsTheMapPageComposesIt) {
    ViewFixture f;
    model::Tileset& tiles = addTiles(f);
    const int id = tiles.id;
    f.display.clearColour = {0.0f, 0.0f, 1.0f, 1.0f};
    f.display.colours.layerAlphaValue = 6;
    model::MapLayer& ground = f.addLayer(model::LayerKind::Primary, 6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            setCell(ground, x, y, 1, id);
    setCell(ground, 2, 1, 2, id);
    setCell(ground, 5, 3, 0, id); // the background shows through
    model::MapLayer& top = f.addLayer(model::LayerKind::Secondary, 5, 4);
    setCell(top, 4, 2, 3, id, model::kAttrHFlip);
    setCell(top, 1, 0, 3, id);
    model::MapLayer& glass = f.addLayer(model::LayerKind::Secondary, 6, 4);
    glass.alpha = 1;
    setCell(glass, 0, 3, 2, id);
    model::MapLayer& hidden = f.addLayer(model::LayerKind::Primary, 6, 4);
    hidden.visible = 0;
    testing::ViewFixture::fill(hidden, tiles);
    model::MapLayer& collision = f.addLayer(model::LayerKind::Collision, 6, 4);
    for (int x = 0; x < 6; ++x)
        setCell(collision, x, 0, 2, id);

    // What each map pixel should show.
    const auto expected = [&](int mapX, int mapY) -> Rgb {
        const int x = mapX / 8;
        const int y = mapY / 8;
        const bool left = mapX % 8 < 4;
        if (x == 4 && y == 2)
            return paletteColour(left ? 68 : 51); // flipped across
        if (x == 1 && y == 0)
            return paletteColour(left ? 51 : 68);
        if (x == 0 && y == 3) {
            const float alpha = 6 * 0.06666f;
            const Rgb below = paletteColour(17);
            const Rgb above = paletteColour(34);
            const auto mix = [&](int b, int a) {
                return int(std::lround(float(b) + (float(a) - float(b)) * alpha));
            };
            return {mix(below.red, above.red), mix(below.green, above.green),
                    mix(below.blue, above.blue)};
        }
        if (x == 5 && y == 3) // the console's backdrop, colour 0 of the first cell's bank
            return f.display.showBackdrop ? paletteColour(0) : Rgb{0, 0, 255};
        return paletteColour(x == 2 && y == 1 ? 34 : 17);
    };

    MapOverview overview(f.t.workspace, f.display);
    for (const int reduction : {1, 2, 8, 16}) {
        SCOPED_TRACE(reduction);
        // Switched off, the background colour shows instead.
        f.display.showBackdrop = reduction != 8;
        overview.setReduction(reduction);
        ASSERT_EQ(overview.width(), (6 * 8 + reduction - 1) / reduction);
        ASSERT_EQ(overview.height(), (4 * 8 + reduction - 1) / reduction);
        for (int y = 0; y < overview.height(); ++y)
            for (int x = 0; x < overview.width(); ++x) {
                const int mapX = x * reduction + reduction / 2;
                const int mapY = y * reduction + reduction / 2;
                ASSERT_EQ(pixelOf(overview, x, y), expected(mapX, mapY)) << x << "," << y;
            }
    }
}

TEST(MapOverviewTest, ACellEditRedrawsOnlyThatCellAndUndoPutsItBack) {
    ViewFixture f;
    model::Tileset& tiles = addTiles(f);
    model::MapLayer& ground = f.addLayer(model::LayerKind::Primary, 64, 48);
    f.display.clearColour = {1.0f, 0.0f, 0.0f, 1.0f};
    f.display.showBackdrop = false; // the first cell written names the backdrop
    MapOverview overview(f.t.workspace, f.display);
    int told = 0;
    overview.onChange = [&] { ++told; };
    overview.setReduction(2);
    const std::vector<uint8_t> before = overview.rgba();
    // A background the overview is not told about: a full recomposition
    // would repaint every empty cell with it, a cell update only the edited one.
    f.display.clearColour = {0.0f, 1.0f, 0.0f, 1.0f};

    model::UndoHistory& undo = f.t.workspace.undo;
    {
        model::CellEditStep stroke(undo, ground);
        stroke.write(10, 7, {2, uint8_t(tiles.id), 0, 0, 0, 0});
        // Mid-stroke the written cell is drawn when asked.
        overview.redrawPending();
    }
    EXPECT_GT(told, 1);

    const auto changedPixels = [&](const std::vector<uint8_t>& from) {
        std::vector<std::pair<int, int>> changed;
        for (int y = 0; y < overview.height(); ++y)
            for (int x = 0; x < overview.width(); ++x) {
                const std::size_t at =
                    (std::size_t(y) * std::size_t(overview.width()) + std::size_t(x)) * 4;
                if (!std::equal(from.begin() + long(at), from.begin() + long(at) + 4,
                                overview.rgba().begin() + long(at)))
                    changed.emplace_back(x, y);
            }
        return changed;
    };
    std::vector<std::pair<int, int>> cellPixels;
    for (int y = 28; y < 32; ++y)
        for (int x = 40; x < 44; ++x)
            cellPixels.emplace_back(x, y);
    EXPECT_EQ(changedPixels(before), cellPixels);
    EXPECT_EQ(pixelOf(overview, 41, 29), paletteColour(34));

    undo.Undo();
    EXPECT_EQ(changedPixels(before), cellPixels); // recomposed over the new background
    EXPECT_EQ(pixelOf(overview, 41, 29), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixelOf(overview, 0, 0), (Rgb{255, 0, 0}));

    // Anything else recomposes the picture.
    f.t.workspace.changes.projectChanged();
    EXPECT_EQ(pixelOf(overview, 0, 0), (Rgb{0, 255, 0}));
}

// The backdrop is the first cell's: an edit of that cell recomposes
// everything the layers leave clear.
TEST(MapOverviewTest, AnEditThatChangesTheBackdropRecomposesThePicture) {
    ViewFixture f;
    model::Tileset& tiles = addTiles(f);
    model::MapLayer& ground = f.addLayer(model::LayerKind::Primary, 8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            setCell(ground, x, y, 0, tiles.id); // colour 0 only
    setCell(ground, 3, 2, 1, tiles.id);
    MapOverview overview(f.t.workspace, f.display);
    overview.setReduction(2);
    EXPECT_EQ(pixelOf(overview, 15, 15), paletteColour(0));

    model::UndoHistory& undo = f.t.workspace.undo;
    model::CellEditStep(undo, ground).change(0, 0, [](model::TileCell& cell) { cell.palette = 2; });
    EXPECT_EQ(pixelOf(overview, 15, 15), paletteColour(32)) << "colour 0 of bank 2";
    EXPECT_EQ(pixelOf(overview, 13, 9), paletteColour(17)) << "the tile drawn over it";
    undo.Undo();
    EXPECT_EQ(pixelOf(overview, 15, 15), paletteColour(0));
}

TEST(MapOverviewTest, TheMarkedRectangleFollowsAScrollToAPicturePoint) {
    ViewFixture f(320, 240);
    addTiles(f);
    f.addLayer(model::LayerKind::Primary, 128, 96, 0.5f, 0.5f);
    f.addLayer(model::LayerKind::Primary, 128, 96);
    f.display.mapZoom = 2.0f;
    // Drawing settles the frame origin for the current size and zoom before the overview asks
    // where the view is.
    f.view.DrawMapPage();
    MapOverview overview(f.t.workspace, f.display);
    // The larger layer is 1024 x 768 map pixels. A reduction of 3 would still be 342 wide, so 4 is
    // the first that fits into 300.
    overview.setReduction(overview.reductionToFit(300, 300));
    ASSERT_EQ(overview.reduction(), 4);
    ASSERT_EQ(overview.width(), 256);

    // The view shows 160 x 120 map pixels: 40 x 30 picture pixels.
    const OverviewRect start = overview.visibleRect(f.view);
    EXPECT_EQ(start.width, 40);
    EXPECT_EQ(start.height, 30);
    // The point becomes the centre of the view. A 40 x 30 rectangle around (150, 100) lies well
    // inside the 256 x 192 picture, so no edge can hold the scroll back.
    overview.scrollViewTo(f.view, 150, 100);
    const OverviewRect moved = overview.visibleRect(f.view);
    EXPECT_EQ(moved.width, 40);
    EXPECT_NEAR(moved.x + moved.width / 2, 150, 2);
    EXPECT_NEAR(moved.y + moved.height / 2, 100, 2);
}

} // namespace
} // namespace brixa::view
