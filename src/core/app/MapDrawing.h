#pragma once

#include "platform/SettingsStore.h"

#include <string>

namespace brixa::app {

// How the map view is drawn, as the Preferences dialog offers it; the values
// are those stored.
enum class MapDrawing : int {
    Automatic = 0, // in software wherever OpenGL itself runs in software
    Software = 1,  // QPainter into a kept picture
    OpenGL = 2,
};

inline constexpr const char* kMapDrawingNames[3] = {"Automatic", "Software (raster)", "OpenGL"};

// The stored choice; a value out of range counts as Automatic.
MapDrawing ReadMapDrawing(const platform::SettingsStore& settings);
void WriteMapDrawing(platform::SettingsStore& settings, MapDrawing drawing);

// Whether an OpenGL renderer of this name (GL_RENDERER) runs on the CPU:
// Mesa's llvmpipe, softpipe and swrast. An empty name (no OpenGL) counts too.
bool IsSoftwareRenderer(const std::string& renderer);

// Whether the map view is drawn in software for this choice on a machine
// whose OpenGL renderer has the given name.
bool DrawsInSoftware(MapDrawing drawing, const std::string& renderer);

} // namespace brixa::app
