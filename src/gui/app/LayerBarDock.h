#pragma once

#include <QDockWidget>

namespace brixa::gui {

// The dock that holds the layer bar. It sits at the left or the right edge of
// the main window, starts at the left, and can be hidden and shown again.
class LayerBarDock final : public QDockWidget {
    Q_OBJECT
public:
    explicit LayerBarDock(QWidget* parent = nullptr);

    // The layer bar itself, which the dock takes over; replaces the one before.
    void setLayerBar(QWidget* bar);
};

} // namespace brixa::gui
