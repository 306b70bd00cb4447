#pragma once

#include "platform/KeyChord.h"

#include <string>
#include <vector>

// The Help > Keyboard Shortcuts list, made from the command table so that it
// always says what the keys do.
namespace brixa::app {

struct ShortcutRow {
    std::string group;   // the menu the command sits in ("File", "Map page menu", "Toolbar")
    std::string command; // its menu text without "&" and the shortcut label, or its tooltip
    std::string keys;    // "Ctrl+S", "Insert", "<" ...; several joined by ", "
    std::string where;   // where the keys act
};

// One row per command with keys, in the order of the table.
std::vector<ShortcutRow> KeyboardShortcutRows();

// A chord as the list shows it: "Ctrl+Shift+S", "F5", "PageUp", "1", "[".
std::string KeyChordText(const platform::KeyChord& chord);

inline constexpr const char* kAnywhereInTheWindow = "Anywhere in the window";
inline constexpr const char* kOnTheMapView = "Map view (when it has the focus)";

} // namespace brixa::app
