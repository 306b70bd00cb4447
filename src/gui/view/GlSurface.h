#pragma once

#include "view/DrawList.h"
#include "gui/view/DrawListRenderer.h"

#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <functional>
#include <optional>

namespace brixa::view {
class MapView;
}

namespace brixa::gui {

// The map canvas's OpenGL drawing: a widget covering the canvas that
// executes the engine's draw list on every paint and keeps the textures of
// the engine's tilesets and icons. The canvas takes the input.
class GlSurface final : public QOpenGLWidget, protected QOpenGLFunctions {
    Q_OBJECT
public:
    explicit GlSurface(QWidget* parent);
    ~GlSurface() override;

    // The engine shown; null shows an empty view. `beforePaint` runs first
    // in every paint that draws the engine.
    void setEngine(view::MapView* engine, std::function<void()> beforePaint);

    // Needs the GL context, which exists once the widget has been shown;
    // before that every upload is refused.
    std::optional<int64_t> uploadRgba(const uint8_t* rgba, int width, int height);
    void deleteTexture(int64_t texture);
    int largestTextureSide() const;

    double lastPaintMilliseconds() const { return lastPaintMs_; }
    const view::FrameDamage& lastPaintDamage() const { return renderer_.lastDamage(); }

signals:
    // The GL context exists; textures can be made from now on.
    void contextReady();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    void releaseGl();

    view::MapView* engine_ = nullptr;
    std::function<void()> beforePaint_;
    DrawListRenderer renderer_;
    int maxTextureSize_ = 0;
    double lastPaintMs_ = 0.0;
    GLuint framebufferShown_ = 0; // the framebuffer the last paint drew into
};

} // namespace brixa::gui
