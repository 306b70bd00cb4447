/*
 * Drives a MapView through ViewFixture with synthetic mouse, wheel, key and menu calls, then
 * checks the state those calls leave behind. Input goes in through `f.view`; results are read from
 * the shared `f.display` settings, the view's own `input` flags, the project, and the recorded
 * services (status texts, repaint count, queued colour choices). Several commands act on whichever
 * page is shown, so many tests repeat their steps after TogglePage to prove that the other page's
 * values stay put. Expected numbers rely on the fixture's starting state: map page shown, map zoom
 * 2, scroll at 0 and no layers.
 */
#include "ViewFixture.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

using model::LayerKind;

// The step depends on the direction at exactly 1: zooming in from 1.0 adds a whole step to reach
// 2.0, while zooming out takes a quarter to reach 0.75. The results stay within 0.25 and 10, so
// 9.5 goes in to 10.0 rather than 10.5, and 0.25 does not go lower. Values off the grid are kept
// off it: 1.5 goes to 2.5 or 0.5.
TEST(Navigation, ZoomStepsByQuartersBelowOneAndByOnesAbove) {
    struct Case {
        float from;
        float in;
        float out;
    };
    for (const Case& c :
         {Case{0.75f, 1.0f, 0.5f}, Case{9.5f, 10.0f, 8.5f}, Case{1.0f, 2.0f, 0.75f},
          Case{0.25f, 0.5f, 0.25f}, Case{1.5f, 2.5f, 0.5f}, Case{10.0f, 10.0f, 9.0f}}) {
        for (const bool tilePage : {false, true}) {
            testing::ViewFixture f;
            f.display.tilePageShown = tilePage;
            // A reference to the shown page's zoom lets the same checks run for both pages; `zoom
            // = c.from` writes straight into the display settings.
            float& zoom = tilePage ? f.display.tileZoom : f.display.mapZoom;
            zoom = c.from;
            f.view.ZoomIn();
            EXPECT_FLOAT_EQ(zoom, c.in) << c.from;
            zoom = c.from;
            f.view.ZoomOut();
            EXPECT_FLOAT_EQ(zoom, c.out) << c.from;
        }
    }
}

TEST(Navigation, WheelNotchesZoomAndSmallDeltasAreDropped) {
    testing::ViewFixture f;
    // Two half notches do not add up to one: each delta under 120 is dropped with no remainder
    // kept, so the zoom is still 2.
    f.view.wheel(60);
    f.view.wheel(60);
    EXPECT_FLOAT_EQ(f.display.mapZoom, 2.0f);
    f.view.wheel(120);
    EXPECT_FLOAT_EQ(f.display.mapZoom, 3.0f);
    // Two notches in one event still make a single step, from 3 to 2 and not to 1; only the sign
    // counts once the delta reaches a notch.
    f.view.wheel(-240);
    EXPECT_FLOAT_EQ(f.display.mapZoom, 2.0f);
    f.view.wheel(-119);
    EXPECT_FLOAT_EQ(f.display.mapZoom, 2.0f);
}

// The scroll is in screen pixels, so it is scaled by new zoom / old zoom to keep the same map
// point at the origin. From 2 to 4, 30 becomes 60 and -7 becomes -14. Fractions are cut toward
// zero, which is why -10.5 ends as -10 and not -11.
TEST(Navigation, MapZoomKeepsTheMapPointAtTheFrameOrigin) {
    testing::ViewFixture f;
    f.display.scrollX = 30;
    f.display.scrollY = -7;
    f.view.SetZoom(4.0f);
    EXPECT_EQ(f.display.scrollX, 60);
    EXPECT_EQ(f.display.scrollY, -14);
    f.view.ZoomOut(); // 4 -> 3: 45, -10.5 truncated
    EXPECT_EQ(f.display.scrollX, 45);
    EXPECT_EQ(f.display.scrollY, -10);

    // The tile page's zoom leaves the map scroll alone.
    f.view.TogglePage();
    f.view.SetZoom(1.0f);
    EXPECT_EQ(f.display.scrollX, 45);
    EXPECT_FLOAT_EQ(f.display.mapZoom, 3.0f);
    EXPECT_FLOAT_EQ(f.display.tileZoom, 1.0f);
}

