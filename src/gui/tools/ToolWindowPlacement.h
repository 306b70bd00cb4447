#pragma once

class QWidget;

namespace brixa::gui {

// Moves a tool window that has not been shown yet to where it first opens:
// inside the top-right corner of the map view, clear of the menus, the bars
// and the layer bar, and wholly on the screen that shows the view, however
// far the view reaches past its edges.
void PlaceToolWindow(QWidget& window, const QWidget& mapView);

} // namespace brixa::gui
