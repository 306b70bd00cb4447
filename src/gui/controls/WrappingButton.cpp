/*
 * Shows a button's text in a child label, because the label can wrap while the button's own text
 * stays unused. The size hints therefore come from the layout around the label.
 */
#include "gui/controls/WrappingButton.h"

#include <QHBoxLayout>
#include <QLabel>

namespace brixa::gui {

namespace {

constexpr int kMargin = 4;

} // namespace

WrappingButton::WrappingButton(QWidget* parent) : QPushButton(parent), label_(new QLabel(this)) {
    setFlat(true);
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    // The clicks are the button's.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(label_);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappingButton::setWrappedText(const QString& text) {
    label_->setText(text);
    setAccessibleName(text);
    // The new text may wrap to another number of lines, so the parent layout has to ask for the
    // size again.
    updateGeometry();
}

// At a width of 100 the label wraps at 92 and 8 is added to its height.
int WrappingButton::heightForWidth(int width) const {
    return label_->heightForWidth(std::max(1, width - 2 * kMargin)) + 2 * kMargin;
}

QSize WrappingButton::sizeHint() const {
    return layout()->sizeHint();
}

QSize WrappingButton::minimumSizeHint() const {
    return layout()->minimumSize();
}

} // namespace brixa::gui
