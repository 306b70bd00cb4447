#pragma once

#include "view/DrawList.h"
#include "view/FrameDamage.h"
#include "gui/view/ShownFrame.h"

#include <QImage>
#include <cstdint>
#include <unordered_map>

namespace brixa::gui {

// Executes the engine's draw lists with QPainter into a kept picture of the
// view, pixel for pixel as the GL renderer fills its framebuffer: fills and
// textured quads cover the pixels whose centres they hold, thin lines leave
// out their last pixel, textures are sampled at the nearest texel. A new
// list is drawn only where it differs from the one drawn last. Also the
// store of the textures the lists bind.
class RasterRenderer {
public:
    // A texture of `width` x `height` RGBA pixels (top row first), named by
    // the returned number.
    int64_t addTexture(const uint8_t* rgba, int width, int height);
    void deleteTexture(int64_t texture);

    // Brings the picture up to date with `list` for a view of width x height
    // pixels at the given device pixel ratio, and hands back the list drawn
    // before. Everything is drawn after forgetFrame() or a change of size.
    view::DrawList paintChanges(view::DrawList list, int width, int height, qreal ratio);
    void forgetFrame() { shown_.forget(); }
    // What the last paintChanges drew again, in view pixels.
    const view::FrameDamage& lastDamage() const { return shown_.lastDamage(); }
    // The view's picture, in device pixels.
    const QImage& frame() const { return frame_; }

private:
    class Executor;

    QImage frame_;
    std::unordered_map<int64_t, QImage> textures_;
    int64_t nextTexture_ = 1;
    ShownFrame shown_;
};

} // namespace brixa::gui
