/*
 * Moves the page's colours, translucency values and backdrop switch between the settings store and
 * plain arrays. Two tables tie each button and slider to its setting, and load() and info() index
 * them by enum value, while save() walks separate lists that fix the order of writing.
 */
#include "app/ColorsPageModel.h"

#include "base/SettingsTable.h"
#include "platform/SettingsStore.h"

#include <algorithm>

namespace brixa::app {

namespace {

using base::Setting;

using Button = ColorsPageModel::Button;
using Slider = ColorsPageModel::Slider;

// Rows must stand in the order of the Button enum, since the enum value is the index; a row out of
// place would tie a button to another's setting.
constexpr ColorsPageModel::ButtonInfo kButtons[Button::kButtonCount] = {
    {"Map View", "Collision Tiles", Setting::CollisionTileColor},
    {"Map View", "Brush Warning", Setting::BrushWarningColor},
    {"Map View", "Grid", Setting::MapGridColor},
    {"Map View", "Draw Selection", Setting::MapDrawSelectionColor},
    {"Map View", "Selection", Setting::MapSelectionColor},
    {"Tile View", "Grid", Setting::TileGridColor},
    {"Tile View", "Draw Selection", Setting::TileDrawSelectionColor},
    {"Tile View", "Selection", Setting::TileSelectionColor},
    {"Tileset Tab", "Focus", Setting::TilesetFocusColor},
    {"Tileset Tab", "Active", Setting::TilesetActiveColor},
    {"Tileset Tab", "Inactive", Setting::TilesetInactiveColor},
};

// Same rule as above, here with the Slider enum.
constexpr ColorsPageModel::SliderInfo kSliders[Slider::kSliderCount] = {
    {"Brush Alpha", Setting::BrushAlphaValue},
    {"Collision Alpha", Setting::CollisionLayerAlphaValue},
    {"Map Alpha", Setting::LayerAlphaValue},
};

// Written in the order the settings list them, which differs from the page's.
constexpr Button kSaveOrder[] = {
    Button::CollisionTiles, Button::BrushWarning,      Button::MapGrid,
    Button::MapSelection,   Button::MapDrawSelection,  Button::TileGrid,
    Button::TileSelection,  Button::TileDrawSelection, Button::TilesetFocus,
    Button::TilesetActive,  Button::TilesetInactive};
// A slider missing from this list would be loaded but not saved, and the same goes for a button in
// the list above.
constexpr Slider kSliderSaveOrder[] = {Slider::BrushAlpha, Slider::MapAlpha,
                                       Slider::CollisionAlpha};

// Red sits in the lowest byte, then green, then blue: 33023 is 0x80FF and gives red 255, green
// 128, blue 0. Bits above the lowest 24 are dropped.
platform::Rgb fromStored(int value) {
    const auto bits = static_cast<unsigned>(value);
    return {uint8_t(bits & 0xFF), uint8_t((bits >> 8) & 0xFF), uint8_t((bits >> 16) & 0xFF)};
}

int toStored(platform::Rgb colour) {
    return base::StoredColour(colour.red, colour.green, colour.blue);
}

} // namespace

const ColorsPageModel::ButtonInfo& ColorsPageModel::info(Button button) {
    return kButtons[button];
}

const ColorsPageModel::SliderInfo& ColorsPageModel::info(Slider slider) {
    return kSliders[slider];
}

void ColorsPageModel::load(const platform::SettingsStore& settings) {
    for (int button = 0; button < kButtonCount; ++button)
        colours[button] = fromStored(base::ReadSettingInt(settings, kButtons[button].setting, 0));
    // A stored value out of range is pulled to the nearest end, so 20 loads as 15 and -3 as 0.
    // save() does no clamping of its own.
    for (int slider = 0; slider < kSliderCount; ++slider)
        alphas[slider] =
            std::clamp(base::ReadSettingInt(settings, kSliders[slider].setting), 0, kMaxAlpha);
    // Every non-zero value counts as on, and save() writes it back as 1.
    showBackdrop = base::ReadSettingInt(settings, Setting::ShowBackdrop) != 0;
}

void ColorsPageModel::save(platform::SettingsStore& settings) const {
    for (Button button : kSaveOrder)
        base::WriteSettingInt(settings, kButtons[button].setting, toStored(colours[button]));
    for (Slider slider : kSliderSaveOrder)
        base::WriteSettingInt(settings, kSliders[slider].setting, alphas[slider]);
    base::WriteSettingInt(settings, Setting::ShowBackdrop, showBackdrop ? 1 : 0);
}

} // namespace brixa::app
