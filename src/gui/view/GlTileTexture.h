#pragma once

#include <QOpenGLFunctions>
#include <cstdint>

namespace brixa::gui {

// A new texture holding width x height RGBA pixels, sampled without smoothing
// and repeating, as tile pages are drawn; nothing is left bound.
// Needs a current context; the caller reads any failure from glGetError.
GLuint MakeTileTexture(QOpenGLFunctions& gl, const uint8_t* rgba, int width, int height);

} // namespace brixa::gui
