#include "gui/view/MapCanvas.h"

#include "gui/view/CanvasChoice.h"
#include "gui/view/CanvasInput.h"
#include "gui/view/GlSurface.h"
#include "view/MapView.h"
#include "gui/view/RasterRenderer.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace brixa::gui {

namespace {

QRect toQRect(const view::PixelRect& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

} // namespace

MapCanvas::MapCanvas(CanvasDrawing drawing, QWidget* parent) : QWidget(parent) {
    setAccessibleName("Map View");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    frameTimer_.setSingleShot(true);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { drawFrame(); });
    if (drawing == CanvasDrawing::OpenGL) {
        gl_ = new GlSurface(this);
        connect(gl_, &GlSurface::contextReady, this, &MapCanvas::contextReady);
        connect(gl_, &QOpenGLWidget::frameSwapped, this, &MapCanvas::frameShown);
    } else {
        raster_ = std::make_unique<RasterRenderer>();
    }
    // Every pixel is the picture's; nothing of the window shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MapCanvas::MapCanvas(QWidget* parent)
    : MapCanvas(ChooseCanvasDrawing(app::MapDrawing::Automatic), parent) {}

MapCanvas::~MapCanvas() = default;

void MapCanvas::setEngine(view::MapView* engine) {
    engine_ = engine;
    if (engine_) {
        engine_->resize(width(), height());
        engine_->KeepPictures(true);
    }
    if (gl_)
        gl_->setEngine(engine, [this] { beforePaint(); });
    if (raster_)
        raster_->forgetFrame();
    update();
}

void MapCanvas::setPopupMenus(QMenu* tilePage, QMenu* mapPage) {
    tilePageMenu_ = tilePage;
    mapPageMenu_ = mapPage;
}

// --- Frames ---

void MapCanvas::requestFrame() {
    if (gl_) {
        gl_->update();
        return;
    }
    // Every request until the event loop next runs makes one frame: the
    // moves of a drag the display delivers together draw once, and the
    // window's repaints of the frames follow at the pace Qt gives them.
    if (!frameTimer_.isActive())
        frameTimer_.start(0);
}

void MapCanvas::beforePaint() {
    engine_->resize(width(), height());
    // Every change the cursor follows (a tool chosen by key, a page switch)
    // ends with a frame.
    setCursor(cursorFor(engine_->cursor()));
}

void MapCanvas::drawFrame(const QRegion& painting) {
    frameTimer_.stop();
    if (!raster_ || !engine_ || !shown_)
        return;
    QElapsedTimer timer;
    timer.start();
    beforePaint();
    engine_->Recycle(
        raster_->paintChanges(engine_->Draw(), width(), height(), devicePixelRatioF()));
    lastPaintMs_ = double(timer.nsecsElapsed()) / 1.0e6;
    const view::FrameDamage& damage = raster_->lastDamage();
    QRegion changed;
    if (damage.whole) {
        changed = rect();
    } else {
        for (const view::PixelRect& part : damage.rects)
            changed += toQRect(part);
    }
    if (changed.isEmpty()) {
        emit frameShown();
        return;
    }
    drawnNotPainted_ += changed;
    if (const QRegion later = changed - painting; !later.isEmpty())
        update(later);
}

void MapCanvas::paintEvent(QPaintEvent* event) {
    // The surface over the canvas paints with it.
    if (gl_)
        return;
    QPainter painter(this);
    if (!engine_) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // Asked for by the window (exposed, or updated without a frame): the
    // engine's picture may have changed meanwhile.
    if (!(event->region() - drawnNotPainted_).isEmpty() || frameTimer_.isActive())
        drawFrame(event->region());
    drawnNotPainted_ -= event->region();
    const QImage& frame = raster_->frame();
    const qreal ratio = devicePixelRatioF();
    for (const QRect& part : event->region()) {
        const QRect device(
            QPoint(int(std::floor(part.left() * ratio)), int(std::floor(part.top() * ratio))),
            QPoint(int(std::ceil((part.right() + 1) * ratio)) - 1,
                   int(std::ceil((part.bottom() + 1) * ratio)) - 1));
        painter.drawImage(QRectF(part), frame, QRectF(device));
    }
    if (drawnNotPainted_.isEmpty())
        emit frameShown();
}

// The engine places the page for the view's size as it draws, so the frame
// of the new size is drawn at once, as the GL surface draws its own.
void MapCanvas::resizeEvent(QResizeEvent* event) {
    if (gl_)
        gl_->setGeometry(rect());
    if (engine_)
        engine_->resize(width(), height());
    QWidget::resizeEvent(event);
    if (raster_ && isVisible())
        drawFrame();
}

void MapCanvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // The GL surface says so once its context exists.
    if (raster_)
        emit contextReady();
}

