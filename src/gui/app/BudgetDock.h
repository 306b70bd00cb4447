#pragma once

#include <QDockWidget>

class QVBoxLayout;

namespace brixa::app {
class Editor;
}

namespace brixa::gui {

class VideoMemoryPlanView;
class WrappingButton;

// The hardware budget of the open map: unique tiles and palettes against
// their limits with the export's offsets, tile and screen-entry memory, the
// background each layer needs and what would stop the export. Figures past a
// limit turn to the warning colour; the warning at the top, when the map is
// over a limit, scrolls the map page to the first cell past it.
class BudgetDock final : public QDockWidget {
    Q_OBJECT
public:
    BudgetDock(app::Editor& editor, QWidget* parent = nullptr);

    // Shows the budget as it is now.
    void refresh();
    // The warning at the top, wrapped to the dock's width.
    WrappingButton* warningButton() const { return warning_; }
    // Where the layers go in video memory.
    VideoMemoryPlanView* planView() const { return plan_; }

signals:
    // The warning was clicked and the map page scrolled.
    void scrolledToOverBudgetCell();

private:
    app::Editor& editor_;
    WrappingButton* warning_ = nullptr;
    QWidget* figures_ = nullptr;
    QVBoxLayout* figuresLayout_ = nullptr;
    VideoMemoryPlanView* plan_ = nullptr;
    bool refreshQueued_ = false;
};

} // namespace brixa::gui