// One key press moves 10 map pixels times the zoom, so 30 screen pixels at zoom 3. Pad7 moves both
// axes back, Pad3 moves both forward again to 0, and Pad6 adds 30 to x alone.
TEST(Navigation, NumberPadScrollsTenMapPixelsAtTheZoom) {
    testing::ViewFixture f;
    f.display.mapZoom = 3.0f;
    f.view.keyDown(ViewKey::Pad7);
    EXPECT_EQ(f.display.scrollX, -30);
    EXPECT_EQ(f.display.scrollY, -30);
    f.view.keyDown(ViewKey::Pad3);
    f.view.keyDown(ViewKey::Pad6);
    EXPECT_EQ(f.display.scrollX, 30);
    EXPECT_EQ(f.display.scrollY, 0);

    // Fractional zoom: each step truncates on its own.
    f.display.mapZoom = 0.25f;
    f.display.scrollX = 0;
    // Each press is worth 10 x 0.25 = 2.5, cut to 2, so two presses give 4; summing first would
    // give 5.
    f.view.keyDown(ViewKey::Pad6);
    f.view.keyDown(ViewKey::Pad6);
    EXPECT_EQ(f.display.scrollX, 4);

    // The tile page does not scroll.
    f.view.TogglePage();
    f.view.keyDown(ViewKey::Pad2);
    EXPECT_EQ(f.display.scrollY, 0);
}

// The mouse movement is divided by the layer's parallax, since a layer at half speed needs twice
// the scroll to keep up: 10 / 0.5 = 20. The factor 0.1 still divides (10 / 0.1 = 100), but 0.05 is
// too small and the movement is used as it is. Both axes are divided by the same `c.parallax`.
TEST(Navigation, MiddleDragPansSoTheActiveLayerFollowsTheMouse) {
    struct Case {
        float parallax;
        int expectedX;
        int expectedY;
    };
    // Mouse from (100, 100) to (90, 105): the scroll moves by (10, -5) over the layer.
    for (const Case& c :
         {Case{1.0f, 10, -5}, Case{0.5f, 20, -10}, Case{0.05f, 10, -5}, Case{0.1f, 100, -50}}) {
        testing::ViewFixture f;
        f.addLayer(LayerKind::Primary, 100, 100, c.parallax, 1.0f);
        // The first move sets the position that the drag is measured from.
        f.view.mouseMove(testing::moveTo(100, 100));
        f.view.mousePress(testing::press(100, 100, MouseButton::Middle));
        EXPECT_EQ(f.view.cursor(), CursorShape::OpenHand);
        // The last two flags say that the left button is up and the middle one is held.
        f.view.mouseMove(testing::moveTo(90, 105, false, true));
        EXPECT_EQ(f.display.scrollX, c.expectedX) << c.parallax;
        EXPECT_EQ(f.display.scrollY, c.expectedY) << c.parallax;
        f.view.mouseRelease(testing::release(90, 105, MouseButton::Middle));
        EXPECT_EQ(f.view.cursor(), CursorShape::Arrow);
    }
}

TEST(Navigation, PanningWithoutAnActiveLayerDoesNothing) {
    testing::ViewFixture f;
    f.view.mouseMove(testing::moveTo(100, 100));
    // The middle button is held, but without an active layer there is no parallax to pan by, so
    // the scroll stays.
    f.view.mouseMove(testing::moveTo(50, 50, false, true));
    EXPECT_EQ(f.display.scrollX, 0);
}

TEST(Navigation, FrameMaskClampsPanningToThePrimaryLayer) {
    testing::ViewFixture f;
    f.display.mapZoom = 1.0f;
    f.display.showFrameMask = true;
    f.addLayer(LayerKind::Primary, 40, 30); // 320 x 240 pixels
    f.view.mouseMove(testing::moveTo(100, 100));
    // Moving the mouse by +100 asks for a scroll of -100, which is below the lower bound.
    f.view.mouseMove(testing::moveTo(200, 200, false, true));
    EXPECT_EQ(f.display.scrollX, 0); // raised to 0
    EXPECT_EQ(f.display.scrollY, 0);
    // The mouse moves by -500, asking for a scroll of 500. Down the layer the bound is (240 - 160)
    // x 1 = 80, the same as across.
    f.view.mouseMove(testing::moveTo(-300, -300, false, true));
    EXPECT_EQ(f.display.scrollX, 80); // (320 - 240) x 1
    EXPECT_EQ(f.display.scrollY, 80);

    // Narrower than the screen: the upper bound is negative and wins.
    testing::ViewFixture narrow;
    narrow.display.mapZoom = 2.0f;
    narrow.display.showFrameMask = true;
    narrow.addLayer(LayerKind::Primary, 20, 10); // 160 x 80 pixels
    narrow.view.mouseMove(testing::moveTo(100, 100));
    narrow.view.mouseMove(testing::moveTo(90, 90, false, true));
    // The bounds are (160 - 240) x 2 and (80 - 160) x 2, both -160. The value is raised to 0 first
    // and lowered to the upper bound last; the other order would leave 0.
    EXPECT_EQ(narrow.display.scrollX, -160);
    EXPECT_EQ(narrow.display.scrollY, -160);
}

