/*
 * Builds the display text of a key chord: a character chord gives just its character, any other
 * its modifiers in the fixed order Ctrl, Alt, Shift and then the key's name.
 */
#include "app/KeyChordText.h"

namespace brixa::app {

namespace {

using platform::Key;

// The printed name of a key, counted from the first of its run.
std::string numbered(char first, Key from, Key key) {
    // Needs the run's enumerators to be consecutive and in order: Key::C lies 2 past Key::A, and
    // 'A' + 2 is 'C'.
    return std::string(1, char(first + (int(key) - int(from))));
}

std::string keyName(Key key) {
    if (key >= Key::A && key <= Key::Z)
        return numbered('A', Key::A, key);
    if (key >= Key::Digit0 && key <= Key::Digit9)
        return numbered('0', Key::Digit0, key);
    if (key >= Key::F1 && key <= Key::F12) {
        std::string name(1, 'F');
        // Function keys count from 1, so Key::F5, 4 past F1, gives "F5"; F10 to F12 need two
        // digits, which numbered() cannot produce.
        name.append(std::to_string(int(key) - int(Key::F1) + 1));
        return name;
    }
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
    case Key::Equal:
        return "=";
    case Key::Minus:
        return "-";
    // A key with no case above shows as "?", so a new Key value needs its name added here.
    default:
        return "?";
    }
}

} // namespace

std::string KeyChordText(const platform::KeyChord& chord) {
    // Returns before the modifiers are looked at, so a typed "[" is shown bare.
    if (chord.isCharacter())
        return std::string(1, chord.typed);
    std::string text;
    if (chord.ctrl)
        text += "Ctrl+";
    if (chord.alt)
        text += "Alt+";
    if (chord.shift)
        text += "Shift+";
    text.append(keyName(chord.key));
    return text;
}

} // namespace brixa::app
