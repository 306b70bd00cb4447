#include "gui/view/GlSurface.h"

#include "platform/TextureUploader.h"
#include "gui/view/GlTileTexture.h"
#include "view/MapView.h"

#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>

namespace brixa::gui {

GlSurface::GlSurface(QWidget* parent) : QOpenGLWidget(parent) {
    // The canvas below takes the mouse and the keyboard.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The framebuffer keeps the last paint, so a paint draws only what changed.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

GlSurface::~GlSurface() {
    releaseGl();
    // The base class destroys the context later, when this part is gone.
    if (context())
        disconnect(context(), nullptr, this, nullptr);
}

void GlSurface::setEngine(view::MapView* engine, std::function<void()> beforePaint) {
    engine_ = engine;
    beforePaint_ = std::move(beforePaint);
    update();
}

void GlSurface::releaseGl() {
    if (!context())
        return;
    makeCurrent();
    renderer_.release();
    doneCurrent();
}

void GlSurface::initializeGL() {
    initializeOpenGLFunctions();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GlSurface::releaseGl,
            Qt::DirectConnection);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    renderer_.initialize();
    emit contextReady();
}

void GlSurface::resizeGL(int width, int height) {
    glViewport(0, 0, width, height);
    renderer_.forgetFrame(); // a framebuffer of the new size
}

void GlSurface::paintGL() {
    if (!engine_ || !renderer_.ready()) {
        glClear(GL_COLOR_BUFFER_BIT);
        renderer_.forgetFrame();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    if (beforePaint_)
        beforePaint_();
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

std::optional<int64_t> GlSurface::uploadRgba(const uint8_t* rgba, int width, int height) {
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

int GlSurface::largestTextureSide() const {
    // Before the context exists the driver's limit is not known yet.
    if (maxTextureSize_ <= 0)
        return platform::kLargestTextureSide;
    return std::min(maxTextureSize_, platform::kLargestTextureSide);
}

void GlSurface::deleteTexture(int64_t texture) {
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
