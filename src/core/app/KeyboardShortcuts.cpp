#include "app/KeyboardShortcuts.h"

#include "app/CommandTable.h"

namespace brixa::app {

namespace {

// "&Save Map\tCtrl+S" -> "Save Map"; "Zoom In\tInsert" -> "Zoom In".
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

// The group a placement is listed under and the submenus inside the group
// that lead to it: the main menu's entry on the menu bar is the group itself.
struct Listing {
    std::string group;
    std::size_t firstSubmenuInside = 0;
};

Listing listingOf(const MenuPlacement& placement) {
    switch (placement.menu) {
    case MenuId::Main:
        if (placement.submenus.empty())
            return {};
        return {spokenText(placement.submenus.front()), 1};
    case MenuId::MapPage:
        return {"Map page menu", 0};
    case MenuId::TilePage:
        return {"Tile page menu", 0};
    }
    return {};
}

// "Detail Paint Brushes > Grow Brush > Width": two items of one name in
// different submenus read apart.
std::string commandText(const MenuPlacement& placement, std::size_t firstSubmenu) {
    std::string text;
    for (std::size_t i = firstSubmenu; i < placement.submenus.size(); ++i)
        text += spokenText(placement.submenus[i]) + " > ";
    return text + spokenText(placement.text);
}

} // namespace

std::vector<ShortcutRow> KeyboardShortcutRows() {
    std::vector<ShortcutRow> rows;
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.keys.empty())
            continue;
        ShortcutRow row;
        row.id = entry.id;
        // The main menu names a command best; the map page's menu before the
        // tile page's, since most of those keys act on the map.
        const MenuPlacement* shown = nullptr;
        for (MenuId menu : {MenuId::Main, MenuId::MapPage, MenuId::TilePage})
            for (const MenuPlacement& placement : entry.placements)
                if (!shown && placement.menu == menu)
                    shown = &placement;
        if (shown) {
            const Listing listing = listingOf(*shown);
            row.group = listing.group;
            row.command = commandText(*shown, listing.firstSubmenuInside);
        } else {
            row.group = "Toolbar";
            row.command = entry.tooltip.empty() ? entry.prompt : entry.tooltip;
        }
        bool windowWide = true;
        for (const platform::KeyChord& chord : entry.keys) {
            if (!row.keys.empty())
                row.keys += ", ";
            row.keys += KeyChordText(chord);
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
