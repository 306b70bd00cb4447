#include "gui/view/GlCanvas.h"

#include "gui/view/CanvasInput.h"
#include "view/MapView.h"
#include "gui/view/GlTileTexture.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QWheelEvent>
#include <vector>

namespace brixa::gui {

GlCanvas::GlCanvas(QWidget* parent) : QOpenGLWidget(parent) {
    setAccessibleName("Map View");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The framebuffer keeps the last paint, so a paint draws only what changed.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

GlCanvas::~GlCanvas() {
    releaseGl();
    // The base class destroys the context later, when this part is gone.
    if (context())
        disconnect(context(), nullptr, this, nullptr);
}

void GlCanvas::setEngine(view::MapView* engine) {
    engine_ = engine;
    if (engine_) {
        engine_->resize(width(), height());
        engine_->KeepPictures(true);
    }
    update();
}

void GlCanvas::setPopupMenus(QMenu* tilePage, QMenu* mapPage) {
    tilePageMenu_ = tilePage;
    mapPageMenu_ = mapPage;
}

void GlCanvas::releaseGl() {
    if (!context())
        return;
    makeCurrent();
    renderer_.release();
    doneCurrent();
}

void GlCanvas::initializeGL() {
    initializeOpenGLFunctions();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GlCanvas::releaseGl,
            Qt::DirectConnection);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    renderer_.initialize();
    emit contextReady();
}

void GlCanvas::resizeGL(int width, int height) {
    glViewport(0, 0, width, height);
    renderer_.forgetFrame(); // a framebuffer of the new size
    if (engine_)
        engine_->resize(this->width(), this->height());
}

void GlCanvas::paintGL() {
    if (!engine_ || !renderer_.ready()) {
        glClear(GL_COLOR_BUFFER_BIT);
        renderer_.forgetFrame();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    engine_->resize(width(), height());
    // Every change the cursor follows (a tool chosen by key, a page switch)
    // ends with a repaint.
    setCursor(cursorFor(engine_->cursor()));
    // A framebuffer made afresh (resized, a new screen, a new context) holds
    // nothing of the last paint.
    if (defaultFramebufferObject() != framebufferShown_)
        renderer_.forgetFrame();
    framebufferShown_ = defaultFramebufferObject();
    QPainter painter(this);
    view::DrawList drawnBefore =
        renderer_.paintChanges(painter, engine_->Draw(), width(), height(), devicePixelRatioF());
    painter.end();
    engine_->Recycle(std::move(drawnBefore));
    glFinish();
    lastPaintMs_ = double(timer.nsecsElapsed()) / 1.0e6;
}

// --- Input ---

void GlCanvas::mouseMoveEvent(QMouseEvent* event) {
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

void GlCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (!engine_)
        return;
    engine_->mousePress(PointerEventFrom(*event));
    afterEngineCall();
}

void GlCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!engine_)
        return;
    engine_->mouseRelease(PointerEventFrom(*event));
    afterEngineCall();
}

// The second press of a double click does nothing on either page; its
// release still reaches the engine.
void GlCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void GlCanvas::wheelEvent(QWheelEvent* event) {
    if (!engine_)
        return;
    engine_->wheel(WheelEventFrom(*event));
    afterEngineCall();
    event->accept();
}

void GlCanvas::keyPressEvent(QKeyEvent* event) {
    // Tab never leaves the view for the next control: the window binds it to
    // switching pages, and a Tab no command takes goes nowhere.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->accept();
        return;
    }
    if (!engine_) {
        QOpenGLWidget::keyPressEvent(event);
        return;
    }
    const view::ViewKey key = ViewKeyFrom(*event);
    if (key == view::ViewKey::Other) {
        QOpenGLWidget::keyPressEvent(event);
        return;
    }
    engine_->keyDown(key);
    afterEngineCall();
}

void GlCanvas::keyReleaseEvent(QKeyEvent* event) {
    if (!engine_ || event->isAutoRepeat()) {
        QOpenGLWidget::keyReleaseEvent(event);
        return;
    }
    engine_->keyUp(ViewKeyFrom(*event));
    afterEngineCall();
}

void GlCanvas::leaveEvent(QEvent* event) {
    if (engine_)
        engine_->mouseLeave();
    QOpenGLWidget::leaveEvent(event);
}

bool GlCanvas::focusNextPrevChild(bool) {
    return false;
}

void GlCanvas::afterEngineCall() {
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

const QCursor& GlCanvas::cursorFor(view::CursorShape shape) {
    auto found = cursors_.find(shape);
    if (found == cursors_.end())
        found = cursors_.emplace(shape, MakeViewCursor(shape)).first;
    return found->second;
}

// --- Textures ---

std::optional<int64_t> GlCanvas::uploadRgba(const uint8_t* rgba, int width, int height) {
    if (!context() || !rgba || width <= 0 || height <= 0 || width > maxTextureSize_ ||
        height > maxTextureSize_)
        return std::nullopt;
    const bool wasCurrent = QOpenGLContext::currentContext() == context();
    if (!wasCurrent)
        makeCurrent();
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = MakeTileTexture(*this, rgba, width, height);
    const bool failed = glGetError() != GL_NO_ERROR;
    if (failed)
        glDeleteTextures(1, &name);
    if (!wasCurrent)
        doneCurrent();
    if (failed)
        return std::nullopt;
    return int64_t(name);
}

int GlCanvas::largestTextureSide() const {
    // Before the context exists the driver's limit is not known yet.
    if (maxTextureSize_ <= 0)
        return platform::kLargestTextureSide;
    return std::min(maxTextureSize_, platform::kLargestTextureSide);
}

void GlCanvas::deleteTexture(int64_t texture) {
    if (!context() || texture <= 0)
        return;
    const bool wasCurrent = QOpenGLContext::currentContext() == context();
    if (!wasCurrent)
        makeCurrent();
    const GLuint name = GLuint(texture);
    glDeleteTextures(1, &name);
    if (!wasCurrent)
        doneCurrent();
}

} // namespace brixa::gui
