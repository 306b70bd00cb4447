#pragma once

#include <QFrame>
#include <string>

class QLabel;
class QStatusBar;

namespace brixa::gui {

class CaptionedLabel;

// Tells the user, without a box to answer, that recovery copies cannot be
// written and why: a message bar above the map view and a pane in the status
// bar, shown while the problem lasts and gone with it.
class RecoveryNotice final : public QFrame {
    Q_OBJECT
public:
    RecoveryNotice(QStatusBar& statusBar, QWidget* parent);

    // The full text for the bar and the short one for the status bar; empty
    // texts hide both. The same texts again change nothing.
    void showProblem(const std::string& problem, const std::string& inBrief);

    QLabel* text() const { return text_; }
    // Made with the first problem, so a status bar that never needs it keeps its panes.
    CaptionedLabel* statusPane() const { return pane_; }

private:
    QStatusBar& statusBar_;
    QLabel* text_;
    CaptionedLabel* pane_ = nullptr;
};

} // namespace brixa::gui
