#pragma once

#include <QFont>

namespace brixa::gui {

// The font of the map view's text, hard-edged like a bitmap font. Tab labels
// are measured and drawn with it, so the tabs fit their labels.
QFont MapViewFont();

} // namespace brixa::gui
