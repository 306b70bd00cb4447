#include "app/ColorsPageModel.h"

#include "platform/SettingsStore.h"

#include <algorithm>

namespace brixa::app {

namespace {

constexpr const char* kSection = "Settings";

using Button = ColorsPageModel::Button;
using Slider = ColorsPageModel::Slider;

constexpr ColorsPageModel::ButtonInfo kButtons[Button::kButtonCount] = {
    {"Map View", "Collision Tiles", "CollisionTileColor"},
    {"Map View", "Brush Warning", "BrushWarningColor"},
    {"Map View", "Grid", "MapGridColor"},
    {"Map View", "Draw Selection", "MapDrawSelectionColor"},
    {"Map View", "Selection", "MapSelectionColor"},
    {"Tile View", "Grid", "TileGridColor"},
    {"Tile View", "Draw Selection", "TileDrawSelectionColor"},
    {"Tile View", "Selection", "TileSelectionColor"},
    {"Tileset Tab", "Focus", "TilesetFocusColor"},
    {"Tileset Tab", "Active", "TilesetActiveColor"},
    {"Tileset Tab", "Inactive", "TilesetInactiveColor"},
};

constexpr ColorsPageModel::SliderInfo kSliders[Slider::kSliderCount] = {
    {"Brush Alpha", "BrushAlphaValue"},
    {"Collision Alpha", "CollisionLayerAlphaValue"},
    {"Map Alpha", "LayerAlphaValue"},
};
constexpr int kSliderDefaults[Slider::kSliderCount] = {11, 8, 8};

// Written in the order the settings list them, which differs from the page's.
constexpr Button kSaveOrder[] = {
    Button::CollisionTiles, Button::BrushWarning,      Button::MapGrid,
    Button::MapSelection,   Button::MapDrawSelection,  Button::TileGrid,
    Button::TileSelection,  Button::TileDrawSelection, Button::TilesetFocus,
    Button::TilesetActive,  Button::TilesetInactive};
constexpr Slider kSliderSaveOrder[] = {Slider::BrushAlpha, Slider::MapAlpha,
                                       Slider::CollisionAlpha};

// Colours are stored as 0x00BBGGRR.
platform::Rgb fromStored(int value) {
    const auto bits = static_cast<unsigned>(value);
    return {uint8_t(bits & 0xFF), uint8_t((bits >> 8) & 0xFF), uint8_t((bits >> 16) & 0xFF)};
}

int toStored(platform::Rgb colour) {
    return colour.red | (colour.green << 8) | (colour.blue << 16);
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
        colours[button] = fromStored(settings.readInt(kSection, kButtons[button].setting, 0));
    for (int slider = 0; slider < kSliderCount; ++slider)
        alphas[slider] = std::clamp(
            settings.readInt(kSection, kSliders[slider].setting, kSliderDefaults[slider]), 0,
            kMaxAlpha);
}

void ColorsPageModel::save(platform::SettingsStore& settings) const {
    for (Button button : kSaveOrder)
        settings.writeInt(kSection, kButtons[button].setting, toStored(colours[button]));
    for (Slider slider : kSliderSaveOrder)
        settings.writeInt(kSection, kSliders[slider].setting, alphas[slider]);
}

bool ColorsPageModel::chooseColour(Button button, platform::Services& services) {
    const auto chosen = services.chooseColour(colours[button]);
    if (!chosen)
        return false;
    colours[button] = *chosen;
    return true;
}

} // namespace brixa::app
