#pragma once

#include "view/DrawList.h"
#include "view/FrameDamage.h"
#include "gui/view/ShownFrame.h"

#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

class QPainter;

namespace brixa::gui {

// Executes the engine's draw lists with OpenGL on whatever framebuffer is
// bound: the map view's widget or an offscreen one. Keeps the pictures of
// the lists as textures until a list releases them. Every call needs the
// context it was initialised in to be current.
class DrawListRenderer : protected QOpenGLFunctions {
public:
    DrawListRenderer() = default;
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // False when the shaders do not link (the reason goes to the log).
    bool initialize();
    void release();
    bool ready() const { return program_ && program_->isLinked(); }

    // Draws the list over a view of width x height pixels at the given
    // device pixel ratio. Text is drawn by the painter, which is open on the
    // same framebuffer.
    void run(QPainter& painter, const view::DrawList& list, int width, int height, qreal ratio);
    // Draws the list where it differs from the one this renderer drew last,
    // on a framebuffer that still holds that one's picture, and hands back
    // the earlier list. Everything is drawn after forgetFrame() or a change
    // of size.
    view::DrawList paintChanges(QPainter& painter, view::DrawList list, int width, int height,
                                qreal ratio);
    // The framebuffer no longer shows the last list (a new one was made).
    void forgetFrame();
    // What the last paintChanges drew again.
    const view::FrameDamage& lastDamage() const { return shown_.lastDamage(); }

private:
    class Executor;
    struct Picture {
        GLuint texture = 0;
        GLuint framebuffer = 0; // reading a picture of the view, to copy it in
        int width = 0;
        int height = 0;
    };

    void ensureQuadIndices(std::size_t quads);
    // The picture's texture, bound, with the op's changes copied in.
    void bindPicture(const view::PictureOp& op, bool copyChanges);
    // The texture of a picture of the view, bound, with the op's changes
    // copied in, and a framebuffer reading it.
    const Picture& bindViewPixels(const view::ViewPixelsOp& op, bool copyChanges);
    // Makes the texture of `picture` from `rgba` when it is new or of
    // another size; true when it did.
    bool makeTexture(Picture& picture, int width, int height, const uint8_t* rgba);
    void forget(uint64_t id);

    std::unique_ptr<QOpenGLShaderProgram> program_;
    QOpenGLBuffer vertices_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer quadIndices_{QOpenGLBuffer::IndexBuffer};
    std::size_t quadIndexCapacity_ = 0;
    QOpenGLVertexArrayObject vertexArray_;
    std::unordered_map<uint64_t, Picture> pictures_;
    GLuint white_ = 0;                       // the texture of untextured drawing
    QOpenGLExtraFunctions* extra_ = nullptr; // with framebuffer copies, or null
    ShownFrame shown_;                       // what the framebuffer shows
    struct {
        int position = -1;
        int texCoord = -1;
        int projection = -1;
        int colour = -1;
        int image = -1;
    } where_;
};

} // namespace brixa::gui
