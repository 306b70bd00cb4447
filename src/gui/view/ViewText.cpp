/*
 * Turns a text op into QPainter calls, setting font, hint, composition mode and pen each time and
 * leaving them set on the painter.
 */
#include "gui/view/ViewText.h"

#include "gui/platform/ViewFont.h"

#include <QPainter>
#include <QString>

namespace brixa::gui {

QColor ToQColor(const view::Colour& colour) {
    return QColor::fromRgbF(colour.red, colour.green, colour.blue, colour.alpha);
}

void DrawViewText(QPainter& painter, const view::TextOp& op, view::BlendMode blend) {
    // The font the tab labels were measured with.
    painter.setFont(MapViewFont());
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QColor pen = ToQColor(op.colour);
    // Replace drops the op's own alpha: a colour with alpha 0.5 is drawn with 1.0.
    if (blend == view::BlendMode::Replace)
        pen.setAlphaF(1.0f);
    painter.setPen(pen);
    painter.drawText(QPoint(op.x, op.y), QString::fromStdString(op.text));
}

} // namespace brixa::gui
