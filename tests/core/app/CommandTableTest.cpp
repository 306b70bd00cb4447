// The command table as the window builds it: menus in order with their exact
// texts, the toolbar, and keys that are each bound once.

#include "app/CommandTable.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace brixa::app {
namespace {

using platform::Key;
using platform::KeyChord;

// "text" for items, "text >" for submenus, "-" for separators.
std::vector<std::string> texts(const std::vector<MenuNode>& nodes) {
    // Only the given level is listed. A submenu shows up as its title with " >", and its children
    // must be fetched with submenu() and listed by a call of their own.
    std::vector<std::string> out;
    for (const MenuNode& node : nodes) {
        if (node.kind == MenuNode::Kind::Separator)
            out.push_back("-");
        else if (node.kind == MenuNode::Kind::Submenu)
            out.push_back(node.text + " >");
        else
            out.push_back(node.text);
    }
    return out;
}

// Searches the direct children only, so a nested menu is reached one level at a time. The result
// is a reference into nodes, so callers keep the tree in a local variable for as long as they use
// it; passing a temporary tree would leave the reference dangling.
const MenuNode& submenu(const std::vector<MenuNode>& nodes, const std::string& text) {
    for (const MenuNode& node : nodes)
        if (node.kind == MenuNode::Kind::Submenu && node.text == text)
            return node;
    // ADD_FAILURE marks the test as failed but does not stop it, so there still has to be
    // something to return. The static empty node outlives the call, and the caller then compares
    // against an empty list instead of reading through a bad reference.
    ADD_FAILURE() << "no submenu " << text;
    static const MenuNode none;
    return none;
}

// The toolbar ids are gathered first, as a command may be reachable by its button alone. The walk
// over the table then needs at least one of a menu placement, a key or a button for each entry.
// The set of ids filled on the way serves the last loop, which checks the opposite direction: a
// button must not name a command that the table lacks.
TEST(CommandTableTest, EveryEntryIsReachableAndNoChordIsBoundTwice) {
    std::set<CommandId> ids;
    std::vector<std::pair<KeyChord, CommandId>> chords;
    std::set<CommandId> onToolbar;
    for (const ToolbarButton& button : ToolbarLayout())
        onToolbar.insert(button.id);
    for (const CommandEntry& entry : CommandTable()) {
        // insert() returns false in second when the id is already in the set, which is how a
        // repeated entry is found.
        EXPECT_TRUE(ids.insert(entry.id).second) << "listed twice: " << int(entry.id);
        EXPECT_TRUE(!entry.placements.empty() || !entry.keys.empty() || onToolbar.count(entry.id))
            << "unreachable: " << int(entry.id);
        for (const MenuPlacement& placement : entry.placements)
            EXPECT_FALSE(placement.text.empty()) << int(entry.id);
        // Each chord is compared with all those before it and added only afterwards, so it never
        // meets itself. A chord listed twice within one entry is caught as well, not only one
        // shared by two commands.
        for (const KeyChord& chord : entry.keys) {
            for (const auto& [other, otherId] : chords)
                EXPECT_FALSE(other == chord) << int(entry.id) << " and " << int(otherId);
            chords.push_back({chord, entry.id});
        }
        // Compares addresses, not contents: the lookup must return the table's own entry, so a
        // copy with equal fields would fail. With an id listed twice, at least one of the two
        // entries fails here too.
        EXPECT_EQ(&CommandEntryFor(entry.id), &entry);
    }
    for (CommandId id : onToolbar)
        EXPECT_TRUE(ids.count(id)) << int(id);
}

// The toolbar test below spells its buttons with these same numbers, such as 57600, 57643 and
// 61261, so renumbering a command breaks both tests.
TEST(CommandTableTest, NumbersAreTheLongStandingOnes) {
    EXPECT_EQ(int(CommandId::NewMapWizard), 57600);
    EXPECT_EQ(int(CommandId::Undo), 57643);
    EXPECT_EQ(int(CommandId::LayerBar), 32866);
    EXPECT_EQ(int(CommandId::RunMap), 32835);
    EXPECT_EQ(int(CommandId::Zoom10x), 32833);
    EXPECT_EQ(int(CommandId::EntityPlacementTool), 61261);
}

TEST(CommandTableTest, MainMenuInOrderWithItsTexts) {
    // The second argument says that the base ROM is there, which is what puts Run Map into the
    // Tools menu.
    const std::vector<MenuNode> menu = BuildMenuTree(MenuId::Main, true);
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"&File >", "&Edit >", "&View >", "&Layers >",
                                                     "&Tools >", "&Help >"}));
    // Refers into menu, so menu must stay alive while file is used. The texts are compared whole:
    // the ampersand marks the access key, the tab parts the label from its shortcut, and spaces
    // before the tab count too.
    const MenuNode& file = submenu(menu, "&File");
    EXPECT_EQ(
        texts(file.children),
        (std::vector<std::string>{"&New Map Wizard...\tCtrl+N", "&Open Map...\tCtrl+O",
                                  "&Close Map\tCtrl+W", "Open &Tilesets...\tCtrl+T", "-",
                                  "&Save Map\tCtrl+S", "Save Map &As...\tCtrl+Shift+S", "-",
                                  "&Export Map As... >", "-", "Make .CLL Wizard...", "Export .CLL",
                                  "-", "Preferences...", "-", "Recent File", "-", "E&xit"}));
    // The export menu is looked up among the children of File, as submenu() would not find it from
    // the top level.
    EXPECT_EQ(
        texts(submenu(file.children, "&Export Map As...").children),
        (std::vector<std::string>{"&Binary", "&Header", "-", "&grit (devkitPro, libtonc)...",
                                  "B&utano...", "gba-&toolchain (binary files)...",
                                  "&agb (Rust)...", "&Palette files (JASC-PAL, GIMP, ACT)...",
                                  "&Tiled Map..."}));
    EXPECT_EQ(texts(submenu(menu, "&Edit").children),
              (std::vector<std::string>{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y"}));
    EXPECT_EQ(texts(submenu(menu, "&View").children),
              (std::vector<std::string>{
                  "&Toolbar", "Layer Bar", "&Status Bar", "&GBA Preview\tF7",
                  "&Hardware Budget\tCtrl+Shift+B", "Show &Over-Budget Cells\tCtrl+Shift+O",
                  "O&verview\tCtrl+Shift+M", "-", "Toggle Map/Tile View    \tSpace"}));
    // Its direct items and those of its three submenus add up to 16 + 2 + 3 + 2 = 23, the number
    // of Layers commands that CommandRulesTest expects.
    const MenuNode& layers = submenu(menu, "&Layers");
    EXPECT_EQ(texts(layers.children),
              (std::vector<std::string>{"Add New &Layer...",
                                        "&Resize Active Layer...",
                                        "Layer &Properties...\tCtrl+Shift+L",
                                        "-",
                                        "Delete Active Layer",
                                        "Clone Active Layer",
                                        "-",
                                        "&Merge Active Layer",
                                        "&Eat Hidden Tiles on Active Layer",
                                        "&Shift Active Layer...",
                                        "&Flip Active Layer >",
                                        "-",
                                        "&Previous Layer   \tPageUp",
                                        "&Next Layer\tPageDown",
                                        "Shuffle Layer &Up\tShift+PageUp",
                                        "Shuffle Layer &Down\tShift+PageDown",
                                        "-",
                                        "&Toggle Layer Visibility    \tCtrl+Shift+V",
                                        "Toggle Layer &Alpha\tCtrl+Shift+T",
                                        "Toggle Layer &Locking\tCtrl+L",
                                        "-",
                                        "Auto-Hide Inactive Layers >",
                                        "-",
                                        "Export Active Layer to BMP...",
                                        "Import Layer From >"}));
    EXPECT_EQ(texts(submenu(layers.children, "&Flip Active Layer").children),
              (std::vector<std::string>{"&Vertically", "&Horizontally"}));
    EXPECT_EQ(texts(submenu(layers.children, "Auto-Hide Inactive Layers").children),
              (std::vector<std::string>{"Never", "Always", "During Selection Only"}));
    EXPECT_EQ(texts(submenu(layers.children, "Import Layer From").children),
              (std::vector<std::string>{".bmp, .pcx...", ".h, .c, .cpp..."}));
    EXPECT_EQ(texts(submenu(menu, "&Tools").children),
              (std::vector<std::string>{"&Palette Remapper\tCtrl+Shift+P", "&Validate Tileset...",
                                        "-", "&Run Map\tF8"}));
    EXPECT_EQ(texts(submenu(menu, "&Help").children),
              (std::vector<std::string>{"&Keyboard Shortcuts...", "&User Guide", "-",
                                        "&About Brixa..."}));
}

// Without the base ROM both Run Map and the separator above it go, so four lines become two and
// the menu does not end in a separator.
TEST(CommandTableTest, RunMapIsLeftOutWithoutTheBaseRom) {
    const std::vector<MenuNode> menu = BuildMenuTree(MenuId::Main, false);
    EXPECT_EQ(
        texts(submenu(menu, "&Tools").children),
        (std::vector<std::string>{"&Palette Remapper\tCtrl+Shift+P", "&Validate Tileset..."}));
}

// The two pages share commands but not always their wording. Zooming is under "&Zoom" on the tile
// page and "&Zoom Level" on the map page, and the background colours sit at the top level here but
// inside Visual Aids there. A text therefore has to be changed for the page it belongs to.
TEST(CommandTableTest, ContextMenusOfBothPages) {
    const std::vector<MenuNode> tilePage = BuildMenuTree(MenuId::TilePage, true);
    EXPECT_EQ(texts(tilePage),
              (std::vector<std::string>{"&Zoom >", "Zoom In\tInsert", "Zoom Out\tDelete", "-",
                                        "Background &Color >", "-", "&Grid\tG",
                                        "Grid &Alpha\tCtrl+G", "-", "&Trim Brush\tT",
                                        "&Clear Brush         \tEsc", "-", "&Update Active Tileset",
                                        "&Remove Active Tileset", "&Export Active Tileset",
                                        "Export Active Tileset's &Palette..."}));
    // The digit keys follow the factor up to 9x; 10x takes the key 0.
    EXPECT_EQ(texts(submenu(tilePage, "&Zoom").children),
              (std::vector<std::string>{"&1x\t1", "&2x\t2", "&3x\t3", "&4x\t4", "&5x\t5", "&6x\t6",
                                        "7&x\t7", "8&x\t8", "9&x\t9", "10&x\t0"}));
    EXPECT_EQ(texts(submenu(tilePage, "Background &Color").children),
              (std::vector<std::string>{"&Black\t[", "Grey\t]", "&Custom...    \t\\"}));

    const std::vector<MenuNode> mapPage = BuildMenuTree(MenuId::MapPage, true);
    EXPECT_EQ(texts(mapPage),
              (std::vector<std::string>{"&Zoom Level >", "Zoom In\tInsert", "Zoom Out\tDelete", "-",
                                        "Visual Aids >", "Brush Options >", "-", "&Next Brush\t>",
                                        "&Previous Brush\t<", "Detail Paint Brushes >",
                                        "Paint &Locking >", "-", "&Auto-Paint .CLL Data\tF9",
                                        "\"Solo\" Active Layer\tF10", "Show All Layers\tF11"}));
    // Kept as a reference because Background Color lies one level further down and has to be
    // searched for in these children.
    const MenuNode& aids = submenu(mapPage, "Visual Aids");
    EXPECT_EQ(texts(aids.children),
              (std::vector<std::string>{"Background Color >", "&Grid\tG", "Grid &Alpha\tCtrl+G",
                                        "GBA &Frame Mask   \tF", "Center Frame &Mask\tC",
                                        "Show Layer Bounds\tB", "Reset Map Pos\tHome"}));
    EXPECT_EQ(texts(submenu(aids.children, "Background Color").children),
              (std::vector<std::string>{"&Black\t[", "Grey\t]", "&Custom...    \t\\"}));
    EXPECT_EQ(texts(submenu(mapPage, "Brush Options").children),
              (std::vector<std::string>{"&Trim Brush\tT", "&Brush Alpha\tA",
                                        "Flip &Horizontal   \tH", "Flip &Vertical\tV"}));
    // Growing and shrinking both have items called Uniform, Width and Height, so each list is
    // checked under its own parent; the label alone would not tell the commands apart.
    const MenuNode& detail = submenu(mapPage, "Detail Paint Brushes");
    EXPECT_EQ(texts(detail.children),
              (std::vector<std::string>{"&Rectangle", "&Ellipse", "Diagonal (/)", "Diagonal (\\)",
                                        "-", "Grow Brush >", "Shrink Brush >"}));
    EXPECT_EQ(texts(submenu(detail.children, "Grow Brush").children),
              (std::vector<std::string>{"Uniform", "Width\t=", "Height\t+"}));
    EXPECT_EQ(texts(submenu(detail.children, "Shrink Brush").children),
              (std::vector<std::string>{"Uniform", "Width\t-", "Height\t_"}));
    EXPECT_EQ(texts(submenu(mapPage, "Paint &Locking").children),
              (std::vector<std::string>{"&Disabled\tDown Arrow",
                                        "Allow &Horizontal Move Only\tRight Arrow",
                                        "Allow &Vertical Move Only\tUp Arrow"}));
}

// The layout is flattened into one list of 17 buttons and 6 separators, so a moved button, a lost
// separator and a changed id all show up in the same comparison.
TEST(CommandTableTest, ToolbarLeftToRight) {
    std::vector<std::string> seen;
    for (const ToolbarButton& button : ToolbarLayout()) {
        // A separator belongs to the button on its right, so the bar is pushed before the id.
        // Undo, 57643, has the flag set and gives "|", "57643"; the first button, 57600, has none
        // in front of it.
        if (button.separatorBefore)
            seen.push_back("|");
        seen.push_back(std::to_string(int(button.id)));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"57600", "57601", "|",     "32779", "|",     "57603",
                                              "32792", "32791", "|",     "57643", "57644", "|",
                                              "32780", "61219", "|",     "32803", "|",     "32809",
                                              "32807", "32808", "32810", "61234", "61261"}));
    // The tooltip lives in the command's table entry, not in the button, so a command put on the
    // toolbar needs one there.
    for (const ToolbarButton& button : ToolbarLayout())
        EXPECT_FALSE(CommandEntryFor(button.id).tooltip.empty()) << int(button.id);
}

