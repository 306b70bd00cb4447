/*
 * Moves the view's settings between the settings store and the display state, and turns the scroll
 * into a map position. Switches, screen size, zooms and clear colour are both loaded and saved
 * here, while the drawing colours, their alphas and the undo limits are only loaded. Loading
 * checks or clamps zooms and alphas before they reach the display, because later arithmetic
 * divides by the zoom and scales the alphas.
 */
#include "view/DisplayState.h"

#include "base/FloatText.h"
#include "base/SettingsTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace brixa::view {

namespace {

using base::Setting;

// The view's on/off settings in the order they are read and written; the two
// grids live in the project because the map file stores them too. Works for a
// const or a mutable project and display alike.
template <typename Project, typename Display, typename Visit>
void forEachSwitch(Project& project, Display& display, Visit visit) {
    // Loading and saving both go through this list, so a switch added here is covered by both.
    visit(Setting::MapGrid, project.showMapGrid);
    visit(Setting::TileGrid, project.showTileGrid);
    visit(Setting::MapGridAlpha, display.mapGridAlpha);
    visit(Setting::TileGridAlpha, display.tileGridAlpha);
    visit(Setting::GbaMask, display.showFrameMask);
    visit(Setting::CenteredView, display.centreFrameMask);
    visit(Setting::ShowLayerBounds, display.showLayerBounds);
}

// A zoom factor must be positive to turn points into cells.
void readZoom(const platform::SettingsStore& settings, Setting id, float& zoom) {
    float value = 0;
    // Text that does not parse, or a factor of 0 or less, leaves the current zoom in place. This
    // protects the division in TargetScreenPosition.
    if (base::ParseFloats(base::ReadSettingString(settings, id), {&value, 1}) && value > 0)
        zoom = value;
}

// Red sits in the lowest byte: 0xFF8040 gives red 64, green 128 and blue 255. Any higher byte is
// ignored and the colour is opaque.
Rgba colourFrom(int stored) {
    return {uint8_t(stored & 0xFF), uint8_t(stored >> 8 & 0xFF), uint8_t(stored >> 16 & 0xFF), 255};
}

// The preference sliders run 0..15; a stored value beyond them would make
// alphas above one.
uint8_t readAlpha(const platform::SettingsStore& settings, Setting id) {
    // Clamped while still an int: cast first, -1 would become 255 and end up as 15 instead of 0.
    return uint8_t(std::clamp(base::ReadSettingInt(settings, id), 0, 15));
}

} // namespace

void LoadViewSettings(model::Workspace& workspace, DisplayState& display) {
    const platform::SettingsStore& settings = workspace.settings;
    model::MapProject& project = workspace.project;

    ClearColour& clear = display.clearColour;
    // Parsed into a copy, so the clear colour changes only when the whole text is accepted.
    std::array<float, 4> parts{clear.red, clear.green, clear.blue, clear.alpha};
    if (base::ParseFloats(base::ReadSettingString(settings, Setting::ClearColor), parts))
        clear = {parts[0], parts[1], parts[2], parts[3]};
    workspace.services.requestRepaint();

    // Each read with the view's current value as default; anything but 0 is on.
    forEachSwitch(project, display, [&settings](Setting id, bool& value) {
        value = base::ReadSettingInt(settings, id, value ? 1 : 0) != 0;
    });

    display.screenWidth = base::ReadSettingInt(settings, Setting::ScreenWidth, display.screenWidth);
    display.screenHeight =
        base::ReadSettingInt(settings, Setting::ScreenHeight, display.screenHeight);

    readZoom(settings, Setting::MapPageScale, display.mapZoom);
    readZoom(settings, Setting::TilePageScale, display.tileZoom);

    // These two go straight to the undo history and have no place in the display state, so
    // SaveViewSettings does not write them.
    workspace.undo.SetUndoLimit(base::ReadSettingInt(settings, Setting::UndoLevels));
    workspace.undo.SetMemoryBudgetMiB(base::ReadSettingInt(settings, Setting::UndoMemory));
}

