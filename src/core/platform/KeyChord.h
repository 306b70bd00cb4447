#pragma once

#include <cstdint>

namespace brixa::platform {

// The keys the editor binds, named for what is printed on them.
enum class Key : uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    PageUp,
    PageDown,
    Insert,
    Delete,
    Home,
    End,
    Escape,
    Left,
    Right,
    Up,
    Down,
    Space,
    Tab,
    Enter,
    Backspace,
    Equal,
    Minus,
};

// A key press as a plain value: either a key with its modifiers, or a typed
// character (`typed` set, `key` None) whatever keys produced it, so '>' is
// the same chord on every keyboard layout.
struct KeyChord {
    Key key = Key::None;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    char typed = 0;

    static constexpr KeyChord plain(Key key) { return {key, false, false, false, 0}; }
    static constexpr KeyChord withCtrl(Key key) { return {key, true, false, false, 0}; }
    static constexpr KeyChord withShift(Key key) { return {key, false, true, false, 0}; }
    static constexpr KeyChord withCtrlShift(Key key) { return {key, true, true, false, 0}; }
    static constexpr KeyChord character(char c) { return {Key::None, false, false, false, c}; }

    bool isCharacter() const { return typed != 0; }
    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

} // namespace brixa::platform