// Each row is looked up by its chord and must give the command and the scope. In these rows the
// chords with Ctrl work in the whole window, while plain keys, Shift alone and typed characters
// need the map view.
TEST(CommandTableTest, KeysAndTheirScope) {
    struct Case {
        KeyChord chord;
        CommandId id;
        KeyScope scope;
    };
    // Modifiers are part of the match: 0 alone is Zoom10x, but Ctrl+0 is Zoom1x. Several chords
    // may lead to one command, as '>' and '.' do for NextBrush, and Space and Shift+Tab for
    // ToggleMapTileView. The menu text need not name them all: PaintLockingHorizontal shows Right
    // Arrow, yet the Left key finds it too.
    const Case cases[] = {
        {KeyChord::withCtrl(Key::N), CommandId::NewMapWizard, KeyScope::Window},
        {KeyChord::withCtrlShift(Key::S), CommandId::SaveMapAs, KeyScope::Window},
        {KeyChord::withCtrlShift(Key::V), CommandId::ToggleLayerVisibility, KeyScope::Window},
        {KeyChord::withCtrlShift(Key::T), CommandId::ToggleLayerAlpha, KeyScope::Window},
        {KeyChord::withCtrl(Key::Equal), CommandId::ZoomIn, KeyScope::Window},
        {KeyChord::withCtrl(Key::Minus), CommandId::ZoomOut, KeyScope::Window},
        {KeyChord::withCtrl(Key::Digit0), CommandId::Zoom1x, KeyScope::Window},
        {KeyChord::plain(Key::V), CommandId::FlipBrushVertical, KeyScope::MapView},
        {KeyChord::withShift(Key::PageUp), CommandId::ShuffleLayerUp, KeyScope::MapView},
        {KeyChord::plain(Key::Digit0), CommandId::Zoom10x, KeyScope::MapView},
        {KeyChord::character('>'), CommandId::NextBrush, KeyScope::MapView},
        {KeyChord::character('.'), CommandId::NextBrush, KeyScope::MapView},
        {KeyChord::character('='), CommandId::GrowBrushWidth, KeyScope::MapView},
        {KeyChord::character('_'), CommandId::ShrinkBrushHeight, KeyScope::MapView},
        {KeyChord::plain(Key::Left), CommandId::PaintLockingHorizontal, KeyScope::MapView},
        {KeyChord::plain(Key::F8), CommandId::RunMap, KeyScope::MapView},
        {KeyChord::plain(Key::F7), CommandId::GbaPreview, KeyScope::MapView},
        {KeyChord::withCtrlShift(Key::M), CommandId::Overview, KeyScope::Window},
        {KeyChord::withCtrl(Key::U), CommandId::UniqueTileCount, KeyScope::Window},
        {KeyChord::plain(Key::Space), CommandId::ToggleMapTileView, KeyScope::MapView},
        {KeyChord::withShift(Key::Tab), CommandId::ToggleMapTileView, KeyScope::MapView},
    };
    for (const Case& c : cases) {
        const CommandEntry* entry = CommandForKey(c.chord);
        // An unbound chord gives a null pointer, so this must be an ASSERT: the test has to stop
        // before the next line reads through entry.
        ASSERT_NE(entry, nullptr) << int(c.id);
        EXPECT_EQ(entry->id, c.id);
        EXPECT_EQ(ScopeOf(c.chord), c.scope) << int(c.id);
    }
    // Space is bound on its own, but adding Ctrl makes it another chord, and that one has no
    // command. F12 has none even when plain.
    EXPECT_EQ(CommandForKey(KeyChord::withCtrl(Key::Space)), nullptr);
    EXPECT_EQ(CommandForKey(KeyChord::plain(Key::F12)), nullptr);
}

} // namespace
} // namespace brixa::app
