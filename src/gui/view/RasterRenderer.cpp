#include "gui/view/RasterRenderer.h"

#include "gui/view/ViewText.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace brixa::gui {

namespace {

// The pixels along one axis whose centres lie in [from, to): those a GL
// fill covers.
std::pair<int, int> centresWithin(float from, float to) {
    return {int(std::ceil(from - 0.5f)), int(std::ceil(to - 0.5f))};
}

// The pixels a thin GL line from `from` to `to` along its major axis
// lights: the first, never the last.
std::pair<int, int> thinLineSpan(float from, float to) {
    if (from <= to)
        return centresWithin(from, to);
    return {int(std::floor(to - 0.5f)) + 1, int(std::floor(from - 0.5f)) + 1};
}

QRect spanRect(std::pair<int, int> columns, std::pair<int, int> rows) {
    return QRect(QPoint(columns.first, rows.first), QPoint(columns.second - 1, rows.second - 1));
}

bool isWhite(const view::Colour& colour) {
    return colour.red == 1.0f && colour.green == 1.0f && colour.blue == 1.0f;
}

// An RGBA pixel as the bytes R, G, B, A lie in memory, as the picture holds it.
uint32_t opaqueFromRgba(uint32_t rgba) {
    return 0xff000000u | (rgba & 0xffu) << 16 | (rgba & 0xff00u) | (rgba >> 16 & 0xffu);
}

// The rectangle of `image` multiplied by the colour's red, green and blue,
// as GL multiplies texels by the colour.
uint32_t unorm(float value) {
    return uint32_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The colour over an opaque pixel at the given alpha (0 to 255), rounded to
// the nearest as GL's blending of 8-bit colours is.
uint32_t blended(uint32_t pixel, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    const uint32_t keep = 255 - alpha;
    const auto mix = [&](uint32_t over, uint32_t under) {
        const uint32_t sum = over * alpha + under * keep + 128;
        return (sum + (sum >> 8)) >> 8;
    };
    return 0xff000000u | mix(red, pixel >> 16 & 0xffu) << 16 | mix(green, pixel >> 8 & 0xffu) << 8 |
           mix(blue, pixel & 0xffu);
}

QImage tinted(const QImage& image, const QRect& part, const view::Colour& colour) {
    QImage copy = image.copy(part).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto scale = [](uint32_t channel, float by) {
        return uint32_t(std::lround(float(channel) * std::clamp(by, 0.0f, 1.0f)));
    };
    for (int y = 0; y < copy.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x) {
            const uint32_t p = row[x];
            row[x] = (p & 0xff000000u) | scale(p >> 16 & 0xffu, colour.red) << 16 |
                     scale(p >> 8 & 0xffu, colour.green) << 8 | scale(p & 0xffu, colour.blue);
        }
    }
    return copy;
}

} // namespace

// Runs one draw list on the picture, in device pixels.
class RasterRenderer::Executor {
public:
    Executor(RasterRenderer& renderer, int width, int height, qreal ratio)
        : r_(renderer), ratio_(float(ratio)), deviceWidth_(renderer.frame_.width()),
          deviceHeight_(renderer.frame_.height()), width_(width), height_(height),
          scaleX_(float(ratio)), scaleY_(float(ratio)) {}

    // The whole list once when `clips` is empty, otherwise once inside each
    // of the view rectangles.
    void run(const view::DrawList& list, const std::vector<view::PixelRect>& clips) {
        QPainter painter(&r_.frame_);
        painter_ = &painter;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QRect whole(0, 0, deviceWidth_, deviceHeight_);
        const std::size_t passes = std::max<std::size_t>(clips.size(), 1);
        for (std::size_t pass = 0; pass < passes; ++pass) {
            clip_ = whole;
            if (!clips.empty()) {
                const view::PixelRect& c = clips[pass];
                const int left = int(std::floor(float(c.left) * ratio_));
                const int top = int(std::floor(float(c.top) * ratio_));
                clip_ =
                    QRect(QPoint(left, top), QPoint(int(std::ceil(float(c.right) * ratio_)) - 1,
                                                    int(std::ceil(float(c.bottom) * ratio_)) - 1)) &
                    whole;
            }
            painter.setClipRect(clip_);
            left_ = 0.0f;
            top_ = 0.0f;
            scaleX_ = ratio_;
            scaleY_ = ratio_;
            blend_ = view::BlendMode::Alpha;
            texture_ = nullptr;
            for (const view::DrawOp& op : list.ops)
                std::visit([this](const auto& entry) { execute(entry); }, op);
        }
    }

private:
    QPointF map(float x, float y) const { return {(x - left_) * scaleX_, (y - top_) * scaleY_}; }

