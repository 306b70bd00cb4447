#include "view/GlCanvas.h"

#include <QPainter>
#include <type_traits>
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

} // namespace

// Runs one draw list inside paintGL. GL work happens between the painter's
// native-painting brackets; text leaves them for the moment it is drawn.
class GlCanvas::Executor {
public:
    Executor(GlCanvas& canvas, QPainter& painter)
        : canvas_(canvas), painter_(painter),
          projection_(orthographic(0.0f, float(canvas.width()), float(canvas.height()), 0.0f)) {}

    void run(const view::DrawList& list) {
        painter_.beginNativePainting();
        restoreState();
        for (const view::DrawOp& op : list.ops)
            std::visit([this](const auto& entry) { execute(entry); }, op);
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
        canvas_.vertices_.release();
        canvas_.program_->release();
        canvas_.vertexArray_.release();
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

    void draw(GLenum mode, const std::vector<Vertex>& vertices, const view::Colour& colour,
              bool textured) {
        if (vertices.empty())
            return;
        canvas_.vertices_.allocate(vertices.data(), int(vertices.size() * sizeof(Vertex)));
        canvas_.program_->setUniformValue("colour", toQColor(colour));
        canvas_.program_->setUniformValue("textured", textured);
        canvas_.glDrawArrays(mode, 0, GLsizei(vertices.size()));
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
        // Two triangles per quad, corners in the order given.
        std::vector<Vertex> vertices;
        vertices.reserve(op.corners.size() / 4 * 6);
        for (std::size_t i = 0; i + 3 < op.corners.size(); i += 4) {
            for (std::size_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                const view::TexturedVertex& c = op.corners[i + corner];
                vertices.push_back({c.x, c.y, c.u, c.v});
            }
        }
        draw(GL_TRIANGLES, vertices, op.colour, texture_ != view::kNoTexture);
    }

    void execute(const view::LinesOp& op) {
        std::vector<Vertex> vertices;
        vertices.reserve(op.points.size());
        for (const view::Point& point : op.points)
            vertices.push_back({point.x, point.y, 0.0f, 0.0f});
        const GLenum mode = op.shape == view::LineShape::Segments ? GL_LINES
                            : op.shape == view::LineShape::Strip  ? GL_LINE_STRIP
                                                                  : GL_LINE_LOOP;
        canvas_.glLineWidth(op.width);
        draw(mode, vertices, op.colour, false);
        canvas_.glLineWidth(1.0f);
    }

    void execute(const view::FillRectOp& op) {
        const std::vector<Vertex> vertices{
            {op.left, op.top, 0, 0}, {op.right, op.top, 0, 0},    {op.right, op.bottom, 0, 0},
            {op.left, op.top, 0, 0}, {op.right, op.bottom, 0, 0}, {op.left, op.bottom, 0, 0},
        };
        draw(GL_TRIANGLES, vertices, op.colour, false);
    }

    void execute(const view::TextOp& op) {
        finish();
        painter_.endNativePainting();
        // Hard-edged glyphs, as the bitmap font of the original view.
        QFont font = canvas_.font();
        font.setStyleStrategy(QFont::NoAntialias);
        painter_.setFont(font);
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
};

GlCanvas::GlCanvas(QWidget* parent) : QOpenGLWidget(parent) {}

GlCanvas::~GlCanvas() {
    releaseGl();
    // The base class destroys the context later, when this part is gone.
    if (context())
        disconnect(context(), nullptr, this, nullptr);
}

void GlCanvas::releaseGl() {
    if (!context())
        return;
    makeCurrent();
    vertices_.destroy();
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
    emit contextReady();
}

void GlCanvas::resizeGL(int width, int height) {
    glViewport(0, 0, width, height);
}

void GlCanvas::paintGL() {
    if (!source_ || !program_ || !program_->isLinked()) {
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const view::DrawList list = source_(width(), height());
    QPainter painter(this);
    Executor(*this, painter).run(list);
}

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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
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
