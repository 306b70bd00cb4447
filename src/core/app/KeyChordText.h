#pragma once

#include "platform/KeyChord.h"

#include <string>

namespace brixa::app {

// A chord as the menus and the shortcuts list show it: "Ctrl+Shift+S", "F5",
// "PageUp", "1", "[".
std::string KeyChordText(const platform::KeyChord& chord);

} // namespace brixa::app
