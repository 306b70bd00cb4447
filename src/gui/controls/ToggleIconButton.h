#pragma once

#include <QAbstractButton>
#include <QIcon>

namespace brixa::gui {

// A button with two states, each with its own icon: sunken when on, raised
// when off. A click flips the state (then `toggled` tells the owner).
class ToggleIconButton final : public QAbstractButton {
    Q_OBJECT
public:
    ToggleIconButton(const QIcon& onIcon, const QIcon& offIcon, QWidget* parent = nullptr);

    bool state() const { return isChecked(); }
    // Sets the state without telling the owner, as the owner itself sets it.
    void setState(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon onIcon_;
    QIcon offIcon_;
};

} // namespace brixa::gui
