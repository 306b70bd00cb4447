#pragma once

#include "app/MapDrawing.h"
#include "gui/view/MapCanvas.h"

#include <string>

namespace brixa::gui {

// The GL_RENDERER of the OpenGL this process gets, asked once of a context
// on an offscreen surface; empty when there is no OpenGL.
const std::string& OpenGlRenderer();

// How the map canvas draws for the stored choice on this machine. The
// environment variable BRIXA_MAP_DRAWING ("raster" or "opengl"), for tests
// and benchmarks that measure one way, comes before the choice.
CanvasDrawing ChooseCanvasDrawing(app::MapDrawing stored);

} // namespace brixa::gui
