#pragma once

#include <QPushButton>

class QLabel;

namespace brixa::gui {

// A flat button whose text wraps to the width it is given instead of asking
// for the width of its longest line: a message that acts when clicked, in a
// narrow dock. Screen readers hear the text as the button's name.
class WrappingButton final : public QPushButton {
    Q_OBJECT
public:
    explicit WrappingButton(QWidget* parent = nullptr);

    void setWrappedText(const QString& text);
    QLabel* textLabel() const { return label_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QLabel* label_;
};

} // namespace brixa::gui
