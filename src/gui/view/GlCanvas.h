#pragma once

#include "platform/TextureUploader.h"
#include "view/DrawList.h"

#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QOpenGLWidget>
#include <functional>
#include <memory>

class QPainter;

namespace brixa::gui {

// The OpenGL view: asks its source for a draw list on every paint and executes
// it. Also the texture store of the engine's tilesets and icons.
class GlCanvas final : public QOpenGLWidget,
                       protected QOpenGLFunctions,
                       public platform::TextureUploader {
    Q_OBJECT
public:
    // Builds the operations of one paint for a view of the given pixel size.
    using DrawListSource = std::function<view::DrawList(int width, int height)>;

    explicit GlCanvas(QWidget* parent = nullptr);
    ~GlCanvas() override;

    void setDrawListSource(DrawListSource source) { source_ = std::move(source); }

    // Needs the GL context, which exists once the widget has been shown;
    // before that every upload is refused.
    std::optional<int64_t> uploadRgba(const uint8_t* rgba, int width, int height) override;
    void deleteTexture(int64_t texture) override;

signals:
    // The GL context exists; textures can be made from now on.
    void contextReady();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    class Executor;

    void releaseGl();

    DrawListSource source_;
    std::unique_ptr<QOpenGLShaderProgram> program_;
    QOpenGLBuffer vertices_{QOpenGLBuffer::VertexBuffer};
    QOpenGLVertexArrayObject vertexArray_;
    int maxTextureSize_ = 0;
};

} // namespace brixa::gui
