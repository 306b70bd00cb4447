#include "ViewFixture.h"
#include "model/NewMap.h"
#include "model/ProjectEditing.h"
#include "view/EditingTools.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

using testing::kCtrl;
using testing::kShift;
using testing::moveTo;
using testing::opsOf;
using testing::press;
using testing::release;

// A 256 x 512 page (32 x 64 tiles, tile i filled with i mod 200 + 1) at zoom 2
// in a 320 x 240 view: 512 x 1024 screen pixels under the strip, of which
// 320 x 207 show. Scrolls run from 0 to 192 across and 817 down.
struct LargePage : testing::ViewFixture {
    LargePage() : tall(addTileset("tall", 32, 64, [](int i) { return uint8_t(i % 200 + 1); })) {
        display.tilePageShown = true;
        t.workspace.project.activeTilesetId = tall.id;
    }

    WheelEvent wheelAt(int x, int y, int delta, Modifiers keys = {}) const {
        WheelEvent event;
        event.x = x;
        event.y = y;
        event.delta = delta;
        event.modifiers = keys;
        return event;
    }

    model::Tileset& tall;

    // The latest text of the cell pane.
    std::string cellPane() const {
        for (auto text = t.services.statusTexts.rbegin(); text != t.services.statusTexts.rend();
             ++text)
            if (text->first == platform::StatusPane::CellUnderMouse)
                return text->second;
        return "(nothing)";
    }
};

TEST(TilePageScroll, WheelScrollsDownShiftWheelAcrossAndBothStopAtThePage) {
    LargePage f;
    const struct {
        int delta;
        Modifiers keys;
        TilePageScroll expected;
    } steps[] = {
        {-120, {}, {0, 48}},       // one notch: three rows of 16 pixels
        {-60, {}, {0, 72}},        // half a notch scrolls half as far
        {240, {}, {0, 0}},         // back up, stopping at the top
        {-120 * 30, {}, {0, 817}}, // stops where the last row meets the bottom
        {-120, kShift, {48, 817}}, // Shift: across
        {-1200, kShift, {192, 817}},
    };
    for (const auto& step : steps) {
        f.view.wheel(f.wheelAt(100, 100, step.delta, step.keys));
        EXPECT_EQ(f.view.TileScroll(), step.expected) << step.delta;
    }
    // A sideways wheel scrolls across without Shift.
    WheelEvent tilt = f.wheelAt(100, 100, 0);
    tilt.horizontalDelta = 120;
    f.view.wheel(tilt);
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{144, 817}));
    // The map page's wheel still zooms and leaves the tile page's scroll alone.
    f.view.TogglePage();
    f.view.wheel(f.wheelAt(100, 100, 120));
    EXPECT_FLOAT_EQ(f.display.mapZoom, 3.0f);
    f.view.TogglePage();
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{144, 817}));
}

TEST(TilePageScroll, TheLastRowCanBePickedOnceScrolledTo) {
    LargePage f;
    f.view.wheel(f.wheelAt(100, 100, -120 * 30));
    // The last row's cells run from y = 33 + 63 * 16 - 817 = 224 to 240.
    f.view.mouseMove(moveTo(8 + 16 * 5, 230));
    const std::optional<TileCellHit> hit = f.view.TileCellAtMouse();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 63);
    EXPECT_EQ(hit->column, 5);
    EXPECT_EQ(hit->pixelY, 224);
    f.view.mousePress(press(8 + 16 * 5, 230, MouseButton::Left));
    const model::Brush& brush = *f.brushes.find(f.tall.id);
    ASSERT_EQ(brush.cellCount, 1);
    EXPECT_EQ(brush.cellTile[0], 63 * 32 + 5);

    // The image is drawn scrolled; the strip is drawn over it, last.
    const DrawList list = f.view.DrawTilePage();
    const QuadBatchOp image = opsOf<QuadBatchOp>(list).front();
    EXPECT_EQ(image.corners.front().x, 0.0f);
    EXPECT_EQ(image.corners.front().y, 33.0f - 817.0f);
    EXPECT_EQ(image.corners[2].y, 33.0f - 817.0f + 1024.0f);
    std::size_t lastLines = 0, firstLabel = 0;
    for (std::size_t i = 0; i < list.ops.size(); ++i) {
        if (std::holds_alternative<LinesOp>(list.ops[i]))
            lastLines = i;
        if (std::holds_alternative<TextOp>(list.ops[i]) && firstLabel == 0)
            firstLabel = i;
    }
    EXPECT_GT(lastLines, 0u); // the brush outline and the cursor box
    EXPECT_GT(firstLabel, lastLines);
}

