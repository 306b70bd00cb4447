/*
 * Translates between Qt's keys and the program's own key chords, in both directions. A key press
 * becomes up to two chords, one for the key with its modifiers and one for the typed character,
 * while a chord becomes at most one Qt key sequence. Both directions share one table for the named
 * keys and use plain arithmetic for letters, digits and function keys.
 */
#include "gui/app/KeyChordOfEvent.h"

#include <QKeyEvent>
#include <utility>

namespace brixa::gui {

using platform::Key;
using platform::KeyChord;

namespace {

// Searched from either side, so each key may appear only once per column. Keys that Qt reports
// under a second code, such as the keypad's Enter, are handled in keyOf() instead.
constexpr std::pair<Key, Qt::Key> kNamedKeys[] = {
    {Key::PageUp, Qt::Key_PageUp},
    {Key::PageDown, Qt::Key_PageDown},
    {Key::Insert, Qt::Key_Insert},
    {Key::Delete, Qt::Key_Delete},
    {Key::Home, Qt::Key_Home},
    {Key::End, Qt::Key_End},
    {Key::Escape, Qt::Key_Escape},
    {Key::Left, Qt::Key_Left},
    {Key::Right, Qt::Key_Right},
    {Key::Up, Qt::Key_Up},
    {Key::Down, Qt::Key_Down},
    {Key::Space, Qt::Key_Space},
    {Key::Tab, Qt::Key_Tab},
    {Key::Enter, Qt::Key_Return},
    {Key::Backspace, Qt::Key_Backspace},
    {Key::Equal, Qt::Key_Equal},
    {Key::Minus, Qt::Key_Minus},
};

int offset(Key from, Key key) {
    return int(key) - int(from);
}

Qt::Key qtKeyOf(Key key) {
    // The arithmetic relies on both enums numbering these keys consecutively: Key::C is 2 after
    // Key::A, which gives Qt::Key_A + 2, Qt::Key_C.
    if (key >= Key::A && key <= Key::Z)
        return Qt::Key(Qt::Key_A + offset(Key::A, key));
    if (key >= Key::Digit0 && key <= Key::Digit9)
        return Qt::Key(Qt::Key_0 + offset(Key::Digit0, key));
    if (key >= Key::F1 && key <= Key::F12)
        return Qt::Key(Qt::Key_F1 + offset(Key::F1, key));
    for (const auto& [ours, qt] : kNamedKeys)
        if (ours == key)
            return qt;
    return Qt::Key_unknown;
}

Key keyOf(int qtKey, bool keypad) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return Key(int(Key::A) + qtKey - Qt::Key_A);
    // A keypad 5 gives no key here, yet its text "5" still yields a character chord in
    // KeyChordsOf().
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? Key::None : Key(int(Key::Digit0) + qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return Key(int(Key::F1) + qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Enter)
        return Key::Enter;
    // Shift+Tab arrives as its own key.
    if (qtKey == Qt::Key_Backtab)
        return Key::Tab;
    for (const auto& [ours, qt] : kNamedKeys)
        if (qt == qtKey)
            return ours;
    return Key::None;
}

} // namespace

std::vector<KeyChord> KeyChordsOf(const QKeyEvent& event) {
    std::vector<KeyChord> chords;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const Key key = keyOf(event.key(), modifiers & Qt::KeypadModifier);
    if (key != Key::None)
        chords.push_back({key, ctrl, bool(modifiers & Qt::ShiftModifier), alt, 0});
    const QString text = event.text();
    // Only printable ASCII above the space counts as typed text; the space bar is already covered
    // by its named key. Shift+A gives two chords, A with shift and then the character 'A'. With
    // Ctrl or Alt held, only the key chord is made.
    if (!ctrl && !alt && text.size() == 1 && text[0].unicode() > 0x20 && text[0].unicode() < 0x7f)
        chords.push_back(KeyChord::character(char(text[0].unicode())));
    return chords;
}

std::optional<QKeySequence> KeySequenceOf(const KeyChord& chord) {
    const Qt::Key key = qtKeyOf(chord.key);
    if (key == Qt::Key_unknown)
        return std::nullopt;
    Qt::KeyboardModifiers modifiers;
    if (chord.ctrl)
        modifiers |= Qt::ControlModifier;
    if (chord.shift)
        modifiers |= Qt::ShiftModifier;
    if (chord.alt)
        modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, key));
}

} // namespace brixa::gui