void SaveViewSettings(model::Workspace& workspace, const DisplayState& display) {
    platform::SettingsStore& settings = workspace.settings;
    const model::MapProject& project = workspace.project;

    const ClearColour& clear = display.clearColour;
    // Red, green, blue, alpha, parted by spaces: the order in which LoadViewSettings takes them
    // back.
    base::WriteSettingString(settings, Setting::ClearColor,
                             base::FormatFloat(clear.red) + ' ' + base::FormatFloat(clear.green) +
                                 ' ' + base::FormatFloat(clear.blue) + ' ' +
                                 base::FormatFloat(clear.alpha));
    forEachSwitch(project, display, [&settings](Setting id, bool value) {
        base::WriteSettingInt(settings, id, value ? 1 : 0);
    });
    base::WriteSettingInt(settings, Setting::ScreenWidth, display.screenWidth);
    base::WriteSettingInt(settings, Setting::ScreenHeight, display.screenHeight);
    base::WriteSettingString(settings, Setting::MapPageScale, base::FormatFloat(display.mapZoom));
    base::WriteSettingString(settings, Setting::TilePageScale, base::FormatFloat(display.tileZoom));
}

void LoadColorSettings(const platform::SettingsStore& settings, DisplayState& display) {
    DrawColours& c = display.colours;
    // Pairs each setting with the field it fills, so one loop reads them all. The size is spelled
    // out and must grow with the list.
    const std::array<std::pair<Setting, Rgba*>, 17> colours{{
        {Setting::CollisionTileColor, &c.collisionTile},
        {Setting::BrushWarningColor, &c.brushWarning},
        {Setting::MapGridColor, &c.mapGrid},
        {Setting::MapSelectionColor, &c.mapSelection},
        {Setting::MapDrawSelectionColor, &c.mapDrawSelection},
        {Setting::CollisionFocusColor, &c.collisionFocus},
        {Setting::CollisionActiveColor, &c.collisionActive},
        {Setting::CollisionInactiveColor, &c.collisionInactive},
        {Setting::MapFocusColor, &c.mapFocus},
        {Setting::MapActiveColor, &c.mapActive},
        {Setting::MapInactiveColor, &c.mapInactive},
        {Setting::TileGridColor, &c.tileGrid},
        {Setting::TileSelectionColor, &c.tileSelection},
        {Setting::TileDrawSelectionColor, &c.tileDrawSelection},
        {Setting::TilesetFocusColor, &c.tilesetFocus},
        {Setting::TilesetActiveColor, &c.tilesetActive},
        {Setting::TilesetInactiveColor, &c.tilesetInactive},
    }};
    // The default of 0 makes a colour without a stored value opaque black, unlike the view
    // settings, which keep their current value.
    for (const auto& [id, colour] : colours)
        *colour = colourFrom(base::ReadSettingInt(settings, id, 0));
    c.brushAlphaValue = readAlpha(settings, Setting::BrushAlphaValue);
    c.layerAlphaValue = readAlpha(settings, Setting::LayerAlphaValue);
    c.collisionLayerAlphaValue = readAlpha(settings, Setting::CollisionLayerAlphaValue);
    display.showBackdrop = base::ReadSettingInt(settings, Setting::ShowBackdrop) != 0;
}

MapPixel TargetScreenPosition(const DisplayState& display) {
    // The scroll counts screen pixels at the zoom; a partly shown map pixel
    // is the one the frame's corner lies on.
    const auto mapPixels = [&display](int32_t scroll) {
        // Floor and not a plain cast, which would round negative scrolls towards zero: a scroll of
        // -5 at zoom 2 is -2.5 and must give -3, not -2. The zoom must not be 0.
        return int32_t(std::floor(double(scroll) / double(display.mapZoom)));
    };
    return {mapPixels(display.scrollX), mapPixels(display.scrollY)};
}

} // namespace brixa::view
