#include "gui/view/DrawListRenderer.h"

#include "gui/view/ViewText.h"
#include "gui/platform/ViewFont.h"

#include <QOpenGLContext>
#include <QPainter>
#include <cmath>
#include <vector>

namespace brixa::gui {

namespace {

// Positions in the current projection, texture coordinates; the colour comes
// from a uniform. Drawing
// without a texture samples a white one, which leaves the colour as it is:
// one shader without a branch is the cheapest on software renderers. GLSL
// 1.20 runs on every desktop profile.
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
uniform sampler2D image;
varying vec2 uv;
void main() {
    gl_FragColor = texture2D(image, uv) * colour;
}
)";

struct Vertex {
    GLfloat x, y, u, v;
};
static_assert(sizeof(Vertex) == sizeof(view::TexturedVertex));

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

    VertexRange operator()(const view::QuadBatchOp& op) { return quads(op.corners); }
    VertexRange operator()(const view::PictureOp& op) { return quads(op.corners); }
    VertexRange operator()(const view::ViewPixelsOp& op) { return quads(op.corners); }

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
    // The four corners of each quad as they are; the shared index buffer
    // makes two triangles of them. A batch starts on a multiple of four.
    VertexRange quads(const std::vector<view::TexturedVertex>& corners) {
        out_.resize((out_.size() + 3) / 4 * 4);
        const VertexRange range = start();
        const std::size_t count = corners.size() / 4;
        out_.resize(out_.size() + count * 4);
        Vertex* to = out_.data() + range.first;
        for (std::size_t i = 0; i < count * 4; ++i) {
            const view::TexturedVertex& c = corners[i];
            to[i] = {c.x, c.y, c.u, c.v};
        }
        return finish(range);
    }

    VertexRange start() const { return {GLint(out_.size()), 0}; }
    VertexRange finish(VertexRange range) const {
        range.count = GLsizei(out_.size()) - range.first;
        return range;
    }

    std::vector<Vertex>& out_;
};

} // namespace

// Runs one draw list. GL work happens between the painter's native-painting
// brackets; text leaves them for the moment it is drawn.
class DrawListRenderer::Executor {
public:
    Executor(DrawListRenderer& renderer, QPainter& painter, int width, int height, qreal ratio)
        : r_(renderer), painter_(painter), width_(width), height_(height), ratio_(ratio),
          projection_(orthographic(0.0f, float(width), float(height), 0.0f)) {}

    // The whole list once when `clips` is empty, otherwise once inside each
    // of the view rectangles, with the pictures' changes copied the first time.
    void run(const view::DrawList& list, const std::vector<view::PixelRect>& clips) {
        std::vector<Vertex> vertices;
        ranges_.reserve(list.ops.size());
        VertexGatherer gather(vertices);
        for (const view::DrawOp& op : list.ops)
            ranges_.push_back(std::visit(gather, op));

        painter_.beginNativePainting();
        for (const uint64_t id : list.released)
            r_.forget(id);
        r_.vertices_.bind();
        r_.vertices_.allocate(vertices.data(), int(vertices.size() * sizeof(Vertex)));
        r_.vertexArray_.bind();
        r_.ensureQuadIndices(vertices.size() / 4);
        const std::size_t passes = std::max<std::size_t>(clips.size(), 1);
        for (std::size_t pass = 0; pass < passes; ++pass) {
            clip_ = clips.empty() ? nullptr : &clips[pass];
            copyChanges_ = pass == 0;
            restoreState();
            for (current_ = 0; current_ < list.ops.size(); ++current_)
                std::visit([this](const auto& entry) { execute(entry); }, list.ops[current_]);
        }
        finish();
        painter_.endNativePainting();
    }

private:
    QOpenGLShaderProgram& program() { return *r_.program_; }

    void restoreState() {
        r_.glViewport(0, 0, GLsizei(width_ * ratio_), GLsizei(height_ * ratio_));
        applyBlend();
        r_.glDisable(GL_DEPTH_TEST);
        applyClip();
        r_.vertexArray_.bind();
        program().bind();
        r_.quadIndices_.bind();
        program().enableAttributeArray(r_.where_.position);
        program().enableAttributeArray(r_.where_.texCoord);
        pointAttributesAt(r_.vertices_.bufferId());
        program().setUniformValue(r_.where_.projection, projection_);
        program().setUniformValue(r_.where_.image, 0);
        r_.glActiveTexture(GL_TEXTURE0);
        bindTexture();
    }

