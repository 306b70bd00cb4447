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
    CaptionedLabel* statusPane() const { return pane_; }

private:
    QLabel* text_;
    CaptionedLabel* pane_;
};

} // namespace brixa::gui
