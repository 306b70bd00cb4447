#pragma once

#include <string>

namespace brixa::platform {
class SettingsStore;
}

namespace brixa::app {

// The "Screen Size" page: the target hardware's screen in pixels, which
// frames the map page and bounds the size of new layers. No range is
// enforced beyond the edits taking digits only.
class ScreenSizePageModel {
public:
    struct Pixels {
        int width = 0;
        int height = 0;
    };

    void load(const platform::SettingsStore& settings);
    // Writes the size and returns it for the view to take.
    Pixels save(platform::SettingsStore& settings) const;

    Pixels size() const;

    std::string widthText;
    std::string heightText;
};

} // namespace brixa::app
