#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace brixa::gui {

// Moves the keyboard between the map view and every dock of the window that
// is shown (the layer bar and whatever else is docked or floating), since Tab
// stays inside the map view, where it switches the page. Ctrl+Tab and
// Ctrl+Shift+Tab go forward and back from anywhere; F6 and Shift+F6 do the
// same, except that F6 on the map view stays the map view's own key.
class FocusCycle final : public QObject {
    Q_OBJECT
public:
    // `mapViewF6` runs when F6 is pressed while the map view has the focus.
    FocusCycle(QMainWindow& window, QWidget& mapView, std::function<void()> mapViewF6);

    // Gives the focus to the next (or previous) stop after the one that
    // holds it now.
    void move(bool forward);

private:
    void addKey(const QKeySequence& keys, std::function<void()> act);
    std::vector<QWidget*> stops() const;
    static QWidget* focusTargetIn(QDockWidget& dock);

    QMainWindow& window_;
    QPointer<QWidget> mapView_;
    std::function<void()> mapViewF6_;
    // The dock whose title shows that it holds the focus.
    QPointer<QWidget> markedDock_;
};

} // namespace brixa::gui
