/*
 * Keeps a scrolling column of row widgets in step with the layer model and turns row drags into
 * moves in that model. The bar registers as the model's observer, and a change notice runs
 * layerBarChanged, which adds missing row widgets, refills those in use and hides the rest. A drag
 * goes the other way: the row's signals reach showDropMark while the pointer moves and drop at its
 * end, and both ask slotAt for the gap. The model may go before the bar does, so its pointer is
 * set to null then.
 */
#include "gui/layers/LayerBar.h"

#include "gui/controls/ToggleIconButton.h"
#include "gui/layers/LayerNameEdit.h"
#include "gui/layers/LayerRowWidget.h"

#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace brixa::gui {

LayerBar::LayerBar(layers::LayerBarModel& model, std::function<QMenu*()> layersMenu,
                   QWidget* parent)
    : QScrollArea(parent), model_(&model), layersMenu_(std::move(layersMenu)),
      column_(new QWidget(this)), rowsLayout_(new QVBoxLayout(column_)),
      dropMark_(new QWidget(column_)) {
    // The mark is a child of the column but not in its layout, so showDropMark can lay it freely
    // over the gaps.
    dropMark_->setAutoFillBackground(true);
    dropMark_->setBackgroundRole(QPalette::Highlight);
    dropMark_->hide();
    setAccessibleName(tr("Layer Bar"));
    setObjectName("LayerRows");
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The keyboard comes to the bar from the focus keys only: a click on its
    // free space would hand it to the active row's name field.
    setFocusPolicy(Qt::TabFocus);
    setMinimumHeight(180);
    rowsLayout_->setContentsMargins(3, 3, 3, 3);
    rowsLayout_->setSpacing(2);
    // The stretch stays the last layout item, because rows are inserted before it. It takes the
    // spare height and keeps the rows packed at the top.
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
    // Spare widgets sit at the end: after going from 5 layers to 3, rows_ still holds 5 and the
    // first 3 are returned.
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
        // A widget keeps the index it is made with, so widget i shows model row i. A new layer
        // order refills the widgets and does not move them.
        auto* row = new LayerRowWidget(*model_, int(rows_.size()), column_);
        connect(row, &LayerRowWidget::settingsMenuRequested, this, &LayerBar::openLayersMenu);
        connect(row, &LayerRowWidget::dragMoved, this, &LayerBar::showDropMark);
        connect(row, &LayerRowWidget::dragDropped, this, &LayerBar::drop);
        rowsLayout_->insertWidget(int(rows_.size()), row);
        rows_.push_back(row);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i < rows.size())
            rows_[i]->showRow(rows[i]);
        else
            rows_[i]->hide();
    }
    // Comes after the loop above, since rows hidden there must not count towards the width.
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
    // With a widest row of 200, margins of 3 and 3, a frame of 1 and a scroll bar of 15, the
    // minimum is 200 + 6 + 2 + 15 = 223.
    setMinimumWidth(widest + margins.left() + margins.right() + 2 * frameWidth() +
                    verticalScrollBar()->sizeHint().width());
}

int LayerBar::slotAt(QPoint globalPosition) const {
    // Mapping into the column, not the bar, takes the scroll position into account.
    const int y = column_->mapFromGlobal(globalPosition).y();
    const std::vector<LayerRowWidget*> shown = visibleRows();
    // A row's middle divides the gap above it from the gap below. With middles at 20, 60 and 100,
    // y = 50 gives slot 1 and y = 130 gives slot 3.
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (y < shown[i]->geometry().center().y())
            return int(i);
    return int(shown.size());
}

void LayerBar::showDropMark(int, QPoint globalPosition) {
    const std::vector<LayerRowWidget*> shown = visibleRows();
    if (shown.empty())
        return;
    const int slot = slotAt(globalPosition);
    const int spacing = rowsLayout_->spacing();
    const int y = slot < int(shown.size()) ? shown[std::size_t(slot)]->geometry().top() - spacing
                                           : shown.back()->geometry().bottom() + 1;
    dropMark_->setGeometry(0, std::max(0, y - 1), column_->width(), 3);
    dropMark_->raise();
    dropMark_->show();
}

void LayerBar::drop(int row, QPoint globalPosition) {
    dropMark_->hide();
    // The slot is counted with the dragged row still in its place, so letting go over row 2 itself
    // gives 2 or 3.
    if (model_)
        model_->moveRow(row, slotAt(globalPosition));
}

void LayerBar::openLayersMenu(ToggleIconButton* button) {
    QMenu* menu = layersMenu_ ? layersMenu_() : nullptr;
    if (!menu)
        return;
    // Runs until the menu closes. The row counts on this to release its settings button only
    // afterwards.
    menu->exec(button->mapToGlobal(QPoint(-1, button->height())));
}

} // namespace brixa::gui
