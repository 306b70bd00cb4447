#pragma once

#include "app/CommandId.h"
#include "platform/KeyChord.h"

#include <string>
#include <vector>

// The editor's commands as data: where each sits in the menus, its keys, who
// handles it and when it is enabled or checked. The window builds its menus,
// toolbar and shortcuts from this table and writes none by hand; the rules
// themselves are evaluated by CommandRegistry.
namespace brixa::app {

// The main menu bar and the map view's two context menus.
enum class MenuId { Main = 128, TilePage = 139, MapPage = 140 };

// One place where a command shows up in a menu. `submenus` is the path from
// the menu's top: for the main menu it starts with the menu bar's own entry
// ("&File"), for the context menus with the submenu, if any. `text` is the
// item text with its "&" mnemonic; the menu adds the shortcut label, made
// from the entry's first key (see MenuItemText).
struct MenuPlacement {
    MenuId menu;
    std::vector<std::string> submenus;
    std::string text;
    // A separator line before the first thing this placement adds: the item,
    // or the submenu it opens when that submenu is new.
    bool separatorBefore = false;
};

// Where a key works. Ctrl chords work anywhere in the window; every other key
// reaches the command only while the map view has the keyboard focus, so a
// text field keeps its letters, digits, arrows and Delete.
enum class KeyScope { Window, MapView };

// Who provides the handler: the map view, the frame, the application object
// or the window system (toolbar and status bar toggles, recent files, Exit).
// `None`: the command is listed in the menus but nothing handles it.
enum class HandlerOwner { View, Frame, Application, Platform, None };

// When a command is enabled, besides having a handler at all.
enum class EnableRule {
    Always,
    Map,                  // the view exists and the project has a layer
    CollisionSetModified, // a collision set made by the Make .CLL Wizard awaits export
    UndoNotEmpty,
    RedoNotEmpty,
    Never,     // the command exists in the menus but is never offered
    ByHandler, // only the handler's own rule (the window system's commands)
};

// When a command shows a check mark.
enum class CheckRule {
    None,
    ToolModePaintWithMap, // tool mode 1 and a map exists
    ToolModeDetailPaint,  // tool mode 2
    ToolModeRubberStamp,  // tool mode 3
    ToolModeFloodFill,    // tool mode 4
    ToolModeFlagPaint,
    ToolModeEntityPlacement,
    LayerBarVisible,
    AutoHideNever,
    AutoHideAlways,
    AutoHideDuringSelection,
    ByHandler, // the handler's `checked` says (the view's own switches, the bars)
};

struct CommandEntry {
    CommandId id;
    std::vector<MenuPlacement> placements; // empty: toolbar and keys only
    std::vector<platform::KeyChord> keys;  // the first is the one the menus show
    HandlerOwner owner;
    EnableRule enable;
    CheckRule check = CheckRule::None;
    // Present (in the menu, and its key working) only when the base ROM
    // image lies beside the program.
    bool needsRomBase = false;
    // What the status bar says while the item or button is under the mouse,
    // and the button's tooltip; empty when the command has no prompt.
    std::string prompt;
    std::string tooltip;
};

// Every command in the order of the menus.
const std::vector<CommandEntry>& CommandTable();

// The File > Export Map As items of the tool-chain exports and the export
// target each one runs.
struct TargetCommand {
    CommandId id;
    const char* target;
    const char* menuText; // the target's title with its mnemonic
};
inline constexpr TargetCommand kTargetCommands[] = {
    {CommandId::ExportGrit, "grit", "&grit (devkitPro, libtonc)..."},
    {CommandId::ExportButano, "butano", "B&utano..."},
    {CommandId::ExportGbaToolchain, "gba-toolchain", "gba-&toolchain (binary files)..."},
    {CommandId::ExportAgb, "agb", "&agb (Rust)..."},
    {CommandId::ExportPaletteFiles, "palette", "&Palette files (JASC-PAL, GIMP, ACT)..."},
};
// The entry of a command; every CommandId has one.
const CommandEntry& CommandEntryFor(CommandId id);

// Ctrl chords are window-wide, every other key belongs to the map view.
KeyScope ScopeOf(const platform::KeyChord& chord);

// The text a menu shows for a placement: its own text and, after a tab, the
// first of the entry's keys as the shortcuts list spells it ("&Save
// Map\tCtrl+S"), so the menu never shows a key that is not bound.
std::string MenuItemText(const CommandEntry& entry, const MenuPlacement& placement);

// The command bound to a chord (the table binds no chord twice), or nothing.
const CommandEntry* CommandForKey(const platform::KeyChord& chord);

// The toolbar, left to right.
struct ToolbarButton {
    CommandId id;
    bool separatorBefore = false;
};
const std::vector<ToolbarButton>& ToolbarLayout();

// A menu as the window shows it: submenus, items and separators in table
// order. Commands that need the base ROM image are left out without it.
struct MenuNode {
    enum class Kind { Item, Submenu, Separator };
    Kind kind = Kind::Item;
    std::string text;               // items and submenus
    CommandId command{};            // items
    std::vector<MenuNode> children; // submenus
};
std::vector<MenuNode> BuildMenuTree(MenuId menu, bool romBasePresent);

// Whether an item belongs to the main menu's Layers menu: its enabling
// follows the Layers rule there (see CommandRegistry).
bool InLayersMenu(const CommandEntry& entry);

} // namespace brixa::app
