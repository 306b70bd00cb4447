// The wheel zooms the map page around the pointer; an opened map shows its
// top-left corner; the status bar shows the zoom.

#include "ViewFixture.h"
#include "view/MapFraming.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

using model::LayerKind;

// The cell of the active layer under a view point.
model::CellCoord cellUnder(const MapView& view, int x, int y) {
    model::CellCoord cell;
    EXPECT_TRUE(view.CellUnder(x, y, cell));
    return cell;
}

TEST(PointerZoom, TheWheelKeepsTheCellUnderThePointer) {
    struct Case {
        const char* name;
        bool centred;
        float parallax;
        int scrollX, scrollY;
        int delta;
    };
    const Case cases[] = {
        {"zoom in, frame at the corner", false, 1.0f, 40, 24, 120},
        {"zoom out, frame at the corner", false, 1.0f, 300, 180, -120},
        {"zoom in, frame centred", true, 1.0f, 16, 8, 120},
        {"zoom out, frame centred", true, 1.0f, 160, 96, -120},
        {"zoom in over a half-speed layer", false, 0.5f, 80, 48, 120},
    };
    for (const Case& c : cases) {
        testing::ViewFixture f(320, 240);
        f.display.centreFrameMask = c.centred;
        f.display.mapZoom = 2.0f;
        f.addLayer(LayerKind::Primary, 256, 256, c.parallax, c.parallax);
        f.display.scrollX = c.scrollX;
        f.display.scrollY = c.scrollY;
        f.view.DrawMapPage(); // the frame origin of this zoom
        for (const auto& [x, y] : {std::pair{200, 150}, {37, 211}}) {
            const int keepX = f.display.scrollX, keepY = f.display.scrollY;
            const float keepZoom = f.display.mapZoom;
            const model::CellCoord before = cellUnder(f.view, x, y);
            f.view.wheel(WheelEvent{x, y, c.delta, 0, {}});
            EXPECT_NE(f.display.mapZoom, keepZoom) << c.name;
            f.view.DrawMapPage();
            const model::CellCoord after = cellUnder(f.view, x, y);
            EXPECT_EQ(after.x, before.x) << c.name << " at " << x;
            EXPECT_EQ(after.y, before.y) << c.name << " at " << y;
            // Back to where it was for the other point.
            f.display.mapZoom = keepZoom;
            f.display.scrollX = keepX;
            f.display.scrollY = keepY;
            f.view.DrawMapPage();
        }
    }
}

TEST(PointerZoom, KeysKeepZoomingAroundTheFrameCorner) {
    testing::ViewFixture f(320, 240);
    f.addLayer(LayerKind::Primary, 64, 64);
    f.display.mapZoom = 2.0f;
    f.display.scrollX = 30;
    f.display.scrollY = 10;
    // Insert zooms around the frame's corner as before.
    f.view.ZoomIn();
    EXPECT_EQ(f.display.scrollX, 45);
    EXPECT_EQ(f.display.scrollY, 15);
    // A delta below a notch does nothing, wherever the pointer is.
    f.view.wheel(WheelEvent{10, 10, 60, 0, {}});
    EXPECT_FLOAT_EQ(f.display.mapZoom, 3.0f);
    EXPECT_EQ(f.display.scrollX, 45);
}

TEST(PointerZoom, AMapShowsItsCornerAtTheViewsCornerWhereverTheViewWas) {
    testing::ViewFixture f(320, 240);
    f.addLayer(LayerKind::Primary, 512, 64);
    f.display.mapZoom = 2.0f;
    // Far to the right after working on another map.
    f.display.scrollX = 3000;
    f.display.scrollY = 40;
    f.view.ShowMapTopLeft();
    EXPECT_EQ(f.display.scrollX, 0);
    EXPECT_EQ(f.display.scrollY, 0);

    // A corner panned into the middle of the view comes back too.
    f.display.scrollX = -20;
    f.display.scrollY = -16;
    f.view.ShowMapTopLeft();
    EXPECT_EQ(f.display.scrollX, 0);
    EXPECT_EQ(f.display.scrollY, 0);
}

TEST(PointerZoom, TheStatusBarShowsTheShownPagesZoom) {
    testing::ViewFixture f;
    f.display.mapZoom = 2.0f;
    f.display.tileZoom = 1.0f;
    f.view.ZoomOut();
    f.view.ZoomOut();
    f.view.TogglePage();
    std::vector<std::string> shown;
    for (const auto& [pane, text] : f.t.services.statusTexts)
        if (pane == platform::StatusPane::Zoom)
            shown.push_back(text);
    EXPECT_EQ(shown, (std::vector<std::string>{" Zoom: 100%", " Zoom: 75%", " Zoom: 100%"}));
    EXPECT_EQ(ZoomStatusText(0.25f), " Zoom: 25%");
    EXPECT_EQ(ZoomStatusText(10.0f), " Zoom: 1000%");
}

} // namespace
} // namespace brixa::view
