/*
 * A dock limited to the left and right edges, holding an empty placeholder until setLayerBar()
 * supplies the real content.
 */
#include "gui/app/LayerBarDock.h"

namespace brixa::gui {

LayerBarDock::LayerBarDock(QWidget* parent) : QDockWidget("Layer Bar", parent) {
    // The name under which the window's layout is saved.
    setObjectName("LayerBar");
    setAccessibleName("Layer Bar");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    auto* empty = new QWidget(this);
    empty->setMinimumWidth(240);
    setWidget(empty);
}

void LayerBarDock::setLayerBar(QWidget* bar) {
    // Fetched before setWidget() replaces it, since the dock does not delete its old content
    // itself.
    QWidget* previous = widget();
    setWidget(bar);
    delete previous;
}

} // namespace brixa::gui
