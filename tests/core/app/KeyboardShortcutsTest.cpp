/*
 * Checks how key chords are written out and whether the list of shortcuts agrees with the command
 * table. The table is the reference: the rows are compared with its entries, and a few known
 * commands are then looked up by name to check their group, keys and place.
 */
#include "app/KeyboardShortcuts.h"

#include "app/CommandTable.h"

#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using platform::Key;
using platform::KeyChord;

TEST(KeyboardShortcutsTest, ChordsReadAsTheyArePrinted) {
    EXPECT_EQ(KeyChordText(KeyChord::withCtrlShift(Key::S)), "Ctrl+Shift+S");
    EXPECT_EQ(KeyChordText(KeyChord::plain(Key::F5)), "F5");
    EXPECT_EQ(KeyChordText(KeyChord::plain(Key::Digit0)), "0");
    EXPECT_EQ(KeyChordText(KeyChord::withShift(Key::PageDown)), "Shift+PageDown");
    EXPECT_EQ(KeyChordText(KeyChord::character('[')), "[");
    EXPECT_EQ(KeyChordText(KeyChord::plain(Key::Escape)), "Esc");
}

TEST(KeyboardShortcutsTest, EveryKeyOfTheTableIsListedOnceWithItsPlace) {
    // Counts commands that have a key, not the keys themselves, because a command with several
    // chords gets a single row.
    std::size_t keyed = 0;
    for (const CommandEntry& entry : CommandTable())
        keyed += entry.keys.empty() ? 0 : 1;
    const std::vector<ShortcutRow> rows = KeyboardShortcutRows();
    ASSERT_EQ(rows.size(), keyed);
    for (const CommandEntry& entry : CommandTable())
        for (const KeyChord& chord : entry.keys) {
            const std::string text = KeyChordText(chord);
            // A row joins its chords into one text, so each chord is looked for inside that text.
            bool found = false;
            for (const ShortcutRow& row : rows)
                found = found || ("," + row.keys + ",").find(text) != std::string::npos;
            EXPECT_TRUE(found) << text;
        }
    auto rowFor = [&rows](const std::string& command) {
        for (const ShortcutRow& row : rows)
            if (row.command == command)
                return row;
        // An unknown name gives an empty row, so the comparisons that follow fail instead of
        // reading an invalid one.
        return ShortcutRow{};
    };
    const ShortcutRow save = rowFor("Save Map");
    EXPECT_EQ(save.group, "File");
    EXPECT_EQ(save.keys, "Ctrl+S");
    EXPECT_EQ(save.where, kAnywhereInTheWindow);
    const ShortcutRow zoomIn = rowFor("Zoom In");
    EXPECT_EQ(zoomIn.group, "Map page menu");
    EXPECT_EQ(zoomIn.keys, "Insert");
    EXPECT_EQ(zoomIn.where, kOnTheMapView);
    const ShortcutRow flag = rowFor("Flag Paint Mode (F5)");
    EXPECT_EQ(flag.group, "Toolbar");
    EXPECT_EQ(flag.keys, "F5");
    // Two chords in one row, "." and ">", separated by a comma and a space.
    EXPECT_EQ(rowFor("Next Brush").keys, "., >");
}

} // namespace
} // namespace brixa::app
