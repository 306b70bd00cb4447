#pragma once

#include "app/CommandId.h"
#include "app/KeyChordText.h"

#include <string>
#include <vector>

// The Help > Keyboard Shortcuts list, made from the command table so that it
// always says what the keys do.
namespace brixa::app {

struct ShortcutRow {
    CommandId id{};
    std::string group; // the menu the command sits in ("File", "Map page menu", "Toolbar")
    // Its menu text without "&" and the shortcut label, after the submenus
    // that lead to it inside the group ("Grow Brush > Width"), or its tooltip.
    std::string command;
    std::string keys;  // "Ctrl+S", "Insert", "<" ...; several joined by ", "
    std::string where; // where the keys act
};

// One row per command with keys, in the order of the table.
std::vector<ShortcutRow> KeyboardShortcutRows();

inline constexpr const char* kAnywhereInTheWindow = "Anywhere in the window";
inline constexpr const char* kOnTheMapView = "Map view (when it has the focus)";

} // namespace brixa::app