TEST(Navigation, ResetMapPosAndTheUnclampedKeys) {
    testing::ViewFixture f;
    f.display.showFrameMask = true;
    f.addLayer(LayerKind::Primary, 40, 30);
    // The key scrolls by 10 x 2 = 20 to the left of the layer even with the frame mask on, because
    // the clamp belongs to panning and not to the number pad.
    f.view.keyDown(ViewKey::Pad4);
    EXPECT_EQ(f.display.scrollX, -20);
    f.view.ResetMapPos();
    EXPECT_EQ(f.display.scrollX, 0);
    EXPECT_EQ(f.display.scrollY, 0);
}

// Items count from 0, so item n stands for zoom n + 1. A fraction is rounded down, as 7.5 checks
// item 6, unless it is within a tenth of the next whole zoom, as 1.9 checks item 1. Zooms below 1
// share item 0.
TEST(Navigation, ContextMenuChecksTheZoomItemOfThePage) {
    struct Case {
        float zoom;
        int item;
    };
    for (const Case& c : {Case{0.25f, 0}, Case{1.85f, 0}, Case{1.9f, 1}, Case{2.0f, 1},
                          Case{7.5f, 6}, Case{10.0f, 9}}) {
        testing::ViewFixture f;
        f.display.mapZoom = c.zoom;
        EXPECT_EQ(f.view.CheckedZoomItem(), c.item) << c.zoom;
        f.display.tileZoom = c.zoom;
        // 5.0 would check item 4, which no case expects, so reading the wrong page's zoom fails
        // here.
        f.display.mapZoom = 5.0f;
        f.view.TogglePage();
        EXPECT_EQ(f.view.CheckedZoomItem(), c.item) << c.zoom;
    }
}

TEST(Navigation, RightButtonAndTheMenuKeyAskForThePagesPopupAtTheMouse) {
    testing::ViewFixture f;
    EXPECT_FALSE(f.view.takeContextMenuRequest());
    f.view.mousePress(testing::press(40, 50, MouseButton::Right));
    // Taking the request also clears it, so a popup is asked for once; the second take below comes
    // back empty.
    const auto request = f.view.takeContextMenuRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->menu, ContextMenu::MapPage);
    EXPECT_EQ(request->x, 40);
    EXPECT_EQ(request->y, 50);
    EXPECT_FALSE(f.view.takeContextMenuRequest());

    f.view.TogglePage();
    f.view.mouseMove(testing::moveTo(7, 8));
    // A key event carries no position, so the request uses the last mouse position, (7, 8).
    f.view.keyDown(ViewKey::Menu);
    const auto tileMenu = f.view.takeContextMenuRequest();
    ASSERT_TRUE(tileMenu);
    EXPECT_EQ(tileMenu->menu, ContextMenu::TilePage);
    EXPECT_EQ(tileMenu->x, 7);
}

TEST(Navigation, SwitchingPagesClearsSelections) {
    testing::ViewFixture f;
    f.view.input.stampSelecting = true;
    f.view.input.rectSelecting = true;
    f.view.TogglePage();
    EXPECT_TRUE(f.display.tilePageShown);
    EXPECT_FALSE(f.view.input.stampSelecting);
    EXPECT_FALSE(f.view.input.rectSelecting);
    f.view.TogglePage();
    EXPECT_FALSE(f.display.tilePageShown);
}

