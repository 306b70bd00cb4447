// The view's settings: first start, the round trip through the store, values
// that do not read, and the drawing colours.

#include "view/DisplayState.h"

#include "base/SettingsTable.h"
#include "fakes/TestWorkspace.h"

#include <gtest/gtest.h>

namespace brixa::view {
namespace {

// Every test gets a fresh workspace and display. Both helpers work on the same section that the
// load and save functions use, so a test can plant a raw text or look at one.
class DisplayStateTest : public ::testing::Test {
protected:
    testing::TestWorkspace t;
    DisplayState display;
    model::MapProject& project() { return t.workspace.project; }
    void store(const char* key, const std::string& value) {
        t.settings.writeString("Settings", key, value);
    }
    std::string stored(const char* key) { return t.settings.readString("Settings", key, "?"); }
};

TEST_F(DisplayStateTest, FirstStartShowsTheDefaults) {
    base::InstallDefaultSettings(t.settings);
    // These three start away from their defaults, so the checks below pass only if loading really
    // replaces them.
    display.clearColour = {0.5f, 0.5f, 0.5f, 0};
    display.mapZoom = 5;
    t.workspace.undo.SetUndoLimit(7);
    LoadViewSettings(t.workspace, display);

    EXPECT_EQ(display.clearColour, (ClearColour{0, 0, 0, 0}));
    EXPECT_TRUE(project().showMapGrid);
    EXPECT_FALSE(project().showTileGrid);
    EXPECT_FALSE(display.showFrameMask);
    EXPECT_FALSE(display.centreFrameMask) << "the map's corner at the view's corner";
    EXPECT_TRUE(display.showLayerBounds);
    EXPECT_TRUE(display.mapGridAlpha);
    EXPECT_TRUE(display.tileGridAlpha);
    EXPECT_EQ(display.mapZoom, 2.0f);
    EXPECT_EQ(display.tileZoom, 2.0f);
    EXPECT_EQ(display.screenWidth, 240);
    EXPECT_EQ(display.screenHeight, 160);
    // No level limit on a first start, only the memory budget.
    EXPECT_EQ(t.workspace.undo.undoLimit(), -1);
    // 256 shifted left by 20 is 268,435,456 bytes, or 256 MiB.
    EXPECT_EQ(t.workspace.undo.memoryBudget(), std::size_t(256) << 20);
    // All the settings together ask for a single repaint, not one for each value.
    EXPECT_EQ(t.services.repaintRequests, 1);
}

TEST_F(DisplayStateTest, SavedSettingsComeBackAfterARestart) {
    // Quarters and halves are exact in a float, so they survive the trip through six-decimal text
    // and can be compared with plain equality afterwards.
    display.clearColour = {0.25f, 0.25f, 0.25f, 0};
    project().showMapGrid = false;
    project().showTileGrid = true;
    display.mapGridAlpha = false;
    display.tileGridAlpha = false;
    display.showFrameMask = true;
    display.centreFrameMask = true;
    display.showLayerBounds = false;
    display.screenWidth = 256;
    display.screenHeight = 192;
    display.mapZoom = 3;
    display.tileZoom = 1.5f;
    SaveViewSettings(t.workspace, display);

    EXPECT_EQ(stored("ClearColor"), "0.250000 0.250000 0.250000 0.000000");
    EXPECT_EQ(stored("MapPageScale"), "3.000000");
    EXPECT_EQ(stored("TilePageScale"), "1.500000");
    // The fallback of -1 is neither on nor off, so a switch that was never written fails here and
    // cannot pass as 0.
    EXPECT_EQ(t.settings.readInt("Settings", "MapGrid", -1), 0);
    EXPECT_EQ(t.settings.readInt("Settings", "TileGrid", -1), 1);
    EXPECT_EQ(t.settings.readInt("Settings", "GBA_Mask", -1), 1);
    EXPECT_EQ(t.settings.readInt("Settings", "ScreenWidth", -1), 256);
    EXPECT_EQ(t.settings.readInt("Settings", "UndoLevels", -1), -1) << "not the view's to write";

    testing::TestWorkspace restarted;
    // Only the settings are handed over. The workspace and display are new, so whatever matches
    // below must have come through the store.
    restarted.settings = t.settings;
    DisplayState again;
    LoadViewSettings(restarted.workspace, again);
    EXPECT_EQ(again.clearColour, display.clearColour);
    EXPECT_FALSE(restarted.workspace.project.showMapGrid);
    EXPECT_TRUE(restarted.workspace.project.showTileGrid);
    EXPECT_FALSE(again.mapGridAlpha);
    EXPECT_FALSE(again.tileGridAlpha);
    EXPECT_TRUE(again.showFrameMask);
    EXPECT_TRUE(again.centreFrameMask);
    EXPECT_FALSE(again.showLayerBounds);
    EXPECT_EQ(again.screenWidth, 256);
    EXPECT_EQ(again.screenHeight, 192);
    EXPECT_EQ(again.mapZoom, 3.0f);
    EXPECT_EQ(again.tileZoom, 1.5f);
}

TEST_F(DisplayStateTest, MissingSwitchesKeepTheViewsValueAndAnyNonZeroIsOn) {
    // The default settings are not installed here, so these two switches have no stored value.
    // Both are set to false, the opposite of their first-start state, to show that loading neither
    // resets them nor falls back to on.
    display.showLayerBounds = false;
    project().showMapGrid = false;
    t.settings.writeInt("Settings", "GBA_Mask", 7);
    LoadViewSettings(t.workspace, display);
    EXPECT_FALSE(display.showLayerBounds);
    EXPECT_FALSE(project().showMapGrid);
    EXPECT_TRUE(display.showFrameMask);
}

TEST_F(DisplayStateTest, TextsThatDoNotReadLeaveTheirValuesAlone) {
    const ClearColour grey{0.25f, 0.25f, 0.25f, 0};
    struct Case {
        const char* clearColor;
        const char* scale;
        bool read;
    };
    // A colour needs four finite numbers and is taken whole or not at all: three good numbers
    // still leave the old colour. A scale must also be finite and above zero, so "-2" and "0" are
    // turned down although they are numbers, while "4.0x" reads as 4.
    const Case cases[] = {
        {"0.5 0.5 0.5 1", "4", true},
        {"  0.5\t0.5 0.5 1 trailing", "4.0x", true}, // blanks and text after the numbers
        {"+0.5 0.5 0.5 1", "+4", true},
        {"grey", "big", false},
        {"0.5 0.5 0.5", "", false}, // too few
        {"0.5,0.5,0.5,1", "-2", false},
        {"nan 0 0 0", "0", false},
        {"inf 0 0 0", "inf", false},
    };
    for (const Case& c : cases) {
        // The display is shared by all rows, so it goes back to known values each time. Otherwise
        // a row that should change nothing would see what an earlier row loaded.
        display.clearColour = grey;
        display.mapZoom = 1.5f;
        display.tileZoom = 1.5f;
        store("ClearColor", c.clearColor);
        store("MapPageScale", c.scale);
        store("TilePageScale", c.scale);
        LoadViewSettings(t.workspace, display);
        // One flag serves both texts, so each row must pair a readable colour with a readable
        // scale, or an unreadable one with an unreadable one.
        const ClearColour expectedColour = c.read ? ClearColour{0.5f, 0.5f, 0.5f, 1} : grey;
        const float expectedZoom = c.read ? 4.0f : 1.5f;
        EXPECT_EQ(display.clearColour, expectedColour) << c.clearColor;
        EXPECT_EQ(display.mapZoom, expectedZoom) << c.scale;
        EXPECT_EQ(display.tileZoom, expectedZoom) << c.scale;
    }
}

TEST_F(DisplayStateTest, ColoursBecomeBytesWithFullAlpha) {
    base::InstallDefaultSettings(t.settings);
    t.settings.writeInt("Settings", "MapGridColor", 0x0A141E); // blue 10, green 20, red 30
    t.settings.writeInt("Settings", "LayerAlphaValue", 3);
    t.settings.writeInt("Settings", "BrushAlphaValue", 99);
    LoadColorSettings(t.settings, display);
    const DrawColours& c = display.colours;
    // Red sits in the lowest byte: 0x0A141E gives 0x1E = 30 for red, 0x14 = 20 for green and 0x0A
    // = 10 for blue. The stored number has no alpha, so 255 is filled in.
    EXPECT_EQ(c.mapGrid, (Rgba{30, 20, 10, 255}));
    // From here to the tileset colours, and for the collision layer's alpha, the values expected
    // are the installed defaults.
    EXPECT_EQ(c.collisionTile, (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(c.collisionInactive, (Rgba{0, 178, 200, 255}));
    EXPECT_EQ(c.tilesetFocus, (Rgba{80, 200, 255, 255}));
    EXPECT_EQ(c.tilesetInactive, (Rgba{0, 60, 200, 255}));
    EXPECT_EQ(c.layerAlphaValue, 3);
    EXPECT_EQ(c.collisionLayerAlphaValue, 8);
    // The stored 99 is cut down to 15, while the 3 above is within range and passes through
    // unchanged.
    EXPECT_EQ(c.brushAlphaValue, 15) << "kept within the sliders' range";
    EXPECT_TRUE(display.showBackdrop) << "the console's backdrop shows unless switched off";
    t.settings.writeInt("Settings", "ShowConsoleBackdrop", 0);
    LoadColorSettings(t.settings, display);
    EXPECT_FALSE(display.showBackdrop);
}

// Unlike the view's switches, a colour with no stored value does not keep what the display held.
// The old 1, 2, 3, 4 is replaced by zeros, and alpha still becomes 255.
TEST_F(DisplayStateTest, MissingColoursAreBlack) {
    display.colours.mapGrid = {1, 2, 3, 4};
    LoadColorSettings(t.settings, display);
    EXPECT_EQ(display.colours.mapGrid, (Rgba{0, 0, 0, 255}));
}

// The map pixel under the frame's corner: the scroll is in screen pixels at
// the zoom, and a pixel partly scrolled past is still the one shown there.
TEST(TargetScreenPositionTest, ScrollOverZoomRoundedDown) {
    struct Case {
        float zoom;
        int32_t scrollX;
        int32_t scrollY;
        MapPixel expected;
    };
    // The division rounds towards minus infinity. 37 / 2 = 18.5 gives 18, and -3 / 4 = -0.75 gives
    // -1, where a plain cast to int would give 0. Zooms below one enlarge the result: 10 / 0.5 =
    // 20.
    const Case cases[] = {
        {1.0f, 0, 0, {0, 0}},     {1.0f, 37, 200, {37, 200}}, {2.0f, 100, 37, {50, 18}},
        {4.0f, -3, -8, {-1, -2}}, {0.5f, 10, 1, {20, 2}},
    };
    for (const Case& c : cases) {
        DisplayState display;
        display.mapZoom = c.zoom;
        display.scrollX = c.scrollX;
        display.scrollY = c.scrollY;
        const MapPixel at = TargetScreenPosition(display);
        EXPECT_EQ(at.x, c.expected.x) << c.zoom << " " << c.scrollX;
        EXPECT_EQ(at.y, c.expected.y) << c.zoom << " " << c.scrollY;
    }
}

} // namespace
} // namespace brixa::view
