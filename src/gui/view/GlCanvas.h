#pragma once

#include "platform/TextureUploader.h"
#include "gui/view/DrawListRenderer.h"
#include "view/DrawList.h"
#include "view/ViewEvents.h"

#include <QCursor>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPointF>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>

class QMenu;
class QPainter;

namespace brixa::view {
class MapView;
}

namespace brixa::gui {

// The map view on screen: turns mouse, wheel and key events into calls of
// the map view engine, shows its cursor and popup menus, and executes the
// engine's draw list on every paint. Also the texture store of the engine's
// tilesets and icons.
class GlCanvas final : public QOpenGLWidget,
                       protected QOpenGLFunctions,
                       public platform::TextureUploader {
    Q_OBJECT
public:
    explicit GlCanvas(QWidget* parent = nullptr);
    ~GlCanvas() override;

    // The engine this canvas shows and feeds; null shows an empty view.
    void setEngine(view::MapView* engine);
    // The popup menus of the two pages, opened where the engine asks.
    void setPopupMenus(QMenu* tilePage, QMenu* mapPage);

    // Needs the GL context, which exists once the widget has been shown;
    // before that every upload is refused.
    std::optional<int64_t> uploadRgba(const uint8_t* rgba, int width, int height) override;
    void deleteTexture(int64_t texture) override;
    int largestTextureSide() const override;

    // Milliseconds the last paint took, from building the list to the end of
    // its GL calls.
    double lastPaintMilliseconds() const { return lastPaintMs_; }
    // Where the last paint drew: everywhere, or only where the picture changed.
    const view::FrameDamage& lastPaintDamage() const { return renderer_.lastDamage(); }

signals:
    // The GL context exists; textures can be made from now on.
    void contextReady();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Tab toggles the page instead of moving the focus.
    bool focusNextPrevChild(bool next) override;

private:
    void releaseGl();
    // After every event the engine saw: its cursor and a popup it asked for.
    void afterEngineCall();
    const QCursor& cursorFor(view::CursorShape shape);

    view::MapView* engine_ = nullptr;
    QPointer<QMenu> tilePageMenu_;
    QPointer<QMenu> mapPageMenu_;
    std::map<view::CursorShape, QCursor> cursors_;
    DrawListRenderer renderer_;
    int maxTextureSize_ = 0;
    double lastPaintMs_ = 0.0;
    GLuint framebufferShown_ = 0; // the framebuffer the last paint drew into
    std::optional<QPointF> lastPointer_; // screen position of the last mouse move
};

} // namespace brixa::gui
