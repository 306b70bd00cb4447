#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

namespace brixa::gui {

// Toolbar pictures are 32 x 31 pixels.
inline constexpr QSize kToolbarIconSize{32, 31};

// The toolbar picture drawn in the SVG file `path` with its three looks: as
// drawn, lit up while the mouse is over the button, and greyed out while the
// command is disabled.
QIcon LoadToolbarIcon(const QString& path);

} // namespace brixa::gui
