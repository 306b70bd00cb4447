/*
 * Shows a value in a label and keeps the accessible name in step, built by CaptionedName from
 * caption and value.
 */
#include "gui/controls/CaptionedLabel.h"

namespace brixa::gui {

QString CaptionedName(const QString& caption, const QString& text) {
    // Only the spoken name is trimmed, not the text shown; a blank value leaves the caption alone
    // as the name.
    const QString value = text.trimmed();
    if (value.isEmpty())
        return caption;
    if (value.contains(caption, Qt::CaseInsensitive))
        return value;
    return caption + ": " + value;
}

CaptionedLabel::CaptionedLabel(const QString& caption, QWidget* parent)
    : QLabel(parent), caption_(caption) {
    setAccessibleName(caption_);
}

void CaptionedLabel::showText(const QString& text) {
    setText(text);
    // Changing the name also tells assistive technology that it changed.
    const QString name = CaptionedName(caption_, text);
    if (name != accessibleName())
        setAccessibleName(name);
}

} // namespace brixa::gui
