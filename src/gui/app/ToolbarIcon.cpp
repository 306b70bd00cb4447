/*
 * Draws an SVG file into a QIcon at one and two pixels per unit, with a normal, an active and a
 * disabled picture for each. LoadToolbarIcon renders the SVG once per scale and derives the other
 * two looks from that image pixel by pixel.
 */
#include "gui/app/ToolbarIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace brixa::gui {

namespace {

// At scale 2 the image has 64 x 62 pixels; the ratio set at the end makes it count as 32 x 31
// again.
QImage render(QSvgRenderer& picture, qreal scale) {
    QImage image(kToolbarIconSize * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter);
    painter.end();
    image.setDevicePixelRatio(scale);
    return image;
}

// Under the mouse: the same picture, brighter and a little more vivid.
QImage hotLook(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QColor colour = QColor::fromRgba(line[x]);
            if (colour.alpha() == 0)
                continue;
            float hue, saturation, value, alpha;
            colour.getHsvF(&hue, &saturation, &value, &alpha);
            // The caps keep the values in the range setHsvF accepts: a value of 0.95 times 1.12
            // would be 1.064 and becomes 1.
            colour.setHsvF(hue, std::min(1.0f, saturation * 1.15f), std::min(1.0f, value * 1.12f),
                           alpha);
            line[x] = colour.rgba();
        }
    }
    return image;
}

// Disabled: a flat light grey version of the picture, half see-through.
QImage disabledLook(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Black becomes 110 and white 220, so contrast is halved at least; an alpha of 255
            // becomes 191.
            const int grey = 110 + qGray(line[x]) * 110 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 4);
        }
    }
    return image;
}

} // namespace

QIcon LoadToolbarIcon(const QString& path) {
    QSvgRenderer picture(path);
    QIcon icon;
    // A file that cannot be read as SVG gives a null icon.
    if (!picture.isValid())
        return icon;
    // Drawn for plain and doubled screens alike.
    for (const qreal scale : {1.0, 2.0}) {
        const QImage drawn = render(picture, scale);
        icon.addPixmap(QPixmap::fromImage(drawn), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(hotLook(drawn)), QIcon::Active);
        icon.addPixmap(QPixmap::fromImage(disabledLook(drawn)), QIcon::Disabled);
    }
    return icon;
}

} // namespace brixa::gui
