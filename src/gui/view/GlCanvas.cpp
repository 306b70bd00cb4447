#include "view/GlCanvas.h"

#include "platform/ViewFont.h"
#include "view/CanvasInput.h"
#include "view/MapView.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QWheelEvent>
#include <vector>

namespace brixa::gui {

namespace {

// Positions in the current projection, texture coordinates; colour and
// texturing come from uniforms. GLSL 1.20 runs on every desktop profile.
const char* const kVertexShader = R"(#version 120
attribute vec2 position;
attribute vec2 texCoord;
uniform mat4 projection;
varying vec2 uv;
void main() {
    uv = texCoord;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 120
uniform vec4 colour;
uniform bool textured;
uniform sampler2D image;
varying vec2 uv;
void main() {
    gl_FragColor = textured ? texture2D(image, uv) * colour : colour;
}
)";

struct Vertex {
    GLfloat x, y, u, v;
};

QColor toQColor(const view::Colour& colour) {
    return QColor::fromRgbF(colour.red, colour.green, colour.blue, colour.alpha);
}

QMatrix4x4 orthographic(float left, float right, float bottom, float top) {
    QMatrix4x4 matrix;
    matrix.ortho(left, right, bottom, top, -1.0f, 1.0f);
    return matrix;
}

// Where each op's vertices lie in the frame's one vertex buffer.
struct VertexRange {
    GLint first = 0;
    GLsizei count = 0;
};

// All vertices of a list, gathered so they are uploaded once per paint.
class VertexGatherer {
public:
    explicit VertexGatherer(std::vector<Vertex>& out) : out_(out) {}

    // The four corners of each quad as they are; the shared index buffer
    // makes two triangles of them. A batch starts on a multiple of four.
    VertexRange operator()(const view::QuadBatchOp& op) {
        out_.resize((out_.size() + 3) / 4 * 4);
        const VertexRange range = start();
        const std::size_t quads = op.corners.size() / 4;
        out_.resize(out_.size() + quads * 4);
        Vertex* to = out_.data() + range.first;
        for (std::size_t i = 0; i < quads * 4; ++i) {
            const view::TexturedVertex& c = op.corners[i];
            to[i] = {c.x, c.y, c.u, c.v};
        }
        return finish(range);
    }

    VertexRange operator()(const view::LinesOp& op) {
        const VertexRange range = start();
        // Thin lines run through pixel centres, so they are one pixel wide
        // wherever they lie.
        const float shift = int(op.width) % 2 == 1 ? 0.5f : 0.0f;
        for (const view::Point& point : op.points)
            out_.push_back({point.x + shift, point.y + shift, 0.0f, 0.0f});
        return finish(range);
    }

    VertexRange operator()(const view::FillRectOp& op) {
        const VertexRange range = start();
        for (const auto& [x, y] : {std::pair{op.left, op.top},
                                   {op.right, op.top},
                                   {op.right, op.bottom},
                                   {op.left, op.top},
                                   {op.right, op.bottom},
                                   {op.left, op.bottom}})
            out_.push_back({x, y, 0.0f, 0.0f});
        return finish(range);
    }

    template <typename Op> VertexRange operator()(const Op&) { return {}; }

private:
    VertexRange start() const { return {GLint(out_.size()), 0}; }
    VertexRange finish(VertexRange range) const {
        range.count = GLsizei(out_.size()) - range.first;
        return range;
    }

    std::vector<Vertex>& out_;
};

} // namespace

// Runs one draw list inside paintGL. GL work happens between the painter's
// native-painting brackets; text leaves them for the moment it is drawn.
class GlCanvas::Executor {
public:
    Executor(GlCanvas& canvas, QPainter& painter)
        : canvas_(canvas), painter_(painter),
          projection_(orthographic(0.0f, float(canvas.width()), float(canvas.height()), 0.0f)) {}

