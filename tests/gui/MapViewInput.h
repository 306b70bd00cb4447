#pragma once

// Driving the map view as a user does and reading back what it shows, for
// tests that open the map page at zoom 2.

#include "gui/view/MapCanvas.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

inline constexpr int kCell = 16; // view pixels per cell at zoom 2

inline QPoint centreOf(int column, int row) {
    return {column * kCell + kCell / 2, row * kCell + kCell / 2};
}

// A mouse move with the buttons held: none, the left in the middle of a
// stroke, the middle in the middle of a pan.
inline void moveWithButtons(QWidget* canvas, const QPoint& to, Qt::MouseButtons held) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), canvas->mapToGlobal(QPointF(to)), Qt::NoButton,
                     held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
}

inline void dragWithLeftButton(QWidget* canvas, const QPoint& to) {
    moveWithButtons(canvas, to, Qt::LeftButton);
}

// The colour on screen at `at` (view pixels), from the framebuffer.
inline QColor shownAt(brixa::gui::MapCanvas* canvas, QPoint at) {
    const QImage frame = canvas->grabFramebuffer();
    const qreal scale = frame.width() / qreal(canvas->width());
    return frame.pixelColor(int(at.x() * scale), int(at.y() * scale));
}

inline QColor shownAt(brixa::gui::MapCanvas* canvas, int column, int row) {
    return shownAt(canvas, centreOf(column, row));
}
