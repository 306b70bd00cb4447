/*
 * Draws the overview's picture centred in the widget, outlines the part in view, and turns left
 * presses and drags into scrolls of the map page. Painting and mouse handling both go through
 * pictureArea(), so a point clicked maps back with the scale used to draw. The rectangle drawn
 * last is kept in marked_, in overview pixels, so that followMapView() can skip needless repaints.
 */
#include "gui/view/OverviewPicture.h"

#include "view/MapView.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace brixa::gui {

OverviewPicture::OverviewPicture(view::MapOverview& overview, view::MapView& mapView,
                                 QWidget* parent)
    : QWidget(parent), overview_(overview), mapView_(mapView) {
    setAccessibleName("Overview");
    setAccessibleDescription("The whole map drawn small, the part in view marked; click or drag "
                             "to move the view there.");
    setMinimumSize(120, 90);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
}

QRectF OverviewPicture::pictureArea() const {
    if (overview_.width() <= 0 || overview_.height() <= 0)
        return {};
    // The smaller ratio keeps the proportions: a 200 x 100 picture in a 300 x 300 widget gets 1.5,
    // so it is 300 x 150 with its top at 75.
    const qreal scale =
        std::min(width() / qreal(overview_.width()), height() / qreal(overview_.height()));
    const QSizeF size(overview_.width() * scale, overview_.height() * scale);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QRectF OverviewPicture::markedArea() const {
    const QRectF area = pictureArea();
    if (area.isEmpty())
        return {};
    const qreal scale = area.width() / overview_.width();
    const view::OverviewRect rect = overview_.visibleRect(mapView_);
    return QRectF(area.x() + rect.x * scale, area.y() + rect.y * scale, rect.width * scale,
                  rect.height * scale);
}

void OverviewPicture::followMapView() {
    const view::OverviewRect marked = overview_.visibleRect(mapView_);
    if (marked == marked_)
        return;
    marked_ = marked;
    update();
}

void OverviewPicture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QRectF area = pictureArea();
    if (area.isEmpty()) {
        painter.setPen(palette().color(QPalette::BrightText));
        painter.drawText(rect(), Qt::AlignCenter, "No map is open.");
        return;
    }
    const std::vector<uint8_t>& rgba = overview_.rgba();
    // The image borrows the overview's bytes without copying, so they must stay unchanged until
    // drawImage() returns.
    const QImage image(rgba.data(), overview_.width(), overview_.height(), overview_.width() * 4,
                       QImage::Format_RGBA8888);
    painter.drawImage(area, image);
    // Dark under light, so the mark shows on any map.
    painter.setClipRect(area);
    const QRectF marked = markedArea().adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(marked);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(marked);
    // Also set here, since a repaint may come from elsewhere than followMapView().
    marked_ = overview_.visibleRect(mapView_);
}

void OverviewPicture::resizeEvent(QResizeEvent* /*event*/) {
    fitPicture();
}

void OverviewPicture::fitPicture() {
    // Fitted in device pixels: at ratio 2, a 120 x 90 widget asks for 240 x 180.
    const qreal ratio = devicePixelRatioF();
    overview_.setReduction(overview_.reductionToFit(int(width() * ratio), int(height() * ratio)));
}

void OverviewPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        moveViewTo(event->position());
}

void OverviewPicture::mouseMoveEvent(QMouseEvent* event) {
    // A move event's button() is always NoButton; the held ones are in buttons().
    if (event->buttons() & Qt::LeftButton)
        moveViewTo(event->position());
}

void OverviewPicture::moveViewTo(const QPointF& point) {
    const QRectF area = pictureArea();
    if (area.isEmpty())
        return;
    const qreal scale = area.width() / overview_.width();
    // Undoes the offset and scale of pictureArea(): with top 75 and scale 1.5, y = 150 becomes row
    // 50. A drag beyond the picture passes on coordinates outside it.
    overview_.scrollViewTo(mapView_, int((point.x() - area.x()) / scale),
                           int((point.y() - area.y()) / scale));
    followMapView();
}

} // namespace brixa::gui
