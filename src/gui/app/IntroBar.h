#pragma once

#include <QFrame>

class QPushButton;

namespace brixa::gui {

// The message bar a first start shows above the map view: the first three
// things to do and where all the keys are listed. Once dismissed it does not
// come back (the choice is kept with the window's settings).
class IntroBar final : public QFrame {
    Q_OBJECT
public:
    explicit IntroBar(QWidget* parent = nullptr);

    // Whether a bar is due: false once one was dismissed.
    static bool wanted();

    QPushButton* shortcutsButton() const { return shortcuts_; }
    QPushButton* dismissButton() const { return dismiss_; }

signals:
    void shortcutsRequested();

private:
    QPushButton* shortcuts_;
    QPushButton* dismiss_;
};

} // namespace brixa::gui
