#pragma once

#include "view/MapOverview.h"

#include <QWidget>

namespace brixa::view {
class MapView;
}

namespace brixa::gui {

// Shows the overview's picture scaled to fit, the part of the map in view
// marked on it; pressing or dragging the left button moves the map page there.
class OverviewPicture final : public QWidget {
    Q_OBJECT
public:
    OverviewPicture(view::MapOverview& overview, view::MapView& mapView, QWidget* parent = nullptr);

    const view::MapOverview& overview() const { return overview_; }
    // Where the picture lies in the widget; empty without a map.
    QRectF pictureArea() const;
    // The map page's part of the map in widget coordinates.
    QRectF markedArea() const;
    // Repaints when the map page's part of the map has moved.
    void followMapView();
    // Picks the reduction at which the map fills the widget.
    void fitPicture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void moveViewTo(const QPointF& point);

    view::MapOverview& overview_;
    view::MapView& mapView_;
    view::OverviewRect marked_;
};

} // namespace brixa::gui
