#include "gui/app/FocusCycle.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <algorithm>

namespace brixa::gui {

FocusCycle::FocusCycle(QMainWindow& window, QWidget& mapView, std::function<void()> mapViewF6)
    : QObject(&window), window_(window), mapView_(&mapView), mapViewF6_(std::move(mapViewF6)) {
    auto forward = [this] { move(true); };
    auto back = [this] { move(false); };
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Tab), forward);
    // Shift turns Tab into Backtab on most keyboards; both spellings are bound.
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), back);
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), back);
    addKey(QKeySequence(Qt::Key_F6), [this] {
        if (mapView_ && mapView_->hasFocus() && mapViewF6_)
            mapViewF6_();
        else
            move(true);
    });
    addKey(QKeySequence(Qt::SHIFT | Qt::Key_F6), back);
    // The dock that holds the focus shows it in its title bar, whatever its
    // content does to show focus (a scroll area shows nothing).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Held as a plain widget: a dock being destroyed is one no longer.
        QWidget* holding = nullptr;
        for (QWidget* widget = now; widget && !holding; widget = widget->parentWidget())
            if (qobject_cast<QDockWidget*>(widget))
                holding = widget;
        if (holding == markedDock_)
            return;
        if (markedDock_)
            markedDock_->setStyleSheet(QString());
        markedDock_ = holding;
        if (markedDock_)
            markedDock_->setStyleSheet("QDockWidget::title { background: palette(highlight); }"
                                       "QDockWidget { color: palette(highlighted-text); }");
    });
}

void FocusCycle::addKey(const QKeySequence& keys, std::function<void()> act) {
    auto* action = new QAction(this);
    action->setShortcut(keys);
    // Floating docks count as part of the window for this context.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, std::move(act));
    window_.addAction(action);
}

// The map view first, then the docks in the order they were made.
std::vector<QWidget*> FocusCycle::stops() const {
    std::vector<QWidget*> found;
    if (mapView_ && mapView_->isVisible())
        found.push_back(mapView_);
    for (QDockWidget* dock : window_.findChildren<QDockWidget*>())
        if (dock->isVisible() && focusTargetIn(*dock))
            found.push_back(dock);
    return found;
}

// A dock's own choice (its content's focus proxy), else the first control in
// it that takes the focus from the keyboard.
QWidget* FocusCycle::focusTargetIn(QDockWidget& dock) {
    QWidget* content = dock.widget();
    if (!content)
        return nullptr;
    if (QWidget* proxy = content->focusProxy(); proxy && proxy->isVisible() && proxy->isEnabled())
        return proxy;
    for (QWidget* widget = content->nextInFocusChain(); widget && widget != content;
         widget = widget->nextInFocusChain()) {
        if (!content->isAncestorOf(widget))
            continue;
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled())
            return widget;
    }
    if ((content->focusPolicy() & Qt::TabFocus) && content->isVisible())
        return content;
    return nullptr;
}

void FocusCycle::move(bool forward) {
    const std::vector<QWidget*> all = stops();
    if (all.empty())
        return;
    QWidget* focus = QApplication::focusWidget();
    auto holding = std::find_if(all.begin(), all.end(), [focus](QWidget* stop) {
        return focus && (stop == focus || stop->isAncestorOf(focus));
    });
    std::ptrdiff_t next = 0;
    if (holding != all.end()) {
        const auto count = std::ptrdiff_t(all.size());
        next = ((holding - all.begin()) + (forward ? 1 : count - 1)) % count;
    }
    QWidget* stop = all[std::size_t(next)];
    QWidget* target = stop;
    if (auto* dock = qobject_cast<QDockWidget*>(stop))
        target = focusTargetIn(*dock);
    target->window()->activateWindow();
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace brixa::gui
