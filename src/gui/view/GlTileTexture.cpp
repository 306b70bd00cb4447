#include "gui/view/GlTileTexture.h"

namespace brixa::gui {

GLuint MakeTileTexture(QOpenGLFunctions& gl, const uint8_t* rgba, int width, int height) {
    GLuint name = 0;
    gl.glGenTextures(1, &name);
    gl.glBindTexture(GL_TEXTURE_2D, name);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Rows of four-byte pixels need no unpacking alignment of their own; the
    // painter's glyph cache, sharing the context, relies on the default one.
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

} // namespace brixa::gui
