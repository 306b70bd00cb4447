/*
 * Drives view commands through a test editor, by id with execute or by chord with pressKey, and
 * checks the outcome in the display or project fields they change and, for items that can be
 * ticked, in the checked flag the menu reports. The steps of a test share one editor, so each
 * starts from the state the step before left behind. Commands such as Grid act on the page shown,
 * so the page is set or switched before they run.
 */
#include "app/ViewCommands.h"

#include "fakes/TestEditor.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using C = CommandId;

bool checked(Editor& e, CommandId id) {
    return e.state(id, CommandSurface::ContextMenu).checked;
}

TEST(ViewCommands, ZoomItemsCheckTheLevelOfThePageShown) {
    testing::TestEditor t;
    Editor& e = t.editor;
    const std::array<CommandId, 10> zooms{C::Zoom1x, C::Zoom2x, C::Zoom3x, C::Zoom4x, C::Zoom5x,
                                          C::Zoom6x, C::Zoom7x, C::Zoom8x, C::Zoom9x, C::Zoom10x};
    struct Case {
        float mapZoom;
        float tileZoom;
        bool tilePage;
        std::size_t item;
    };
    // The two zooms differ in every case, so reading the hidden page's zoom would check the wrong
    // item: with 2.0 and 10.0 on the tile page, index 9 is expected and not 1. A zoom below 1
    // checks the 1x item, as 0.25 and 0.5 both expect index 0.
    for (const Case& c : {Case{0.25f, 5.0f, false, 0}, Case{2.0f, 5.0f, false, 1},
                          Case{2.0f, 10.0f, true, 9}, Case{3.0f, 0.5f, true, 0}}) {
        e.display.mapZoom = c.mapZoom;
        e.display.tileZoom = c.tileZoom;
        e.display.tilePageShown = c.tilePage;
        // Going through all ten items also proves that no second item is checked.
        for (std::size_t i = 0; i < zooms.size(); ++i)
            EXPECT_EQ(checked(e, zooms[i]), i == c.item) << c.mapZoom << " item " << i;
    }

    // The last case left the tile page shown, and the zoom commands below must change mapZoom.
    e.display.tilePageShown = false;
    EXPECT_TRUE(e.execute(C::Zoom4x, CommandSurface::ContextMenu));
    EXPECT_FLOAT_EQ(e.display.mapZoom, 4.0f);
    EXPECT_TRUE(e.execute(C::ZoomIn, CommandSurface::ContextMenu));
    EXPECT_FLOAT_EQ(e.display.mapZoom, 5.0f);
}

TEST(ViewCommands, SwitchesRunFromTheirKeysAndShowTheirState) {
    testing::TestEditor t;
    Editor& e = t.editor;
    e.workspace.project.showMapGrid = true;
    EXPECT_TRUE(checked(e, C::Grid));
    EXPECT_TRUE(e.pressKey(platform::KeyChord::plain(platform::Key::G), true));
    EXPECT_FALSE(e.workspace.project.showMapGrid);
    EXPECT_FALSE(checked(e, C::Grid));
    // The same item on the tile page is the tile grid.
    EXPECT_TRUE(e.execute(C::ToggleMapTileView, CommandSurface::MainMenu));
    EXPECT_TRUE(e.display.tilePageShown);
    // Grid now reports showTileGrid, which is still off here.
    EXPECT_FALSE(checked(e, C::Grid));
    e.execute(C::Grid, CommandSurface::ContextMenu);
    EXPECT_TRUE(e.workspace.project.showTileGrid);
    EXPECT_TRUE(checked(e, C::Grid));

    // Pointers to members let one loop test three switches, and reading the old value first keeps
    // the test independent of each default.
    for (const auto& [id, flag] : {std::pair{C::FrameMask, &view::DisplayState::showFrameMask},
                                   {C::CentreFrameMask, &view::DisplayState::centreFrameMask},
                                   {C::ShowLayerBounds, &view::DisplayState::showLayerBounds}}) {
        e.display.tilePageShown = false;
        const bool before = e.display.*flag;
        EXPECT_EQ(checked(e, id), before);
        EXPECT_TRUE(e.execute(id, CommandSurface::ContextMenu));
        EXPECT_EQ(e.display.*flag, !before);
        EXPECT_EQ(checked(e, id), !before);
    }

    e.display.scrollX = 50;
    EXPECT_TRUE(e.pressKey(platform::KeyChord::plain(platform::Key::Home), true));
    EXPECT_EQ(e.display.scrollX, 0);
    EXPECT_FALSE(e.pressKey(platform::KeyChord::plain(platform::Key::Home),
                            false)); // a text field has the keys
}

TEST(ViewCommands, SpaceTabAndShiftTabSwitchPagesInTheMapViewOnly) {
    testing::TestEditor t;
    Editor& e = t.editor;
    using platform::Key;
    using platform::KeyChord;
    bool tilePage = false;
    for (const KeyChord chord :
         {KeyChord::plain(Key::Space), KeyChord::plain(Key::Tab), KeyChord::withShift(Key::Tab)}) {
        EXPECT_FALSE(e.pressKey(chord, false)) << "a text field keeps " << int(chord.key);
        EXPECT_EQ(e.display.tilePageShown, tilePage);
        // A page switch has to end a stamp selection under way, so the flag is set again before
        // each press.
        e.mapView.input.stampSelecting = true;
        EXPECT_TRUE(e.pressKey(chord, true));
        // Each chord simply flips the page, so the three presses go to the tile page, back to the
        // map and to the tile page again.
        tilePage = !tilePage;
        EXPECT_EQ(e.display.tilePageShown, tilePage) << int(chord.key);
        EXPECT_FALSE(e.mapView.input.stampSelecting);
    }
}

TEST(ViewCommands, AutoHideItemsCheckTheCurrentMode) {
    testing::TestEditor t;
    Editor& e = t.editor;
    model::CreateLayer(e.workspace, "ground", 4, 4, 1.0f, 1.0f, model::LayerKind::Primary, false);
    // No command has chosen a mode yet, so this is the mode the editor starts in.
    EXPECT_TRUE(checked(e, C::AutoHideDuringSelection));
    EXPECT_TRUE(e.execute(C::AutoHideAlways, CommandSurface::MainMenu));
    EXPECT_EQ(e.display.autoHideMode, view::AutoHideMode::Always);
    EXPECT_TRUE(checked(e, C::AutoHideAlways));
    EXPECT_FALSE(checked(e, C::AutoHideDuringSelection));
}

} // namespace
} // namespace brixa::app
