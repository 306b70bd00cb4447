#pragma once

// Reading the Overview dock's picture as the user sees it.

#include "model/MapProject.h"
#include "view/MapOverview.h"
#include "gui/view/OverviewPicture.h"

#include <QImage>
#include <QRgb>

// The colour the overview shows for a map cell, read from a grab of it.
inline QRgb overviewColourOf(brixa::gui::OverviewPicture& picture, brixa::model::CellCoord cell) {
    const QImage grab = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = grab.width() / qreal(picture.width());
    const brixa::view::MapOverview& overview = picture.overview();
    const QRectF area = picture.pictureArea();
    const qreal scale = area.width() / overview.width();
    const int reduction = overview.reduction();
    const QPointF at = area.topLeft() + QPointF(((cell.x * 8 + 4) / reduction + 0.5) * scale,
                                                ((cell.y * 8 + 4) / reduction + 0.5) * scale);
    return grab.pixel(int(at.x() * ratio), int(at.y() * ratio));
}
