/*
 * Turns the command table into the rows of the shortcut list. For each command with keys it picks
 * the menu placement that names it best, strips the menu markup from the text, joins the key names
 * and works out where the keys act. Nothing is stored: each call reads the table afresh, so the
 * rows follow any change to it.
 */
#include "app/KeyboardShortcuts.h"

#include "app/CommandTable.h"

namespace brixa::app {

namespace {

using platform::Key;

std::string keyName(Key key) {
    // The three ranges rely on their Key values being consecutive. For F5 the distance from F1 is
    // 4, and adding 1 gives "F5".
    if (key >= Key::A && key <= Key::Z)
        return std::string(1, char('A' + (int(key) - int(Key::A))));
    if (key >= Key::Digit0 && key <= Key::Digit9)
        return std::string(1, char('0' + (int(key) - int(Key::Digit0))));
    if (key >= Key::F1 && key <= Key::F12)
        return "F" + std::to_string(int(key) - int(Key::F1) + 1);
    switch (key) {
    case Key::PageUp:
        return "PageUp";
    case Key::PageDown:
        return "PageDown";
    case Key::Insert:
        return "Insert";
    case Key::Delete:
        return "Delete";
    case Key::Home:
        return "Home";
    case Key::End:
        return "End";
    case Key::Escape:
        return "Esc";
    case Key::Left:
        return "Left Arrow";
    case Key::Right:
        return "Right Arrow";
    case Key::Up:
        return "Up Arrow";
    case Key::Down:
        return "Down Arrow";
    case Key::Space:
        return "Space";
    case Key::Tab:
        return "Tab";
    case Key::Enter:
        return "Enter";
    case Key::Backspace:
        return "Backspace";
    default:
        return "?";
    }
}

// "&Save Map\tCtrl+S" -> "Save Map"; "Zoom In\tIns" -> "Zoom In".
std::string spokenText(const std::string& menuText) {
    // Without a tab, find returns npos and substr keeps the whole text.
    std::string text = menuText.substr(0, menuText.find('\t'));
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops an "&" that marks the next letter but keeps the first of a pair: in "A && B" the
        // first is copied and the second, followed by a space, is dropped, giving "A & B".
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        out += text[i];
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string groupOf(const MenuPlacement& placement) {
    switch (placement.menu) {
    case MenuId::Main:
        // The outermost submenu names the group, however deep the item sits; an item directly in
        // the main menu gets an empty group.
        return placement.submenus.empty() ? std::string() : spokenText(placement.submenus.front());
    case MenuId::MapPage:
        return "Map page menu";
    case MenuId::TilePage:
        return "Tile page menu";
    }
    return {};
}

} // namespace

std::string KeyChordText(const platform::KeyChord& chord) {
    // A character chord is shown as the typed character alone, without modifier names, because the
    // character already includes the effect of Shift.
    if (chord.isCharacter())
        return std::string(1, chord.typed);
    std::string text;
    if (chord.ctrl)
        text += "Ctrl+";
    if (chord.alt)
        text += "Alt+";
    if (chord.shift)
        text += "Shift+";
    return text + keyName(chord.key);
}

std::vector<ShortcutRow> KeyboardShortcutRows() {
    std::vector<ShortcutRow> rows;
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.keys.empty())
            continue;
        ShortcutRow row;
        // The main menu names a command best; the map page's menu before the
        // tile page's, since most of those keys act on the map.
        const MenuPlacement* shown = nullptr;
        // The outer loop sets the priority of the menus, and the null check keeps the first match,
        // so a later placement never replaces a better one.
        for (MenuId menu : {MenuId::Main, MenuId::MapPage, MenuId::TilePage})
            for (const MenuPlacement& placement : entry.placements)
                if (!shown && placement.menu == menu)
                    shown = &placement;
        if (shown) {
            row.group = groupOf(*shown);
            row.command = spokenText(shown->text);
        } else {
            row.group = "Toolbar";
            row.command = entry.tooltip.empty() ? entry.prompt : entry.tooltip;
        }
        bool windowWide = true;
        for (const platform::KeyChord& chord : entry.keys) {
            if (!row.keys.empty())
                row.keys += ", ";
            row.keys += KeyChordText(chord);
            // One key limited to the map view is enough to mark the row so: a window-wide key
            // joined with a map view key gives kOnTheMapView.
            windowWide = windowWide && ScopeOf(chord) == KeyScope::Window;
        }
        row.where = windowWide ? kAnywhereInTheWindow : kOnTheMapView;
        if (entry.needsRomBase)
            row.where += " (with the base ROM beside the program)";
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace brixa::app