TEST(Navigation, CtrlAndShiftTogetherStartPatternModeOnlyWithAnActiveLayer) {
    testing::ViewFixture f;
    f.view.mouseMove(testing::moveTo(100, 100));
    f.view.keyDown(ViewKey::Control);
    f.view.keyDown(ViewKey::Shift);
    EXPECT_TRUE(f.view.input.ctrlDown);
    EXPECT_TRUE(f.view.input.shiftDown);
    EXPECT_FALSE(f.view.input.patternMode);
    f.view.keyUp(ViewKey::Shift);
    f.view.keyUp(ViewKey::Control);

    f.display.centreFrameMask = false;
    f.display.mapZoom = 1.0f;
    f.addLayer(LayerKind::Primary, 40, 40);
    // With the frame at the corner, zoom 1 and no scroll, the anchor is the cell under the mouse:
    // 33 / 8 = 4 and 17 / 8 = 2.
    f.view.mouseMove(testing::moveTo(33, 17));
    f.view.keyDown(ViewKey::Control);
    f.view.keyDown(ViewKey::Shift);
    EXPECT_TRUE(f.view.input.patternMode);
    EXPECT_EQ(f.view.input.patternAnchorX, 4);
    EXPECT_EQ(f.view.input.patternAnchorY, 2);
    EXPECT_EQ(f.view.cursor(), CursorShape::PatternArrow);
    // A move that no longer holds both keys ends it.
    f.view.mouseMove(testing::moveTo(34, 17, false, false, testing::kCtrl));
    EXPECT_FALSE(f.view.input.patternMode);
    EXPECT_EQ(f.view.cursor(), CursorShape::Arrow);

    // So does releasing one of them over the view.
    f.view.keyUp(ViewKey::Shift);
    // Ctrl is still held, so pressing Shift again is enough to restart the mode.
    f.view.keyDown(ViewKey::Shift);
    EXPECT_TRUE(f.view.input.patternMode);
    f.view.keyUp(ViewKey::Control);
    EXPECT_FALSE(f.view.input.patternMode);
    EXPECT_FALSE(f.view.input.ctrlDown);
}

TEST(Navigation, RubberStampCursorFollowsCtrlAndShift) {
    testing::ViewFixture f;
    f.addLayer(LayerKind::Primary, 10, 10);
    f.display.toolMode = ToolMode::RubberStamp;
    // The keys act on the stamp only while the mouse is over the view, so a move has to come
    // first.
    f.view.mouseMove(testing::moveTo(10, 10));
    EXPECT_EQ(f.view.cursor(), CursorShape::Stamp);
    f.view.keyDown(ViewKey::Control);
    EXPECT_TRUE(f.view.input.stampSelecting);
    EXPECT_EQ(f.view.cursor(), CursorShape::Crosshair);
    f.view.keyUp(ViewKey::Control);
    EXPECT_FALSE(f.view.input.stampSelecting);
    EXPECT_EQ(f.view.cursor(), CursorShape::Stamp);

    // Outside the view the keys change only their flags.
    f.view.mouseLeave();
    f.view.keyDown(ViewKey::Shift);
    EXPECT_TRUE(f.view.input.shiftDown);
    EXPECT_FALSE(f.view.input.stampSelecting);
}

TEST(Navigation, CursorOfEachTool) {
    struct Case {
        ToolMode tool;
        CursorShape cursor;
    };
    testing::ViewFixture f;
    EXPECT_EQ(f.view.cursor(), CursorShape::Arrow); // no map
    f.addLayer(LayerKind::Primary, 10, 10);
    for (const Case& c : {Case{ToolMode::Paint, CursorShape::Arrow},
                          Case{ToolMode::DetailPaint, CursorShape::Brush},
                          Case{ToolMode::RubberStamp, CursorShape::Stamp},
                          Case{ToolMode::FloodFill, CursorShape::PaintBucket},
                          Case{ToolMode::FlagPaint, CursorShape::Flag},
                          Case{ToolMode::EntityPlacement, CursorShape::Arrow}}) {
        f.display.toolMode = c.tool;
        EXPECT_EQ(f.view.cursor(), c.cursor) << int(c.tool);
    }
    f.view.TogglePage();
    EXPECT_EQ(f.view.cursor(), CursorShape::Arrow);
}

