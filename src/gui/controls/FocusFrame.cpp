/*
 * Puts a border of kWidth pixels around one widget and repaints it whenever the application's
 * focus moves, in the highlight colour while marked holds.
 */
#include "gui/controls/FocusFrame.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace brixa::gui {

FocusFrame::FocusFrame(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kWidth, kWidth, kWidth, kWidth);
    layout->addWidget(content_);
    // Giving the frame the focus passes it on to the content.
    setFocusProxy(content_);
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
}

bool FocusFrame::marked() const {
    // Focus in a child of the content counts too, but not while the window is inactive.
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == content_ || content_->isAncestorOf(focus)) &&
           window()->isActiveWindow();
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = marked() ? palette().color(QPalette::Highlight)
                                   : palette().color(QPalette::Window);
    const QRect all = rect();
    painter.fillRect(QRect(all.left(), all.top(), all.width(), kWidth), colour);
    // QRect's bottom is its last row, hence the + 1: at height 20 it is 19, and the strip covers
    // rows 18 and 19.
    painter.fillRect(QRect(all.left(), all.bottom() - kWidth + 1, all.width(), kWidth), colour);
    painter.fillRect(QRect(all.left(), all.top(), kWidth, all.height()), colour);
    painter.fillRect(QRect(all.right() - kWidth + 1, all.top(), kWidth, all.height()), colour);
}

} // namespace brixa::gui
