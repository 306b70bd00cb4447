/*
 * Registers closures that forward each command to the map view, and for items with a visible state
 * adds a query that reads it afresh from the display state or the project. Nothing is cached here,
 * so a query reflects changes made outside these commands too. The closures keep references to the
 * view and to objects reached through it, which must therefore stay alive and in place as long as
 * the registry can call them.
 */
#include "app/ViewCommands.h"

#include <array>

namespace brixa::app {

void InstallViewCommands(CommandRegistry& commands, view::MapView& view) {
    using C = CommandId;
    view::DisplayState& display = view.display;
    // Bound once, at installation: later queries read this same project object, so new contents
    // assigned into it are seen.
    model::MapProject& project = view.workspace.project;

    commands.setHandler(C::BackgroundBlack, {[&view] { view.SetClearColour(0.0f, 0.0f, 0.0f); }});
    commands.setHandler(C::BackgroundGrey, {[&view] { view.SetClearColour(0.25f, 0.25f, 0.25f); }});
    commands.setHandler(C::BackgroundCustom, {[&view] { view.ChooseCustomClearColour(); }});

    // The grid items of both menus stand for the grid of the page shown.
    commands.setHandler(C::Grid, {[&view] { view.ToggleGrid(); },
                                  [&display, &project] {
                                      // Visibility of the grids is kept in the project, one flag
                                      // for each page.
                                      return display.tilePageShown ? project.showTileGrid
                                                                   : project.showMapGrid;
                                  }});
    commands.setHandler(C::GridAlpha, {[&view] { view.ToggleGridAlpha(); },
                                       [&display] {
                                           // The page test is the same as for the grid itself, but
                                           // both alpha flags live in the display state, not in
                                           // the project.
                                           return display.tilePageShown ? display.tileGridAlpha
                                                                        : display.mapGridAlpha;
                                       }});
    commands.setHandler(C::FrameMask, {[&view] { view.ToggleFrameMask(); },
                                       [&display] { return display.showFrameMask; }});
    commands.setHandler(C::CentreFrameMask, {[&view] { view.ToggleCentreFrameMask(); },
                                             [&display] { return display.centreFrameMask; }});
    commands.setHandler(C::ShowLayerBounds, {[&view] { view.ToggleLayerBounds(); },
                                             [&display] { return display.showLayerBounds; }});

    // The three auto-hide modes are registered with an action alone, so they supply no state
    // query.
    commands.setHandler(C::AutoHideNever,
                        {[&view] { view.SetAutoHideMode(view::AutoHideMode::Never); }});
    commands.setHandler(C::AutoHideAlways,
                        {[&view] { view.SetAutoHideMode(view::AutoHideMode::Always); }});
    commands.setHandler(C::AutoHideDuringSelection,
                        {[&view] { view.SetAutoHideMode(view::AutoHideMode::DuringSelection); }});
    commands.setHandler(C::SoloActiveLayer, {[&view] { view.SoloActiveLayer(); }});
    commands.setHandler(C::ShowAllLayers, {[&view] { view.ShowAllLayers(); }});

    // The order matters: index 0 must hold the 1x command and index 9 the 10x command, because the
    // loop derives both the scale and the checked index from the position.
    const std::array<CommandId, 10> zooms{C::Zoom1x, C::Zoom2x, C::Zoom3x, C::Zoom4x, C::Zoom5x,
                                          C::Zoom6x, C::Zoom7x, C::Zoom8x, C::Zoom9x, C::Zoom10x};
    // `level` is captured by copy; a reference would point at the loop variable, which changes on
    // each round and is gone when the handlers run.
    for (int level = 1; level <= 10; ++level) {
        // For level 3 this binds zooms[2], sets the scale to 3.0 and reports checked when
        // CheckedZoomItem() returns 2. A result outside 0..9 leaves all ten items unchecked.
        commands.setHandler(zooms[std::size_t(level - 1)],
                            {[&view, level] { view.SetZoom(float(level)); },
                             [&view, level] { return view.CheckedZoomItem() == level - 1; }});
    }
    commands.setHandler(C::ZoomIn, {[&view] { view.ZoomIn(); }});
    commands.setHandler(C::ZoomOut, {[&view] { view.ZoomOut(); }});
    commands.setHandler(C::ResetMapPosition, {[&view] { view.ResetMapPos(); }});
    commands.setHandler(C::ToggleMapTileView, {[&view] { view.TogglePage(); }});
}

} // namespace brixa::app