TEST(Navigation, MapMovesShowTheCellUnderTheMouseInTheStatusBar) {
    testing::ViewFixture f;
    // With no layer yet, this move reports cell (0, 0), the first status text checked below.
    f.view.mouseMove(testing::moveTo(50, 50));
    f.display.mapZoom = 1.0f;
    f.display.centreFrameMask = false;
    f.addLayer(LayerKind::Primary, 40, 40, 0.5f, 0.5f);
    f.display.scrollX = 16;
    f.view.DrawMapPage();
    f.view.mouseMove(testing::moveTo(27, 19));
    ASSERT_GE(f.t.services.statusTexts.size(), 2u);
    EXPECT_EQ(f.t.services.statusTexts.front().second, " (0, 0)");
    EXPECT_EQ(int(f.t.services.statusTexts.back().first), 2);
    EXPECT_EQ(f.t.services.statusTexts.back().second, " (4, 2)"); // (27 + 8) / 8, 19 / 8
}

TEST(PictureCommands, PictureTogglesFollowThePage) {
    testing::ViewFixture f;
    model::MapProject& project = f.t.workspace.project;
    // The two grids start in opposite states, so a toggle that reached the wrong page's flag would
    // show up.
    project.showMapGrid = true;
    project.showTileGrid = false;
    f.view.ToggleGrid();
    f.view.ToggleGridAlpha();
    EXPECT_FALSE(project.showMapGrid);
    EXPECT_FALSE(f.display.mapGridAlpha);
    f.view.ToggleFrameMask();
    EXPECT_TRUE(f.display.showFrameMask);

    f.view.TogglePage();
    f.view.ToggleGrid();
    f.view.ToggleGridAlpha();
    f.view.ToggleFrameMask(); // map page only
    EXPECT_TRUE(project.showTileGrid);
    EXPECT_FALSE(f.display.tileGridAlpha);
    EXPECT_FALSE(project.showMapGrid);
    EXPECT_TRUE(f.display.showFrameMask);
    f.view.ToggleCentreFrameMask(); // off at first
    f.view.ToggleLayerBounds();
    EXPECT_TRUE(f.display.centreFrameMask);
    EXPECT_FALSE(f.display.showLayerBounds);
}

TEST(PictureCommands, BackgroundColours) {
    testing::ViewFixture f;
    f.view.SetClearColour(0.25f, 0.25f, 0.25f);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(f.display.clearColour, (ClearColour{0.25f, 0.25f, 0.25f, 0.0f}));

    // The answer must be queued before the command asks for a colour. Channels are scaled from
    // 0-255 to 0-1, so 51 becomes 0.2, and the fourth component stays 0.
    f.t.services.chooseColourNext(platform::Rgb{255, 0, 51});
    f.view.ChooseCustomClearColour();
    EXPECT_EQ(f.display.clearColour, (ClearColour{1.0f, 0.0f, 0.2f, 0.0f}));
    f.t.services.chooseColourNext(std::nullopt); // Cancel
    f.view.ChooseCustomClearColour();
    EXPECT_EQ(f.display.clearColour, (ClearColour{1.0f, 0.0f, 0.2f, 0.0f}));
}

TEST(PictureCommands, SoloAndShowAllSetEveryLayersVisibility) {
    testing::ViewFixture f;
    const int before = f.t.services.repaintRequests;
    f.view.SoloActiveLayer(); // no layers: nothing to redraw
    EXPECT_EQ(f.t.services.repaintRequests, before);

    // These references are used after further layers are added, so the test relies on layers
    // keeping their addresses.
    model::MapLayer& a = f.addLayer(LayerKind::Primary, 2, 2);
    model::MapLayer& b = f.addLayer(LayerKind::Secondary, 2, 2);
    model::MapLayer& c = f.addLayer(LayerKind::Collision, 2, 2);
    f.t.workspace.project.activeLayer = &b;
    // Hiding the active layer first shows that solo turns it on as well as turning the others off.
    b.visible = 0;
    f.view.SoloActiveLayer();
    EXPECT_EQ(std::vector<int>({a.visible, b.visible, c.visible}), std::vector<int>({0, 1, 0}));
    f.view.ShowAllLayers();
    EXPECT_EQ(std::vector<int>({a.visible, b.visible, c.visible}), std::vector<int>({1, 1, 1}));
    EXPECT_GT(f.t.services.repaintRequests, before);

    f.view.SetAutoHideMode(AutoHideMode::Never);
    EXPECT_EQ(f.display.autoHideMode, AutoHideMode::Never);
}

} // namespace
} // namespace brixa::view
