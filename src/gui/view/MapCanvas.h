#pragma once

#include "platform/TextureUploader.h"
#include "view/FrameDamage.h"
#include "view/ViewEvents.h"

#include <QCursor>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

class QMenu;

namespace brixa::view {
class MapView;
}

namespace brixa::gui {

class GlSurface;
class RasterRenderer;

// The two ways of drawing the map view: QPainter into a kept picture, shown
// with the window's own backing store, or OpenGL.
enum class CanvasDrawing { Raster, OpenGL };

// The map view on screen: turns mouse, wheel and key events into calls of
// the map view engine, shows its cursor and popup menus, and shows the
// engine's draw list, drawn one of the two ways. Also the texture store of
// the engine's tilesets and icons.
class MapCanvas final : public QWidget, public platform::TextureUploader {
    Q_OBJECT
public:
    explicit MapCanvas(CanvasDrawing drawing, QWidget* parent = nullptr);
    // Drawn as ChooseCanvasDrawing decides without a stored choice.
    explicit MapCanvas(QWidget* parent = nullptr);
    ~MapCanvas() override;

    CanvasDrawing drawing() const { return gl_ ? CanvasDrawing::OpenGL : CanvasDrawing::Raster; }

    // The engine this canvas shows and feeds; null shows an empty view.
    void setEngine(view::MapView* engine);
    // The popup menus of the two pages, opened where the engine asks.
    void setPopupMenus(QMenu* tilePage, QMenu* mapPage);

    // Shows the engine's picture again, soon: the requests until the event
    // loop next runs make one frame, which repaints only what changed.
    void requestFrame();
    // The view's picture as the engine would have it shown now, in device
    // pixels.
    QImage grabFramebuffer();

    // Textures can be made: the canvas has been shown (and the GL context
    // made, drawing with OpenGL).
    bool readyForTextures() const;
    // Refused until the canvas has been shown (the GL context exists from then).
    std::optional<int64_t> uploadRgba(const uint8_t* rgba, int width, int height) override;
    void deleteTexture(int64_t texture) override;
    int largestTextureSide() const override;

    // Milliseconds the last frame took, from building the list to the end
    // of its drawing.
    double lastPaintMilliseconds() const;
    // Where the last frame drew: everywhere, or only where the picture changed.
    const view::FrameDamage& lastPaintDamage() const;

signals:
    // Textures can be made from now on.
    void contextReady();
    // The view shows the engine's latest picture.
    void frameShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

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
    // Every paint of the engine starts here: the view's size and cursor.
    void beforePaint();
    // Draws the engine's list into the kept picture where it changed, and
    // asks for the repaint of those pixels outside the ones being painted.
    void drawFrame(const QRegion& painting = {});
    // After every event the engine saw: its cursor and a popup it asked for.
    void afterEngineCall();
    const QCursor& cursorFor(view::CursorShape shape);

    view::MapView* engine_ = nullptr;
    QPointer<QMenu> tilePageMenu_;
    QPointer<QMenu> mapPageMenu_;
    std::map<view::CursorShape, QCursor> cursors_;
    GlSurface* gl_ = nullptr;                // drawing with OpenGL: the surface over the canvas
    std::unique_ptr<RasterRenderer> raster_; // drawing with QPainter
    bool shown_ = false;
    QTimer frameTimer_;
    QRegion drawnNotPainted_; // drawn into the picture, not yet on screen
    double lastPaintMs_ = 0.0;
    std::optional<QPointF> lastPointer_; // screen position of the last mouse move
};

} // namespace brixa::gui
