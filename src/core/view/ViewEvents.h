#pragma once

namespace brixa::view {

// Input of the map view as plain values, in view pixels (client
// coordinates, y downward). The canvas translates its toolkit's events into
// these; tests build them directly.

enum class MouseButton { None, Left, Middle, Right };

struct Modifiers {
    bool ctrl = false;
    bool shift = false;
};

struct PointerEvent {
    int x = 0;
    int y = 0;
    // The button that went down or up; None for a move.
    MouseButton button = MouseButton::None;
    // The buttons held after the event.
    bool leftHeld = false;
    bool middleHeld = false;
    Modifiers modifiers;
};

// A turn of the mouse wheel at the pointer: `delta` for the vertical wheel,
// `horizontalDelta` for a tilting or sideways one, 120 per notch (positive:
// away from the user, or to the left).
struct WheelEvent {
    int x = 0;
    int y = 0;
    int delta = 0;
    int horizontalDelta = 0;
    Modifiers modifiers;
};

// The keys the view handles itself. Keys bound to commands reach the view as
// commands, not as keys.
enum class ViewKey {
    Other,
    Control,
    Shift,
    Menu, // the context-menu key
    Pad1,
    Pad2,
    Pad3,
    Pad4,
    Pad6,
    Pad7,
    Pad8,
    Pad9,
};

// The direction a number-pad key points: -1, 0 or 1 across and down; false
// for any other key.
bool PadDirection(ViewKey key, int& horizontal, int& vertical);

// What the mouse pointer looks like over the view.
enum class CursorShape {
    Arrow,
    OpenHand,     // panning with the middle button
    Crosshair,    // rubber-stamp selection
    Stamp,        // rubber-stamp tool
    PaintBucket,  // flood-fill tool
    PatternArrow, // pattern-anchored painting
    Flag,         // flag painting
    Brush,        // detail painting
};

// The popup menus the view opens: the tile page's and the map page's.
enum class ContextMenu { TilePage = 139, MapPage = 140 };

struct ContextMenuRequest {
    ContextMenu menu = ContextMenu::MapPage;
    int x = 0; // view pixels; the menu is centred on this point
    int y = 0;
};

} // namespace brixa::view