    // The scissor box of the clip, in the framebuffer's pixels from its
    // bottom-left corner.
    void applyClip() {
        if (!clip_) {
            r_.glDisable(GL_SCISSOR_TEST);
            return;
        }
        const auto device = [this](int value) { return int(std::floor(value * ratio_)); };
        const auto deviceUp = [this](int value) { return int(std::ceil(value * ratio_)); };
        const int left = device(clip_->left);
        const int bottom = device(height_ - clip_->bottom);
        r_.glEnable(GL_SCISSOR_TEST);
        r_.glScissor(left, bottom, deviceUp(clip_->right) - left,
                     deviceUp(height_ - clip_->top) - bottom);
    }

    void bindTexture() {
        r_.glBindTexture(GL_TEXTURE_2D,
                         texture_ == view::kNoTexture ? r_.white_ : GLuint(texture_));
    }

    void pointAttributesAt(GLuint buffer) {
        r_.glBindBuffer(GL_ARRAY_BUFFER, buffer);
        program().setAttributeBuffer(r_.where_.position, GL_FLOAT, offsetof(Vertex, x), 2,
                                     sizeof(Vertex));
        program().setAttributeBuffer(r_.where_.texCoord, GL_FLOAT, offsetof(Vertex, u), 2,
                                     sizeof(Vertex));
    }

    void finish() {
        r_.vertexArray_.release();
        r_.quadIndices_.release();
        r_.glBindBuffer(GL_ARRAY_BUFFER, 0);
        program().release();
        r_.glBindTexture(GL_TEXTURE_2D, 0);
        r_.glLineWidth(1.0f);
        r_.glDisable(GL_SCISSOR_TEST);
    }

    // The view has no alpha channel of its own: blending never touches the
    // framebuffer's alpha, which the clear leaves at 1, so the page is opaque.
    // Opaque sources write alpha 1 themselves.
    void applyBlend() {
        if (blend_ == view::BlendMode::Opaque) {
            r_.glDisable(GL_BLEND);
            return;
        }
        r_.glEnable(GL_BLEND);
        if (blend_ == view::BlendMode::Replace)
            r_.glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ZERO, GL_ONE);
        else
            r_.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }

    void setColour(const view::Colour& colour) {
        program().setUniformValue(r_.where_.colour, ToQColor(colour));
    }

    // Lines and rectangles are never textured.
    void draw(GLenum mode, const view::Colour& colour) {
        const VertexRange range = ranges_[current_];
        if (range.count == 0)
            return;
        setColour(colour);
        if (texture_ != view::kNoTexture)
            r_.glBindTexture(GL_TEXTURE_2D, r_.white_);
        r_.glDrawArrays(mode, range.first, range.count);
        if (texture_ != view::kNoTexture)
            bindTexture();
    }

    void execute(const view::ClearOp& op) {
        r_.glClearColor(op.colour.red, op.colour.green, op.colour.blue, 1.0f);
        r_.glClear(GL_COLOR_BUFFER_BIT);
    }

    void execute(const view::SetProjectionOp& op) {
        projection_ = orthographic(op.left, op.right, op.bottom, op.top);
        program().setUniformValue(r_.where_.projection, projection_);
    }

    void execute(const view::SetBlendOp& op) {
        blend_ = op.mode;
        applyBlend();
    }

    void execute(const view::BindTextureOp& op) {
        texture_ = op.texture;
        bindTexture();
    }

    void execute(const view::QuadBatchOp& op) {
        const VertexRange range = ranges_[current_];
        if (range.count < 4)
            return;
        setColour(op.colour);
        drawQuads(std::uintptr_t(range.first) / 4 * 6, range.count / 4);
    }

    // The picture's opaque quads with blending off, then the rest blended.
    void execute(const view::PictureOp& op) {
        const VertexRange range = ranges_[current_];
        r_.bindPicture(op, copyChanges_);
        const auto quads = GLsizei(range.count / 4);
        const GLsizei opaque = std::min(GLsizei(op.opaqueQuads), quads);
        const std::uintptr_t firstIndex = std::uintptr_t(range.first) / 4 * 6;
        setColour(op.colour);
        if (opaque > 0) {
            r_.glDisable(GL_BLEND);
            drawQuads(firstIndex, opaque);
            applyBlend();
        }
        if (quads > opaque)
            drawQuads(firstIndex + std::uintptr_t(opaque) * 6, quads - opaque);
        bindTexture();
    }

    // Copied into the framebuffer where the sizes match and copies are
    // supported (the software rasterisers copy far faster than they draw),
    // otherwise drawn as an opaque quad.
    void execute(const view::ViewPixelsOp& op) {
        const Picture& picture = r_.bindViewPixels(op, copyChanges_);
        const auto width = GLsizei(std::lround(width_ * ratio_));
        const auto height = GLsizei(std::lround(height_ * ratio_));
        if (r_.extra_ && picture.framebuffer && op.width == width && op.height == height) {
            GLint target = 0;
            r_.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
            r_.extra_->glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.framebuffer);
            r_.extra_->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target));
            // Only the clip's pixels, without the scissor: a plain copy is
            // the renderers' fastest path.
            GLint box[4] = {0, 0, width, height};
            if (clip_)
                r_.glGetIntegerv(GL_SCISSOR_BOX, box);
            r_.glDisable(GL_SCISSOR_TEST);
            r_.extra_->glBlitFramebuffer(box[0], box[1], box[0] + box[2], box[1] + box[3], box[0],
                                         box[1], box[0] + box[2], box[1] + box[3],
                                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
            r_.glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
            applyClip();
        } else {
            const VertexRange range = ranges_[current_];
            setColour(view::Colour{1.0f, 1.0f, 1.0f, 1.0f});
            r_.glDisable(GL_BLEND);
            drawQuads(std::uintptr_t(range.first) / 4 * 6, range.count / 4);
            applyBlend();
        }
        bindTexture();
    }

    void drawQuads(std::uintptr_t firstIndex, GLsizei quads) {
        r_.glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(firstIndex * sizeof(GLuint)));
    }

    void execute(const view::LinesOp& op) {
        const GLenum mode = op.shape == view::LineShape::Segments ? GL_LINES
                            : op.shape == view::LineShape::Strip  ? GL_LINE_STRIP
                                                                  : GL_LINE_LOOP;
        r_.glLineWidth(op.width);
        draw(mode, op.colour);
        r_.glLineWidth(1.0f);
    }

    void execute(const view::FillRectOp& op) { draw(GL_TRIANGLES, op.colour); }

    void execute(const view::TextOp& op) {
        finish();
        painter_.endNativePainting();
        DrawViewText(painter_, op, blend_);
        painter_.beginNativePainting();
        restoreState();
    }

    DrawListRenderer& r_;
    QPainter& painter_;
    int width_;
    int height_;
    qreal ratio_;
    QMatrix4x4 projection_;
    view::BlendMode blend_ = view::BlendMode::Alpha;
    int64_t texture_ = view::kNoTexture;
    std::vector<VertexRange> ranges_;
    std::size_t current_ = 0;
    const view::PixelRect* clip_ = nullptr;
    bool copyChanges_ = true;
};

