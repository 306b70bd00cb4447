/*
 * Decides whether the map view is drawn in software, from the stored preference and, when that is
 * Automatic, from the OpenGL renderer's name.
 */
#include "app/MapDrawing.h"

#include "base/SettingsTable.h"

#include <algorithm>
#include <cctype>

namespace brixa::app {

MapDrawing ReadMapDrawing(const platform::SettingsStore& settings) {
    const int value = base::ReadSettingInt(settings, base::Setting::MapDrawing);
    // Checked before the cast, so a stored 3 or -1 becomes Automatic and never an unnamed enum
    // value.
    if (value < int(MapDrawing::Automatic) || value > int(MapDrawing::OpenGL))
        return MapDrawing::Automatic;
    return MapDrawing(value);
}

void WriteMapDrawing(platform::SettingsStore& settings, MapDrawing drawing) {
    base::WriteSettingInt(settings, base::Setting::MapDrawing, int(drawing));
}

bool IsSoftwareRenderer(const std::string& renderer) {
    std::string lower = renderer;
    // Going through unsigned char matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.find_first_not_of(" \t") == std::string::npos)
        return true;
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos)
            return true;
    return false;
}

bool DrawsInSoftware(MapDrawing drawing, const std::string& renderer) {
    switch (drawing) {
    case MapDrawing::Software:
        return true;
    case MapDrawing::OpenGL:
        return false;
    case MapDrawing::Automatic:
        break;
    }
    // Reached for Automatic; the two explicit choices ignore the renderer.
    return IsSoftwareRenderer(renderer);
}

} // namespace brixa::app