    // The device pixels a GL fill of the page rectangle covers.
    QRect cover(float x0, float y0, float x1, float y1) const {
        const QPointF a = map(x0, y0);
        const QPointF b = map(x1, y1);
        return spanRect(
            centresWithin(float(std::min(a.x(), b.x())), float(std::max(a.x(), b.x()))),
            centresWithin(float(std::min(a.y(), b.y())), float(std::max(a.y(), b.y()))));
    }

    // Replacing writes the colour as it is; the picture has no alpha to keep.
    // Written here rather than by the painter: a blended fill of most of the
    // view (the frame mask) is then one pass of this thread.
    void fill(const QRect& rect, const view::Colour& colour) {
        const QRect area = rect & clip_;
        if (area.isEmpty())
            return;
        const uint32_t red = unorm(colour.red);
        const uint32_t green = unorm(colour.green);
        const uint32_t blue = unorm(colour.blue);
        const uint32_t alpha = blend_ == view::BlendMode::Replace ? 255 : unorm(colour.alpha);
        if (alpha == 0)
            return;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(r_.frame_.scanLine(y));
            if (alpha == 255) {
                std::fill(row + area.left(), row + area.right() + 1,
                          0xff000000u | red << 16 | green << 8 | blue);
                continue;
            }
            for (int x = area.left(); x <= area.right(); ++x)
                row[x] = blended(row[x], red, green, blue, alpha);
        }
    }

    // One quad (corners clockwise from the top-left) of `image` sampled at
    // the nearest texel, multiplied by the colour; `opaque` when neither
    // the texels nor the colour let anything through.
    void drawTextured(const QImage& image, const view::TexturedVertex* corners,
                      const view::Colour& colour, bool opaque) {
        const QPointF a = map(corners[0].x, corners[0].y);
        const QPointF b = map(corners[2].x, corners[2].y);
        float x0 = float(a.x()), x1 = float(b.x()), y0 = float(a.y()), y1 = float(b.y());
        float u0 = corners[0].u * float(image.width()), u1 = corners[2].u * float(image.width());
        float v0 = corners[0].v * float(image.height()), v1 = corners[2].v * float(image.height());
        if (x1 < x0) {
            std::swap(x0, x1);
            std::swap(u0, u1);
        }
        if (y1 < y0) {
            std::swap(y0, y1);
            std::swap(v0, v1);
        }
        const QRect target = spanRect(centresWithin(x0, x1), centresWithin(y0, y1));
        if (target.isEmpty() || x1 <= x0 || y1 <= y0)
            return;
        const bool mirrorX = u1 < u0;
        const bool mirrorY = v1 < v0;
        QRectF source(std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0));
        // Flipped or tinted quads draw from a copy of their texels made so.
        QImage part;
        const QImage* from = &image;
        if (mirrorX || mirrorY || !isWhite(colour)) {
            const QRect texels = source.toAlignedRect() & image.rect();
            part = isWhite(colour) ? image.copy(texels) : tinted(image, texels, colour);
            part = part.mirrored(mirrorX, mirrorY);
            source.translate(-texels.left(), -texels.top());
            if (mirrorX)
                source.moveLeft(float(texels.width()) - source.right());
            if (mirrorY)
                source.moveTop(float(texels.height()) - source.bottom());
            from = &part;
        }
        // Where the pixel centres of the target sample the texture.
        const float perX = (u1 - u0) / (x1 - x0);
        const float perY = (v1 - v0) / (y1 - y0);
        const QRectF sampled(source.left() + std::abs(perX) * (float(target.left()) - x0),
                             source.top() + std::abs(perY) * (float(target.top()) - y0),
                             std::abs(perX) * float(target.width()),
                             std::abs(perY) * float(target.height()));
        if (blend_ == view::BlendMode::Replace || (opaque && colour.alpha == 1.0f))
            painter_->setCompositionMode(QPainter::CompositionMode_Source);
        else
            painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_->setOpacity(blend_ == view::BlendMode::Replace ? 1.0 : colour.alpha);
        painter_->drawImage(QRectF(target), *from, sampled);
        painter_->setOpacity(1.0);
    }

    void execute(const view::ClearOp& op) {
        painter_->setCompositionMode(QPainter::CompositionMode_Source);
        painter_->fillRect(clip_, QColor::fromRgbF(op.colour.red, op.colour.green, op.colour.blue));
    }

    void execute(const view::SetProjectionOp& op) {
        left_ = op.left;
        top_ = op.top;
        scaleX_ = float(width_) * ratio_ / (op.right - op.left);
        scaleY_ = float(height_) * ratio_ / (op.bottom - op.top);
    }

    void execute(const view::SetBlendOp& op) { blend_ = op.mode; }

    void execute(const view::BindTextureOp& op) {
        const auto found = r_.textures_.find(op.texture);
        texture_ = found == r_.textures_.end() ? nullptr : &found->second;
    }

    void execute(const view::QuadBatchOp& op) {
        for (std::size_t q = 0; q + 4 <= op.corners.size(); q += 4) {
            const view::TexturedVertex* corners = &op.corners[q];
            if (texture_)
                drawTextured(*texture_, corners, op.colour, false);
            else
                fill(cover(corners[0].x, corners[0].y, corners[2].x, corners[2].y), op.colour);
        }
    }

    void execute(const view::PictureOp& op) {
        if (!op.rgba || op.width <= 0 || op.height <= 0)
            return;
        const QImage picture(op.rgba, op.width, op.height, qsizetype(op.width) * 4,
                             QImage::Format_RGBA8888);
        for (std::size_t q = 0; q + 4 <= op.corners.size(); q += 4)
            drawTextured(picture, &op.corners[q], op.colour, q / 4 < op.opaqueQuads);
    }

    // Copied in where the sizes match, the rows turned top first; otherwise
    // drawn as an opaque quad.
    void execute(const view::ViewPixelsOp& op) {
        if (!op.rgba || op.width <= 0 || op.height <= 0)
            return;
        const auto* pixels = reinterpret_cast<const uint32_t*>(op.rgba);
        if (op.width == deviceWidth_ && op.height == deviceHeight_) {
            for (int y = clip_.top(); y <= clip_.bottom(); ++y) {
                const uint32_t* from =
                    pixels + std::size_t(op.height - 1 - y) * std::size_t(op.width);
                auto* to = reinterpret_cast<uint32_t*>(r_.frame_.scanLine(y));
                for (int x = clip_.left(); x <= clip_.right(); ++x)
                    to[x] = opaqueFromRgba(from[x]);
            }
            return;
        }
        if (op.corners.size() < 4)
            return;
        const QImage picture =
            QImage(op.rgba, op.width, op.height, qsizetype(op.width) * 4, QImage::Format_RGBX8888)
                .mirrored();
        // The rows were turned, so the texture coordinates turn with them.
        view::TexturedVertex corners[4];
        std::copy_n(op.corners.begin(), 4, corners);
        for (view::TexturedVertex& corner : corners)
            corner.v = 1.0f - corner.v;
        const view::BlendMode blend = std::exchange(blend_, view::BlendMode::Opaque);
        drawTextured(picture, corners, view::Colour{1.0f, 1.0f, 1.0f, 1.0f}, true);
        blend_ = blend;
    }

    void execute(const view::LinesOp& op) {
        // Thin lines run through pixel centres, as the GL renderer draws them.
        const float shift = int(op.width) % 2 == 1 ? 0.5f : 0.0f;
        std::vector<QPointF> points;
        points.reserve(op.points.size());
        for (const view::Point& point : op.points)
            points.push_back(map(point.x + shift, point.y + shift));
        const std::size_t count = points.size();
        if (op.shape == view::LineShape::Segments) {
            for (std::size_t i = 0; i + 1 < count; i += 2)
                segment(points[i], points[i + 1], op.width, op.colour);
            return;
        }
        for (std::size_t i = 0; i + 1 < count; ++i)
            segment(points[i], points[i + 1], op.width, op.colour);
        if (op.shape == view::LineShape::Loop && count > 2)
            segment(points[count - 1], points[0], op.width, op.colour);
    }

    // Level and upright lines are the pixels GL lights for them: a thin one
    // its first pixel but not its last, a wide one a rectangle along it.
    void segment(QPointF from, QPointF to, float width, const view::Colour& colour) {
        const float half = width / 2.0f;
        const auto along = [width](float a, float b) {
            return width <= 1.0f ? thinLineSpan(a, b)
                                 : centresWithin(std::min(a, b), std::max(a, b));
        };
        if (from.y() == to.y()) {
            const float y = float(from.y());
            fill(spanRect(along(float(from.x()), float(to.x())), centresWithin(y - half, y + half)),
                 colour);
            return;
        }
        if (from.x() == to.x()) {
            const float x = float(from.x());
            fill(spanRect(centresWithin(x - half, x + half), along(float(from.y()), float(to.y()))),
                 colour);
            return;
        }
        QColor shade = ToQColor(colour);
        if (blend_ == view::BlendMode::Replace)
            shade.setAlphaF(1.0f);
        QPen pen(shade, qreal(width));
        pen.setCapStyle(Qt::FlatCap);
        painter_->setCompositionMode(blend_ == view::BlendMode::Replace
                                         ? QPainter::CompositionMode_Source
                                         : QPainter::CompositionMode_SourceOver);
        painter_->setPen(pen);
        painter_->drawLine(from - QPointF(0.5, 0.5), to - QPointF(0.5, 0.5));
    }

    void execute(const view::FillRectOp& op) {
        fill(cover(op.left, op.top, op.right, op.bottom), op.colour);
    }

    // Text lies in view pixels, whatever the projection.
    void execute(const view::TextOp& op) {
        painter_->save();
        painter_->scale(ratio_, ratio_);
        DrawViewText(*painter_, op, blend_);
        painter_->restore();
    }

    RasterRenderer& r_;
    QPainter* painter_ = nullptr;
    float ratio_;
    int deviceWidth_;
    int deviceHeight_;
    int width_;
    int height_;
    QRect clip_;
    float left_ = 0.0f;
    float top_ = 0.0f;
    float scaleX_;
    float scaleY_;
    view::BlendMode blend_ = view::BlendMode::Alpha;
    const QImage* texture_ = nullptr;
};

int64_t RasterRenderer::addTexture(const uint8_t* rgba, int width, int height) {
    const QImage pixels(rgba, width, height, qsizetype(width) * 4, QImage::Format_RGBA8888);
    const int64_t name = nextTexture_++;
    textures_.emplace(name, pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return name;
}

void RasterRenderer::deleteTexture(int64_t texture) {
    textures_.erase(texture);
}

view::DrawList RasterRenderer::paintChanges(view::DrawList list, int width, int height,
                                            qreal ratio) {
    const QSize device(int(std::lround(width * ratio)), int(std::lround(height * ratio)));
    if (frame_.size() != device) {
        frame_ = QImage(device, QImage::Format_RGB32);
        frame_.fill(Qt::black);
        shown_.forget();
    }
    const view::FrameDamage& damage = shown_.damageFor(list, width, height, ratio);
    if (damage.whole || !damage.rects.empty()) {
        // A copy handed out earlier keeps its pixels; this one is drawn on.
        frame_.bits();
        Executor(*this, width, height, ratio).run(list, damage.rects);
    }
    return shown_.show(std::move(list));
}

} // namespace brixa::gui
