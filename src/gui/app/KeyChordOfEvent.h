#pragma once

#include "platform/KeyChord.h"

#include <QKeySequence>
#include <optional>
#include <vector>

class QKeyEvent;

namespace brixa::gui {

// The chords a key press can stand for, most specific first: the key with its
// modifiers, then the character it typed (so '>' is found whatever keys made
// it). Number-pad digits are not the digit keys: the map view scrolls with them.
std::vector<platform::KeyChord> KeyChordsOf(const QKeyEvent& event);

// The key sequence Qt listens for to catch a window-wide chord (a key with its
// modifiers); nothing for a typed character or a key Qt has no name for.
std::optional<QKeySequence> KeySequenceOf(const platform::KeyChord& chord);

} // namespace brixa::gui
