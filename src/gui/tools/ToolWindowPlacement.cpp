/*
 * Puts a window at the view's top-right corner in global coordinates, then corrects the position
 * for a narrow view and for the screen's free area.
 */
#include "gui/tools/ToolWindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace brixa::gui {

namespace {

// Between the view's edges and the window, so the view's border stays in sight.
constexpr int kGap = 12;

} // namespace

void PlaceToolWindow(QWidget& window, const QWidget& mapView) {
    window.adjustSize();
    const QSize size = window.size();
    const QRect view(mapView.mapToGlobal(QPoint(0, 0)), mapView.size());
    QPoint at(view.right() - kGap - size.width(), view.top() + kGap);
    at.setX(std::max(at.x(), view.left() + kGap));
    if (const QScreen* screen = mapView.screen()) {
        const QRect room = screen->availableGeometry();
        // The inner `max` keeps the upper bound from falling below the lower, as `std::clamp`
        // requires; a window wider than the screen starts at its left edge.
        at.setX(
            std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
        at.setY(
            std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
    }
    window.move(at);
}

} // namespace brixa::gui