    void run(const view::DrawList& list) {
        std::vector<Vertex> vertices;
        ranges_.reserve(list.ops.size());
        VertexGatherer gather(vertices);
        for (const view::DrawOp& op : list.ops)
            ranges_.push_back(std::visit(gather, op));

        painter_.beginNativePainting();
        canvas_.vertices_.bind();
        canvas_.vertices_.allocate(vertices.data(), int(vertices.size() * sizeof(Vertex)));
        canvas_.vertexArray_.bind();
        canvas_.ensureQuadIndices(vertices.size() / 4);
        restoreState();
        for (current_ = 0; current_ < list.ops.size(); ++current_)
            std::visit([this](const auto& entry) { execute(entry); }, list.ops[current_]);
        finish();
        painter_.endNativePainting();
    }

private:
    void restoreState() {
        const qreal ratio = canvas_.devicePixelRatioF();
        canvas_.glViewport(0, 0, GLsizei(canvas_.width() * ratio),
                           GLsizei(canvas_.height() * ratio));
        canvas_.glEnable(GL_BLEND);
        applyBlend();
        canvas_.glDisable(GL_DEPTH_TEST);
        canvas_.glDisable(GL_SCISSOR_TEST);
        canvas_.vertexArray_.bind();
        canvas_.program_->bind();
        canvas_.vertices_.bind();
        canvas_.quadIndices_.bind();
        const int position = canvas_.program_->attributeLocation("position");
        const int texCoord = canvas_.program_->attributeLocation("texCoord");
        canvas_.program_->enableAttributeArray(position);
        canvas_.program_->enableAttributeArray(texCoord);
        canvas_.program_->setAttributeBuffer(position, GL_FLOAT, offsetof(Vertex, x), 2,
                                             sizeof(Vertex));
        canvas_.program_->setAttributeBuffer(texCoord, GL_FLOAT, offsetof(Vertex, u), 2,
                                             sizeof(Vertex));
        canvas_.program_->setUniformValue("projection", projection_);
        canvas_.program_->setUniformValue("image", 0);
        canvas_.glActiveTexture(GL_TEXTURE0);
        if (texture_ != view::kNoTexture)
            canvas_.glBindTexture(GL_TEXTURE_2D, GLuint(texture_));
    }

    void finish() {
        canvas_.vertexArray_.release();
        canvas_.quadIndices_.release();
        canvas_.vertices_.release();
        canvas_.program_->release();
        canvas_.glBindTexture(GL_TEXTURE_2D, 0);
        canvas_.glLineWidth(1.0f);
    }

    // The view has no alpha channel of its own: blending never touches the
    // framebuffer's alpha, which the clear leaves at 1, so the page is opaque.
    void applyBlend() {
        if (blend_ == view::BlendMode::Replace)
            canvas_.glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ZERO, GL_ONE);
        else
            canvas_.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }

    void draw(GLenum mode, const view::Colour& colour, bool textured) {
        const VertexRange range = ranges_[current_];
        if (range.count == 0)
            return;
        canvas_.program_->setUniformValue("colour", toQColor(colour));
        canvas_.program_->setUniformValue("textured", textured);
        canvas_.glDrawArrays(mode, range.first, range.count);
    }

    void execute(const view::ClearOp& op) {
        canvas_.glClearColor(op.colour.red, op.colour.green, op.colour.blue, 1.0f);
        canvas_.glClear(GL_COLOR_BUFFER_BIT);
    }

    void execute(const view::SetProjectionOp& op) {
        projection_ = orthographic(op.left, op.right, op.bottom, op.top);
        canvas_.program_->setUniformValue("projection", projection_);
    }

    void execute(const view::SetBlendOp& op) {
        blend_ = op.mode;
        applyBlend();
    }

    void execute(const view::BindTextureOp& op) {
        texture_ = op.texture;
        canvas_.glBindTexture(GL_TEXTURE_2D,
                              op.texture == view::kNoTexture ? 0 : GLuint(op.texture));
    }

    void execute(const view::QuadBatchOp& op) {
        const VertexRange range = ranges_[current_];
        if (range.count < 4)
            return;
        canvas_.program_->setUniformValue("colour", toQColor(op.colour));
        canvas_.program_->setUniformValue("textured", texture_ != view::kNoTexture);
        const std::uintptr_t firstIndex = std::uintptr_t(range.first) / 4 * 6;
        canvas_.glDrawElements(GL_TRIANGLES, range.count / 4 * 6, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(firstIndex * sizeof(GLuint)));
    }

    void execute(const view::LinesOp& op) {
        const GLenum mode = op.shape == view::LineShape::Segments ? GL_LINES
                            : op.shape == view::LineShape::Strip  ? GL_LINE_STRIP
                                                                  : GL_LINE_LOOP;
        canvas_.glLineWidth(op.width);
        draw(mode, op.colour, false);
        canvas_.glLineWidth(1.0f);
    }

    void execute(const view::FillRectOp& op) { draw(GL_TRIANGLES, op.colour, false); }