TEST(TilePageScroll, EachTilesetKeepsItsOwnScroll) {
    LargePage f;
    model::Tileset& wide = f.addTileset("wide", 64, 8, [](int i) { return uint8_t(i % 200 + 1); });
    f.view.wheel(f.wheelAt(100, 100, -240));
    f.t.workspace.project.activeTilesetId = wide.id;
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{0, 0}));
    f.view.wheel(f.wheelAt(100, 100, -120, kShift));
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{48, 0}));
    f.t.workspace.project.activeTilesetId = f.tall.id;
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{0, 96}));
}

TEST(TilePageScroll, NumberPadScrollsATileAtATimeWithinThePage) {
    LargePage f;
    f.view.keyDown(ViewKey::Pad3);
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{16, 16}));
    f.view.keyDown(ViewKey::Pad8);
    f.view.keyDown(ViewKey::Pad8);
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{16, 0}));
    f.view.keyDown(ViewKey::Pad4);
    f.view.keyDown(ViewKey::Pad4);
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{0, 0}));
    // The map page's scroll is not touched.
    EXPECT_EQ(f.display.scrollX, 0);
    EXPECT_EQ(f.display.scrollY, 0);
}

TEST(TilePageScroll, MiddleDragMovesALargePageAndPicksARectangleWithShift) {
    LargePage f;
    f.view.mouseMove(moveTo(200, 200));
    f.view.mousePress(press(200, 200, MouseButton::Middle));
    f.view.mouseMove(moveTo(150, 120, false, true));
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{50, 80}));
    EXPECT_EQ(f.view.cursor(), CursorShape::OpenHand);
    f.view.mouseMove(moveTo(400, 400, false, true)); // dragged past the start: clamped at 0
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{0, 0}));
    f.view.mouseRelease(release(400, 400, MouseButton::Middle));
    EXPECT_FALSE(f.view.input.panning);
    EXPECT_EQ(f.brushes.find(f.tall.id)->cellCount, 0);

    // With Shift the middle button picks a rectangle, as on a page that fits.
    f.view.mouseMove(moveTo(8, 41, false, false, kShift));
    f.view.mousePress(press(8, 41, MouseButton::Middle, kShift));
    f.view.mouseMove(moveTo(24, 57, false, true, kShift));
    f.view.mouseRelease(release(24, 57, MouseButton::Middle, kShift));
    EXPECT_EQ(f.brushes.find(f.tall.id)->cellCount, 4);
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{0, 0}));
}

TEST(TilePageScroll, CtrlWheelZoomsAroundThePointer) {
    LargePage f;
    f.view.wheel(f.wheelAt(100, 100, -120 * 4)); // scrolled to y = 192
    // Image point under (100, 133): x 50, y (100 + 192) / 2 = 146.
    f.view.wheel(f.wheelAt(100, 133, 120, kCtrl));
    EXPECT_FLOAT_EQ(f.display.tileZoom, 3.0f);
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{50, 338})); // 150 - 100, 438 - 100
    f.view.mouseMove(moveTo(100, 133));
    const std::optional<TileCellHit> hit = f.view.TileCellAtMouse();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->column, 50 / 8);
    EXPECT_EQ(hit->row, 146 / 8);
    // Small deltas do not zoom; zooming out to a page that fits leaves nothing to scroll.
    f.view.wheel(f.wheelAt(100, 133, 60, kCtrl));
    EXPECT_FLOAT_EQ(f.display.tileZoom, 3.0f);
    f.display.tileZoom = 0.5f;
    EXPECT_EQ(f.view.TileScroll(), (TilePageScroll{0, 49}));
}

TEST(StatusBar, NamesTheTileUnderThePointerOnBothPages) {
    LargePage f;
    // Tile 37 of the page has value 38: bank 2.
    f.view.mouseMove(moveTo(8 + 16 * 5, 33 + 8 + 16 * 1));
    EXPECT_EQ(f.t.services.statusTexts.back().second, " tall: tile 37 (0x25), bank 2");
    f.view.mouseMove(moveTo(8 + 16 * 5, 20)); // over the strip: no tile
    EXPECT_EQ(f.t.services.statusTexts.back().second, "");

    model::MapLayer& ground = f.addLayer(model::LayerKind::Primary, 4, 4);
    ground.setName("ground");
    testing::ViewFixture::fill(ground, f.tall);
    model::CellAt(ground, 1, 2).tile = 300;
    f.display.mapZoom = 1.0f;
    f.display.centreFrameMask = false;
    f.view.TogglePage();
    f.view.DrawMapPage();
    f.view.mouseMove(moveTo(8 + 4, 16 + 4));
    EXPECT_EQ(f.t.services.statusTexts.back().second, " (1, 2)  ground: tall tile 300 (0x12C)");
    f.view.mouseMove(moveTo(8 * 9, 8 * 9)); // past the layer: the position alone
    EXPECT_EQ(f.t.services.statusTexts.back().second, " (9, 9)");
}