QImage MapCanvas::grabFramebuffer() {
    if (gl_)
        return gl_->grabFramebuffer();
    if (!engine_ || !shown_) {
        QImage empty(size() * devicePixelRatioF(), QImage::Format_RGB32);
        empty.fill(Qt::black);
        return empty;
    }
    drawFrame();
    return raster_->frame();
}

double MapCanvas::lastPaintMilliseconds() const {
    return gl_ ? gl_->lastPaintMilliseconds() : lastPaintMs_;
}

const view::FrameDamage& MapCanvas::lastPaintDamage() const {
    return gl_ ? gl_->lastPaintDamage() : raster_->lastDamage();
}

// --- Input ---

void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
    // The view takes the keyboard whenever the mouse moves over it. Qt also
    // sends moves when widgets change under a resting pointer (a dock gets
    // new content); those leave the focus where the user put it.
    const QPointF global = event->globalPosition();
    const bool pointerMoved = !lastPointer_ || *lastPointer_ != global;
    lastPointer_ = global;
    if (pointerMoved && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (!engine_)
        return;
    engine_->mouseMove(PointerEventFrom(*event));
    afterEngineCall();
}

void MapCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (!engine_)
        return;
    engine_->mousePress(PointerEventFrom(*event));
    afterEngineCall();
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!engine_)
        return;
    engine_->mouseRelease(PointerEventFrom(*event));
    afterEngineCall();
}

// The second press of a double click does nothing on either page; its
// release still reaches the engine.
void MapCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void MapCanvas::wheelEvent(QWheelEvent* event) {
    if (!engine_)
        return;
    engine_->wheel(WheelEventFrom(*event));
    afterEngineCall();
    event->accept();
}

void MapCanvas::keyPressEvent(QKeyEvent* event) {
    // Tab never leaves the view for the next control: the window binds it to
    // switching pages, and a Tab no command takes goes nowhere.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->accept();
        return;
    }
    if (!engine_) {
        QWidget::keyPressEvent(event);
        return;
    }
    const view::ViewKey key = ViewKeyFrom(*event);
    if (key == view::ViewKey::Other) {
        QWidget::keyPressEvent(event);
        return;
    }
    engine_->keyDown(key);
    afterEngineCall();
}

void MapCanvas::keyReleaseEvent(QKeyEvent* event) {
    if (!engine_ || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    engine_->keyUp(ViewKeyFrom(*event));
    afterEngineCall();
}

void MapCanvas::leaveEvent(QEvent* event) {
    if (engine_)
        engine_->mouseLeave();
    QWidget::leaveEvent(event);
}

bool MapCanvas::focusNextPrevChild(bool) {
    return false;
}

void MapCanvas::afterEngineCall() {
    setCursor(cursorFor(engine_->cursor()));
    const std::optional<view::ContextMenuRequest> request = engine_->takeContextMenuRequest();
    if (!request)
        return;
    QMenu* menu = request->menu == view::ContextMenu::TilePage ? tilePageMenu_ : mapPageMenu_;
    if (!menu)
        return;
    // Centred on the point, as the view's popups always were.
    const QPoint at = mapToGlobal(QPoint(request->x, request->y));
    menu->popup(QPoint(at.x() - menu->sizeHint().width() / 2, at.y()));
}

const QCursor& MapCanvas::cursorFor(view::CursorShape shape) {
    auto found = cursors_.find(shape);
    if (found == cursors_.end())
        found = cursors_.emplace(shape, MakeViewCursor(shape)).first;
    return found->second;
}

// --- Textures ---

std::optional<int64_t> MapCanvas::uploadRgba(const uint8_t* rgba, int width, int height) {
    if (gl_)
        return gl_->uploadRgba(rgba, width, height);
    if (!shown_ || !rgba || width <= 0 || height <= 0 || width > platform::kLargestTextureSide ||
        height > platform::kLargestTextureSide)
        return std::nullopt;
    return raster_->addTexture(rgba, width, height);
}

bool MapCanvas::readyForTextures() const {
    return gl_ ? gl_->context() != nullptr : shown_;
}

int MapCanvas::largestTextureSide() const {
    return gl_ ? gl_->largestTextureSide() : platform::kLargestTextureSide;
}

void MapCanvas::deleteTexture(int64_t texture) {
    if (gl_)
        gl_->deleteTexture(texture);
    else
        raster_->deleteTexture(texture);
}

} // namespace brixa::gui
