#pragma once

#include "app/Editor.h"
#include "view/MapOverview.h"

#include <QDockWidget>

namespace brixa::gui {

class OverviewPicture;

// The "Overview" dock: the whole map drawn small with the map page's part of
// it marked; a click or drag in it moves the map page there.
class OverviewDock final : public QDockWidget {
    Q_OBJECT
public:
    OverviewDock(app::Editor& editor, QWidget* parent = nullptr);

    OverviewPicture* picture() const { return picture_; }
    // After the map page has painted: its part of the map may have moved.
    void followMapView();

private:
    view::MapOverview overview_;
    OverviewPicture* picture_;
    bool refreshQueued_ = false;
};

} // namespace brixa::gui
