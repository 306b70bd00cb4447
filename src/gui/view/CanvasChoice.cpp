/*
 * Settles between raster and OpenGL drawing: the environment variable first, then the stored
 * choice, with the renderer's name looked up only when that choice is automatic.
 */
#include "gui/view/CanvasChoice.h"

#include <QByteArray>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtGlobal>

namespace brixa::gui {

const std::string& OpenGlRenderer() {
    // The static runs the probe once, and a failure is kept too, as an empty string.
    static const std::string renderer = [] {
        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext context;
        if (!context.create() || !context.makeCurrent(&surface))
            return std::string();
        const auto* name = context.functions()->glGetString(GL_RENDERER);
        // Copied into a string while the context is still current, since the driver owns the text.
        std::string text = name ? reinterpret_cast<const char*>(name) : "";
        context.doneCurrent();
        return text;
    }();
    return renderer;
}

CanvasDrawing ChooseCanvasDrawing(app::MapDrawing stored) {
    // Lower-cased, so "OpenGL" matches too; other values fall through to the stored choice.
    const QByteArray forced = qgetenv("BRIXA_MAP_DRAWING").toLower();
    if (forced == "raster")
        return CanvasDrawing::Raster;
    if (forced == "opengl")
        return CanvasDrawing::OpenGL;
    // Only the automatic choice needs to know the renderer.
    const std::string renderer =
        stored == app::MapDrawing::Automatic ? OpenGlRenderer() : std::string();
    return app::DrawsInSoftware(stored, renderer) ? CanvasDrawing::Raster : CanvasDrawing::OpenGL;
}

} // namespace brixa::gui
