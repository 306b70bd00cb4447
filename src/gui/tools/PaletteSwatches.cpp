/*
 * Shows a 16 by 16 grid of palette colours and tracks one chosen cell. Mouse positions become
 * indexes through `indexAt`, and arrow keys become offsets from `chosen_`; both go through
 * `choose`, which alone changes the choice, repaints and emits `chosenChanged`. Painting and the
 * geometry given to callers share `swatchRect`, so they agree on where a cell lies.
 */
#include "gui/tools/PaletteSwatches.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace brixa::gui {

namespace {

constexpr int kPerRow = 16;
constexpr int kRows = 16;
constexpr int kLabelWidth = 22; // the bank numbers left of the rows

} // namespace

PaletteSwatches::PaletteSwatches(QWidget* parent) : QWidget(parent) {
    setAccessibleName("Page Colours");
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PaletteSwatches::setPalette256(const std::array<uint8_t, model::kPaletteBytes>& palette) {
    palette_ = palette;
    update();
}

void PaletteSwatches::choose(int index) {
    // Callers rely on this check: `indexAt` gives -1 off the grid and the arrow keys pass
    // unchecked sums. It keeps `chosen_` within 0 to 255, so painting and `editRequested` can use
    // it as it is.
    if (index < 0 || index >= kPerRow * kRows || index == chosen_)
        return;
    chosen_ = index;
    update();
    emit chosenChanged(index);
}

QRect PaletteSwatches::swatchRect(int index) const {
    return {kLabelWidth + (index % kPerRow) * kSwatchSize, (index / kPerRow) * kSwatchSize,
            kSwatchSize, kSwatchSize};
}

QSize PaletteSwatches::sizeHint() const {
    return {kLabelWidth + kPerRow * kSwatchSize + 1, kRows * kSwatchSize + 1};
}

int PaletteSwatches::indexAt(const QPoint& at) const {
    const int column = (at.x() - kLabelWidth) / kSwatchSize;
    const int row = at.y() / kSwatchSize;
    // The left margin is tested on `x` itself because integer division rounds towards zero: at x =
    // 10, (10 - 22) / 16 is 0, which would pass for the first column.
    if (at.x() < kLabelWidth || column >= kPerRow || row < 0 || row >= kRows)
        return -1;
    return row * kPerRow + column;
}

void PaletteSwatches::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // `palette()` is the widget's own Qt palette, not the swatch bytes in `palette_`.
    painter.setPen(palette().color(QPalette::WindowText));
    for (int row = 0; row < kRows; ++row)
        painter.drawText(QRect(0, row * kSwatchSize, kLabelWidth - 4, kSwatchSize),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(row));
    for (int index = 0; index < kPerRow * kRows; ++index) {
        const uint8_t* rgb = palette_.data() + index * 3;
        const QRect swatch = swatchRect(index);
        painter.fillRect(swatch, QColor(rgb[0], rgb[1], rgb[2]));
        painter.setPen(QColor(96, 96, 96));
        // `drawRect` with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, so the outline is shrunk to stay within its cell.
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    // The chosen swatch: a white frame inside a black one shows on any colour.
    const QRect chosen = swatchRect(chosen_);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(chosen.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(chosen.adjusted(1, 1, -2, -2));
}

void PaletteSwatches::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    choose(indexAt(event->position().toPoint()));
}

void PaletteSwatches::mouseDoubleClickEvent(QMouseEvent* event) {
    const int index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0) {
        choose(index);
        emit editRequested(index);
    }
}

void PaletteSwatches::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        choose(chosen_ - 1);
        break;
    case Qt::Key_Right:
        choose(chosen_ + 1);
        break;
    case Qt::Key_Up:
        // Up from index 5 asks for -11, which `choose` ignores; Left from 16 goes to 15, the end
        // of the row above.
        choose(chosen_ - kPerRow);
        break;
    case Qt::Key_Down:
        choose(chosen_ + kPerRow);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit editRequested(chosen_);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace brixa::gui
