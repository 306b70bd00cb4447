#include "gui/controls/LabelStatic.h"

namespace brixa::gui {

LabelStatic::LabelStatic(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Never fills its background, so a row's picture shows through.
    setAutoFillBackground(false);
    setMargin(0);
    setForegroundRole(QPalette::ButtonText);
}

void LabelStatic::SetBold(bool bold) {
    QFont changed = font();
    changed.setWeight(bold ? QFont::Bold : QFont::Normal);
    setFont(changed);
}

} // namespace brixa::gui