    void execute(const view::TextOp& op) {
        finish();
        painter_.endNativePainting();
        // The font the tab labels were measured with.
        painter_.setFont(MapViewFont());
        painter_.setRenderHint(QPainter::TextAntialiasing, false);
        // Only glyph pixels are written, as with bitmap text; replacing means
        // they are written opaque.
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        QColor pen = toQColor(op.colour);
        if (blend_ == view::BlendMode::Replace)
            pen.setAlphaF(1.0f);
        painter_.setPen(pen);
        painter_.drawText(QPoint(op.x, op.y), QString::fromStdString(op.text));
        painter_.beginNativePainting();
        restoreState();
    }

    GlCanvas& canvas_;
    QPainter& painter_;
    QMatrix4x4 projection_;
    view::BlendMode blend_ = view::BlendMode::Alpha;
    int64_t texture_ = view::kNoTexture;
    std::vector<VertexRange> ranges_;
    std::size_t current_ = 0;
};

GlCanvas::GlCanvas(QWidget* parent) : QOpenGLWidget(parent) {
    setAccessibleName("Map View");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

GlCanvas::~GlCanvas() {
    releaseGl();
    // The base class destroys the context later, when this part is gone.
    if (context())
        disconnect(context(), nullptr, this, nullptr);
}

void GlCanvas::setEngine(view::MapView* engine) {
    engine_ = engine;
    if (engine_)
        engine_->resize(width(), height());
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
    vertices_.destroy();
    quadIndices_.destroy();
    quadIndexCapacity_ = 0;
    vertexArray_.destroy();
    program_.reset();
    doneCurrent();
}

void GlCanvas::initializeGL() {
    initializeOpenGLFunctions();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GlCanvas::releaseGl,
            Qt::DirectConnection);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

    program_ = std::make_unique<QOpenGLShaderProgram>();
    program_->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
    program_->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
    if (!program_->link())
        qWarning("Map view shaders failed to link: %s", qPrintable(program_->log()));
    vertexArray_.create();
    vertices_.create();
    vertices_.setUsagePattern(QOpenGLBuffer::StreamDraw);
    quadIndices_.create();
    quadIndices_.setUsagePattern(QOpenGLBuffer::StaticDraw);
    emit contextReady();
}

void GlCanvas::resizeGL(int width, int height) {
    glViewport(0, 0, width, height);
    if (engine_)
        engine_->resize(this->width(), this->height());
}

void GlCanvas::paintGL() {
    if (!engine_ || !program_ || !program_->isLinked()) {
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    QElapsedTimer timer;
    timer.start();
    engine_->resize(width(), height());
    // Every change the cursor follows (a tool chosen by key, a page switch)
    // ends with a repaint.
    setCursor(cursorFor(engine_->cursor()));
    view::DrawList list = engine_->Draw();
    QPainter painter(this);
    Executor(*this, painter).run(list);
    painter.end();
    engine_->Recycle(std::move(list));
    glFinish();
    lastPaintMs_ = double(timer.nsecsElapsed()) / 1.0e6;
}

// Two triangles (0, 1, 2) and (0, 2, 3) for each of `quads` quads of four
// corners; made again only when a frame has more quads than ever before.
void GlCanvas::ensureQuadIndices(std::size_t quads) {
    if (quads <= quadIndexCapacity_)
        return;
    const std::size_t capacity = std::max<std::size_t>(quads, quadIndexCapacity_ * 2);
    std::vector<GLuint> indices;
    indices.reserve(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
        const GLuint base = GLuint(q * 4);
        for (GLuint corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + corner);
    }
    quadIndices_.bind();
    quadIndices_.allocate(indices.data(), int(indices.size() * sizeof(GLuint)));
    quadIndexCapacity_ = capacity;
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
    engine_->wheel(event->angleDelta().y());
    afterEngineCall();
    event->accept();
}

void GlCanvas::keyPressEvent(QKeyEvent* event) {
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
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Rows of four-byte pixels need no unpacking alignment of their own; the
    // painter's glyph cache, sharing the context, relies on the default one.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const bool failed = glGetError() != GL_NO_ERROR;
    glBindTexture(GL_TEXTURE_2D, 0);
    if (failed)
        glDeleteTextures(1, &name);
    if (!wasCurrent)
        doneCurrent();
    if (failed)
        return std::nullopt;
    return int64_t(name);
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
