/*
 * Shows one problem in two places, this frame and a status bar pane, which appear and vanish
 * together depending on whether the text is empty.
 */
#include "gui/app/RecoveryNotice.h"

#include "gui/controls/CaptionedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

namespace brixa::gui {

RecoveryNotice::RecoveryNotice(QStatusBar& statusBar, QWidget* parent)
    : QFrame(parent), statusBar_(statusBar), text_(new QLabel(this)) {
    setObjectName("RecoveryNotice");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setAccessibleName("Recovery copies");
    text_->setWordWrap(true);
    text_->setForegroundRole(QPalette::ToolTipText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(text_, 1);
    // An explicit hide keeps the frame from appearing along with its parent.
    hide();
}

void RecoveryNotice::showProblem(const std::string& problem, const std::string& inBrief) {
    const QString full = QString::fromStdString(problem);
    // isHidden() tells whether this frame itself was hidden, whatever its window's state. A first
    // call with an empty text returns here, so no pane is made for it.
    if (full == text_->text() && isHidden() == full.isEmpty())
        return;
    if (!pane_) {
        pane_ = new CaptionedLabel("Recovery copies", &statusBar_);
        pane_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar_.addPermanentWidget(pane_);
    }
    text_->setText(full);
    setAccessibleDescription(full);
    pane_->showText(QString::fromStdString(inBrief));
    pane_->setToolTip(full);
    setVisible(!full.isEmpty());
    pane_->setVisible(!full.isEmpty());
}

} // namespace brixa::gui
