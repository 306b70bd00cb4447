#pragma once

#include "base/SettingsTable.h"
#include "platform/Services.h"

#include <array>
#include <string>

namespace brixa::platform {
class SettingsStore;
}

namespace brixa::app {

// The "Colors" page: eleven colour buttons, three translucency sliders and
// whether the map page shows the console's backdrop.
class ColorsPageModel {
public:
    // The buttons, in the order the page lays them out.
    enum Button {
        CollisionTiles,
        BrushWarning,
        MapGrid,
        MapDrawSelection,
        MapSelection,
        TileGrid,
        TileDrawSelection,
        TileSelection,
        TilesetFocus,
        TilesetActive,
        TilesetInactive,
        kButtonCount
    };
    enum Slider { BrushAlpha, CollisionAlpha, MapAlpha, kSliderCount };

    struct ButtonInfo {
        const char* group; // "Map View", "Tile View" or "Tileset Tab"
        const char* label;
        base::Setting setting;
    };
    struct SliderInfo {
        const char* label;
        base::Setting setting;
    };
    static const ButtonInfo& info(Button button);
    static const SliderInfo& info(Slider slider);

    static constexpr int kMaxAlpha = 15;

    void load(const platform::SettingsStore& settings);
    // Colours first, then the sliders, in the order the settings list them,
    // then the backdrop switch.
    void save(platform::SettingsStore& settings) const;

    std::array<platform::Rgb, kButtonCount> colours{};
    std::array<int, kSliderCount> alphas{}; // 0..kMaxAlpha
    bool showBackdrop = true;
};

} // namespace brixa::app
