/*
 * Paints a colour well and lets a click change its colour. The click runs chooseColour, which
 * stores an accepted colour through SetColour and then emits colourChosen.
 */
#include "gui/controls/ColorButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace brixa::gui {

ColorButton::ColorButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &ColorButton::chooseColour);
}

// Emits no signal, so code can set the colour without being told of it as if the user had chosen.
void ColorButton::SetColour(const QColor& colour) {
    colour_ = colour;
    update();
}

QSize ColorButton::sizeHint() const {
    return {48, 22};
}

void ColorButton::chooseColour() {
    QColorDialog chooser(colour_, this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QColor chosen = chooser.selectedColor();
    if (!chosen.isValid())
        return;
    // Stored before the signal, so a slot that calls GetColour already sees the new colour.
    SetColour(chosen);
    emit colourChosen(chosen);
}

void ColorButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Shadow at the top and left, light at the bottom and right: a sunken well.
    qDrawShadePanel(&painter, rect(), palette(), true, 2, nullptr);
    painter.fillRect(rect().adjusted(2, 2, -2, -2), colour_);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Lies inside the 2 pixel bevel with 2 more pixels of colour around it.
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace brixa::gui
