#pragma once

#include <QString>

namespace brixa::gui {

// False when the desktop is known to have no program for the file's type, so
// opening it would start nothing (the desktop's opener starts and fails on
// its own), and when there is no opener (xdg-open) at all. True when there
// is a program, and when the opener is there but cannot be asked.
bool DesktopCanOpen(const QString& filePath);

} // namespace brixa::gui