// The status bar names what is under the pointer now: after the page flips
// under a still pointer, and after the brush has painted the cell under it.
TEST(StatusBar, NamesTheCellAsItIsAfterAFlipOrAPaint) {
    LargePage f;
    model::MapLayer& ground = f.addLayer(model::LayerKind::Primary, 4, 4);
    ground.setName("ground");
    testing::ViewFixture::fill(ground, f.tall);
    f.display.mapZoom = 1.0f;
    f.display.centreFrameMask = false;
    EditingTools tools{f.view};
    f.view.tools = &tools;
    const auto status = [&f] { return f.cellPane(); };

    // Pick tile 37 on the tile page.
    const int tileX = 8 + 16 * 5, tileY = 33 + 8 + 16 * 1;
    f.view.mouseMove(moveTo(tileX, tileY));
    f.view.mousePress(press(tileX, tileY, MouseButton::Left));
    f.view.mouseRelease(release(tileX, tileY, MouseButton::Left));

    f.view.TogglePage();
    f.view.DrawMapPage();
    f.view.mouseMove(moveTo(8 + 4, 16 + 4));
    EXPECT_EQ(status(), " (1, 2)  ground: tall tile 3 (0x3)");
    f.view.TogglePage(); // over the tab strip: no tile
    EXPECT_EQ(status(), "");
    f.view.TogglePage();
    EXPECT_EQ(status(), " (1, 2)  ground: tall tile 3 (0x3)");

    f.view.mousePress(press(8 + 4, 16 + 4, MouseButton::Left));
    EXPECT_EQ(status(), " (1, 2)  ground: tall tile 37 (0x25)");
    f.view.mouseMove(moveTo(16 + 4, 16 + 4, true));
    EXPECT_EQ(status(), " (2, 2)  ground: tall tile 37 (0x25)");
    f.view.mouseRelease(release(16 + 4, 16 + 4, MouseButton::Left));
    ASSERT_EQ(model::CellAt(ground, 2, 2).tile, 37);
}

// The map changes under a still pointer: an undo names the cell's old tile,
// another map its own layer, and with the pointer away from the view the pane
// says nothing of a map that is gone.
TEST(StatusBar, NamesTheCellAsItIsAfterAnUndoOrAnotherMap) {
    LargePage f;
    model::MapLayer& ground = f.addLayer(model::LayerKind::Primary, 4, 4);
    ground.setName("ground");
    testing::ViewFixture::fill(ground, f.tall);
    f.display.mapZoom = 1.0f;
    EditingTools tools{f.view};
    f.view.tools = &tools;
    const int tileX = 8 + 16 * 5, tileY = 33 + 8 + 16 * 1; // tile 37
    f.view.mouseMove(moveTo(tileX, tileY));
    f.view.mousePress(press(tileX, tileY, MouseButton::Left));
    f.view.mouseRelease(release(tileX, tileY, MouseButton::Left));
    f.view.TogglePage();
    f.view.DrawMapPage();
    f.view.mouseMove(moveTo(8 + 4, 16 + 4));
    f.view.mousePress(press(8 + 4, 16 + 4, MouseButton::Left));
    f.view.mouseRelease(release(8 + 4, 16 + 4, MouseButton::Left));
    ASSERT_EQ(f.cellPane(), " (1, 2)  ground: tall tile 37 (0x25)");

    model::UndoLastEdit(f.t.workspace);
    EXPECT_EQ(f.cellPane(), " (1, 2)  ground: tall tile 3 (0x3)");

    model::NewMapLayers level;
    level.primaryName = "level";
    level.width = 30;
    level.height = 20;
    model::CreateNewMapLayers(f.t.workspace, level);
    EXPECT_TRUE(f.cellPane().starts_with(" (1, 2)  level")) << f.cellPane();

    f.view.mouseLeave();
    model::CreateNewMapLayers(f.t.workspace, level);
    EXPECT_EQ(f.cellPane(), "");
}

} // namespace
} // namespace brixa::view
