#include "gui/app/OverviewDock.h"

#include "gui/view/OverviewPicture.h"

#include <QTimer>

namespace brixa::gui {

OverviewDock::OverviewDock(app::Editor& editor, QWidget* parent)
    : QDockWidget("Overview", parent), overview_(editor.workspace, editor.display),
      picture_(new OverviewPicture(overview_, editor.mapView, this)) {
    // The name under which the window's layout is saved.
    setObjectName("OverviewDock");
    setAccessibleName("Overview");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    setWidget(picture_);

    // Told once per written cell during a stroke: the picture catches up once
    // the events of the moment are handled.
    overview_.onChange = [this] {
        if (refreshQueued_)
            return;
        refreshQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshQueued_ = false;
            overview_.redrawPending();
            // Another map may need another reduction to fit.
            picture_->fitPicture();
            picture_->update();
        });
    };
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // The background colour and the translucency come from the
        // preferences, which tell no one when they change.
        if (visible)
            overview_.rebuild();
    });
}

void OverviewDock::followMapView() {
    if (isVisible())
        picture_->followMapView();
}

} // namespace brixa::gui
