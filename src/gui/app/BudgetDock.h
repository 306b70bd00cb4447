#pragma once

#include "app/CartridgeCostEstimate.h"

#include <QDockWidget>

class QComboBox;
class QTimer;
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
// over a limit, scrolls the map page to the first cell past it. Below, what
// the map costs on the cartridge with the compression chosen in the dock:
// each asset's bytes raw and stored, the time to decompress it and the
// map's total, worked out on another thread once the edits pause ("…"
// until then).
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
    // How long the edits must pause before the cartridge figures are worked out.
    static constexpr int kCostPauseMs = 300;

signals:
    // The warning was clicked and the map page scrolled.
    void scrolledToOverBudgetCell();

private:
    void costLater();
    void startCosting();
    void addCostRows();

    app::Editor& editor_;
    QComboBox* compression_ = nullptr;
    QTimer* costTimer_ = nullptr;
    app::CartridgeCostEstimate cost_;
    bool editsSinceCosting_ = true;
    WrappingButton* warning_ = nullptr;
    QWidget* figures_ = nullptr;
    QVBoxLayout* figuresLayout_ = nullptr;
    VideoMemoryPlanView* plan_ = nullptr;
    bool refreshQueued_ = false;
};

} // namespace brixa::gui