bool DrawListRenderer::initialize() {
    initializeOpenGLFunctions();
    // Framebuffer copies came with OpenGL 3.0 (and OpenGL ES 3.0).
    QOpenGLContext* context = QOpenGLContext::currentContext();
    const QPair<int, int> version = context->format().version();
    if (version >= qMakePair(3, 0) || context->hasExtension("GL_EXT_framebuffer_blit") ||
        context->hasExtension("GL_ARB_framebuffer_object"))
        extra_ = context->extraFunctions();
    program_ = std::make_unique<QOpenGLShaderProgram>();
    program_->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
    program_->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
    if (!program_->link()) {
        qWarning("Map view shaders failed to link: %s", qPrintable(program_->log()));
        return false;
    }
    where_.position = program_->attributeLocation("position");
    where_.texCoord = program_->attributeLocation("texCoord");
    where_.projection = program_->uniformLocation("projection");
    where_.colour = program_->uniformLocation("colour");
    where_.image = program_->uniformLocation("image");
    vertexArray_.create();
    vertices_.create();
    vertices_.setUsagePattern(QOpenGLBuffer::StreamDraw);
    quadIndices_.create();
    quadIndices_.setUsagePattern(QOpenGLBuffer::StaticDraw);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void DrawListRenderer::release() {
    forgetFrame();
    for (const auto& [id, picture] : pictures_) {
        if (picture.framebuffer)
            glDeleteFramebuffers(1, &picture.framebuffer);
        glDeleteTextures(1, &picture.texture);
    }
    pictures_.clear();
    extra_ = nullptr;
    if (white_)
        glDeleteTextures(1, &white_);
    white_ = 0;
    vertices_.destroy();
    quadIndices_.destroy();
    quadIndexCapacity_ = 0;
    vertexArray_.destroy();
    program_.reset();
}

void DrawListRenderer::run(QPainter& painter, const view::DrawList& list, int width, int height,
                           qreal ratio) {
    Executor(*this, painter, width, height, ratio).run(list, {});
}

view::DrawList DrawListRenderer::paintChanges(QPainter& painter, view::DrawList list, int width,
                                              int height, qreal ratio) {
    const view::FrameDamage& damage = shown_.damageFor(list, width, height, ratio);
    if (damage.whole || !damage.rects.empty()) {
        Executor(*this, painter, width, height, ratio).run(list, damage.rects);
    } else {
        // Nothing to draw, but pictures no longer used are still let go.
        for (const uint64_t id : list.released)
            forget(id);
    }
    return shown_.show(std::move(list));
}

void DrawListRenderer::forgetFrame() {
    shown_.forget();
}

// Two triangles (0, 1, 2) and (0, 2, 3) for each of `quads` quads of four
// corners; made again only when a frame has more quads than ever before.
void DrawListRenderer::ensureQuadIndices(std::size_t quads) {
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

// Made the first time the id is met, and again when its size changes; after
// that only the rectangles the op names as changed are copied.
bool DrawListRenderer::makeTexture(Picture& picture, int width, int height, const uint8_t* rgba) {
    const bool fresh = picture.texture == 0 || picture.width != width || picture.height != height;
    if (picture.texture == 0)
        glGenTextures(1, &picture.texture);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    if (!fresh)
        return false;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    picture.width = width;
    picture.height = height;
    return true;
}

namespace {

// Copies the rectangles of an image `width` pixels wide, in texture rows,
// into the bound texture.
void copyRects(QOpenGLFunctions& gl, const std::vector<view::PixelRect>& rects, const uint8_t* rgba,
               int width) {
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
    for (const view::PixelRect& part : rects) {
        if (part.empty())
            continue;
        const std::size_t offset =
            (std::size_t(part.top) * std::size_t(width) + std::size_t(part.left)) * 4;
        gl.glTexSubImage2D(GL_TEXTURE_2D, 0, part.left, part.top, part.right - part.left,
                           part.bottom - part.top, GL_RGBA, GL_UNSIGNED_BYTE, rgba + offset);
    }
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

} // namespace

// Made the first time the id is met, and again when its size changes; after
// that only the rectangles the op names as changed are copied.
void DrawListRenderer::bindPicture(const view::PictureOp& op, bool copyChanges) {
    Picture& picture = pictures_[op.id];
    if (!op.rgba || op.width <= 0 || op.height <= 0) {
        if (picture.texture == 0)
            glGenTextures(1, &picture.texture);
        glBindTexture(GL_TEXTURE_2D, picture.texture);
        return;
    }
    if (makeTexture(picture, op.width, op.height, op.rgba) || !copyChanges)
        return;
    std::vector<view::PixelRect> rects;
    for (const view::PixelRect& rect : op.changed)
        rects.push_back(view::Intersection(rect, {0, 0, op.width, op.height}));
    copyRects(*this, rects, op.rgba, op.width);
}

const DrawListRenderer::Picture& DrawListRenderer::bindViewPixels(const view::ViewPixelsOp& op,
                                                                  bool copyChanges) {
    Picture& picture = pictures_[op.id];
    if (!op.rgba || op.width <= 0 || op.height <= 0) {
        if (picture.texture == 0)
            glGenTextures(1, &picture.texture);
        glBindTexture(GL_TEXTURE_2D, picture.texture);
        return picture;
    }
    const bool fresh = makeTexture(picture, op.width, op.height, op.rgba);
    if (!fresh && copyChanges) {
        // The rows are stored bottom first: a rectangle from the top lies
        // that far from the texture's end.
        std::vector<view::PixelRect> rects;
        for (const view::PixelRect& rect : op.changed) {
            const view::PixelRect part = view::Intersection(rect, {0, 0, op.width, op.height});
            rects.push_back({part.left, op.height - part.bottom, part.right, op.height - part.top});
        }
        copyRects(*this, rects, op.rgba, op.width);
    }
    if (extra_ && picture.framebuffer == 0) {
        GLint target = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        glGenFramebuffers(1, &picture.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.texture,
                               0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteFramebuffers(1, &picture.framebuffer);
            picture.framebuffer = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    }
    return picture;
}

void DrawListRenderer::forget(uint64_t id) {
    const auto found = pictures_.find(id);
    if (found == pictures_.end())
        return;
    if (found->second.framebuffer)
        glDeleteFramebuffers(1, &found->second.framebuffer);
    if (found->second.texture)
        glDeleteTextures(1, &found->second.texture);
    pictures_.erase(found);
}

} // namespace brixa::gui
