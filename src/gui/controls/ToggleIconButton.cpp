/*
 * Paints a checkable button whose panel and icon follow isChecked(). The base class handles
 * clicks, keys and the toggled signal; the code here adds the icons, the size and the drawing.
 */
#include "gui/controls/ToggleIconButton.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace brixa::gui {

ToggleIconButton::ToggleIconButton(const QIcon& onIcon, const QIcon& offIcon, QWidget* parent)
    : QAbstractButton(parent), onIcon_(onIcon), offIcon_(offIcon) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setIconSize({16, 16});
}

void ToggleIconButton::setState(bool on) {
    // setChecked() still repaints the button; only its signals are held back.
    const QSignalBlocker quiet(this);
    setChecked(on);
}

// Leaves four pixels on each side of the icon: 16 x 16 gives 24 x 24.
QSize ToggleIconButton::sizeHint() const {
    return iconSize() + QSize(8, 8);
}

void ToggleIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool on = isChecked();
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // No fill brush is passed, so the panel draws just its edge over the background filled above.
    qDrawShadePanel(&painter, rect(), palette(), on || isDown(), 1, nullptr);

    // Held down, the icon moves one pixel right and down like a pressed key.
    QRect iconArea({0, 0}, iconSize());
    iconArea.moveCenter(rect().center());
    if (isDown())
        iconArea.translate(1, 1);
    const QIcon& icon = on ? onIcon_ : offIcon_;
    icon.paint(&painter, iconArea, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace brixa::gui
