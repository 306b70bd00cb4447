/*
 * Checks how key chords are written as text and how the command table is turned into the rows of a
 * shortcut list. CommandTable() is the reference: entries that have keys are counted and must
 * match the number of rows, and the text of their chords must turn up in the rows. Selected rows
 * are then looked up by command text or by id and compared in group, command and keys. No editor
 * is involved, and each test fetches the rows it needs itself.
 */
#include "app/KeyboardShortcuts.h"

#include "app/CommandTable.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace brixa::app {
namespace {

using platform::Key;
using platform::KeyChord;

// Modifiers come first, Ctrl before Shift, joined by plus signs. A character chord is written as
// the character itself.
TEST(KeyboardShortcutsTest, ChordsReadAsTheyArePrinted) {
    EXPECT_EQ(KeyChordText(KeyChord::withCtrlShift(Key::S)), "Ctrl+Shift+S");
    EXPECT_EQ(KeyChordText(KeyChord::plain(Key::F5)), "F5");
    EXPECT_EQ(KeyChordText(KeyChord::plain(Key::Digit0)), "0");
    EXPECT_EQ(KeyChordText(KeyChord::withShift(Key::PageDown)), "Shift+PageDown");
    EXPECT_EQ(KeyChordText(KeyChord::character('[')), "[");
    EXPECT_EQ(KeyChordText(KeyChord::plain(Key::Escape)), "Esc");
}

TEST(KeyboardShortcutsTest, EveryKeyOfTheTableIsListedOnceWithItsPlace) {
    std::size_t keyed = 0;
    // Entries are counted, not chords. A command with several keys still gets one row, which lists
    // them together.
    for (const CommandEntry& entry : CommandTable())
        keyed += entry.keys.empty() ? 0 : 1;
    const std::vector<ShortcutRow> rows = KeyboardShortcutRows();
    ASSERT_EQ(rows.size(), keyed);
    for (const CommandEntry& entry : CommandTable())
        for (const KeyChord& chord : entry.keys) {
            const std::string text = KeyChordText(chord);
            bool found = false;
            for (const ShortcutRow& row : rows)
                found = found || ("," + row.keys + ",").find(text) != std::string::npos;
            EXPECT_TRUE(found) << text;
        }
    // Returns a copy of the first row with this text. An unknown command gives an empty row, so
    // the comparisons below fail instead of reading past the end.
    auto rowFor = [&rows](const std::string& command) {
        for (const ShortcutRow& row : rows)
            if (row.command == command)
                return row;
        return ShortcutRow{};
    };
    const ShortcutRow save = rowFor("Save Map");
    EXPECT_EQ(save.group, "File");
    EXPECT_EQ(save.keys, "Ctrl+S");
    EXPECT_EQ(save.where, kAnywhereInTheWindow);
    const ShortcutRow zoomIn = rowFor("Zoom In");
    EXPECT_EQ(zoomIn.group, "Map page menu");
    // Several keys are joined with a comma and a space, in one string.
    EXPECT_EQ(zoomIn.keys, "Insert, Ctrl+=");
    EXPECT_EQ(zoomIn.where, kOnTheMapView);
    const ShortcutRow flag = rowFor("Flag Paint Mode (F5)");
    EXPECT_EQ(flag.group, "Toolbar");
    EXPECT_EQ(flag.keys, "F5");
    EXPECT_EQ(rowFor("Next Brush").keys, ">, .");
    EXPECT_EQ(rowFor("Toggle Map/Tile View").keys, "Space, Tab, Shift+Tab");
}

TEST(KeyboardShortcutsTest, RowsNameTheSubmenusThatTellThemApart) {
    const std::vector<ShortcutRow> rows = KeyboardShortcutRows();
    std::set<std::pair<std::string, std::string>> seen;
    // insert() reports false for a pair it already holds. Two commands with the same last word in
    // one group pass only if their submenus are part of the text.
    for (const ShortcutRow& row : rows)
        EXPECT_TRUE(seen.insert({row.group, row.command}).second)
            << row.group << ": " << row.command << " is listed twice";
    struct Case {
        CommandId id;
        const char* group;
        const char* command;
        const char* keys;
    };
    // Both brush commands end in "Width", so the path in front is what separates them. Redo sits
    // directly in its menu and has no path.
    for (const Case& c : {
             Case{CommandId::GrowBrushWidth, "Map page menu",
                  "Detail Paint Brushes > Grow Brush > Width", "="},
             Case{CommandId::ShrinkBrushWidth, "Map page menu",
                  "Detail Paint Brushes > Shrink Brush > Width", "-"},
             Case{CommandId::Zoom3x, "Map page menu", "Zoom Level > 3x", "3"},
             Case{CommandId::BackgroundGrey, "Map page menu",
                  "Visual Aids > Background Color > Grey", "]"},
             Case{CommandId::Redo, "Edit", "Redo", "Ctrl+Y, Ctrl+Shift+Z"},
         }) {
        // The row is found by id, so a wrong text shows up as a difference and not as a missing
        // row.
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&c](const ShortcutRow& r) { return r.id == c.id; });
        // ASSERT, because the lines below would otherwise dereference the end iterator.
        ASSERT_NE(row, rows.end()) << c.command;
        EXPECT_EQ(row->group, c.group);
        EXPECT_EQ(row->command, c.command);
        EXPECT_EQ(row->keys, c.keys);
    }
}

} // namespace
} // namespace brixa::app
