#include "layers/LayerBar.h"

#include "controls/ToggleIconButton.h"
#include "layers/LayerNameEdit.h"
#include "layers/LayerRowWidget.h"

#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace brixa::gui {

LayerBar::LayerBar(layers::LayerBarModel& model, std::function<QMenu*()> layersMenu,
                   QWidget* parent)
    : QScrollArea(parent), model_(&model), layersMenu_(std::move(layersMenu)),
      column_(new QWidget(this)), rowsLayout_(new QVBoxLayout(column_)) {
    setAccessibleName(tr("Layer Bar"));
    setObjectName("LayerRows");
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumHeight(180);
    rowsLayout_->setContentsMargins(3, 3, 3, 3);
    rowsLayout_->setSpacing(2);
    rowsLayout_->addStretch(1);
    setWidget(column_);
    model_->setObserver(this);
    layerBarChanged();
}

LayerBar::~LayerBar() {
    if (model_)
        model_->setObserver(nullptr);
}

std::vector<LayerRowWidget*> LayerBar::visibleRows() const {
    const std::size_t shown = model_ ? model_->rows().size() : 0;
    return {rows_.begin(), rows_.begin() + std::ptrdiff_t(shown)};
}

void LayerBar::layerBarGone() {
    model_ = nullptr;
    for (LayerRowWidget* row : rows_)
        delete row; // they would hand clicks to the model that is gone
    rows_.clear();
    setFocusProxy(nullptr);
}

void LayerBar::layerBarChanged() {
    const std::vector<layers::LayerBarRow>& rows = model_->rows();
    while (rows_.size() < rows.size()) {
        auto* row = new LayerRowWidget(*model_, int(rows_.size()), column_);
        connect(row, &LayerRowWidget::settingsMenuRequested, this, &LayerBar::openLayersMenu);
        rowsLayout_->insertWidget(int(rows_.size()), row);
        rows_.push_back(row);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i < rows.size())
            rows_[i]->showRow(rows[i]);
        else
            rows_[i]->hide();
    }
    fitWidthToRows();
    // The keyboard coming to the bar lands on the active layer's name.
    setFocusProxy(nullptr);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].selected) {
            ensureWidgetVisible(rows_[i], 0, 0);
            setFocusProxy(rows_[i]->nameEdit());
        }
    }
}

// The bar never gets narrower than its widest row, with room kept for the
// scroll bar that a long layer list brings, so no row is cut off at the side.
void LayerBar::fitWidthToRows() {
    int widest = 0;
    for (LayerRowWidget* row : rows_)
        if (!row->isHidden())
            widest = std::max(widest, row->sizeHint().width());
    const QMargins margins = rowsLayout_->contentsMargins();
    setMinimumWidth(widest + margins.left() + margins.right() + 2 * frameWidth() +
                    verticalScrollBar()->sizeHint().width());
}

void LayerBar::openLayersMenu(ToggleIconButton* button) {
    QMenu* menu = layersMenu_ ? layersMenu_() : nullptr;
    if (!menu)
        return;
    menu->exec(button->mapToGlobal(QPoint(-1, button->height())));
}

} // namespace brixa::gui
