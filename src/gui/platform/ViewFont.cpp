/*
 * Copies the application's current font at each call and turns off antialiasing.
 */
#include "gui/platform/ViewFont.h"

#include <QApplication>

namespace brixa::gui {

QFont MapViewFont() {
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace brixa::gui
