#pragma once

namespace brixa::model {

// The units a layer's width or height can be typed in. Parallax sizes a
// secondary layer so that it scrolls at that fraction of the primary layer's
// speed and still fills the screen at both ends.
enum class LayerSizeUnit { Parallax, Tiles, Screens, Pixels };

// The entries of a unit list, in the order of LayerSizeUnit.
inline constexpr const char* kLayerSizeUnitNames[] = {"Parallax", "Tiles", "Screens", "Pixels"};

// One axis of a layer: its size in tiles and its scroll factor.
struct LayerAxis {
    int size = 0;
    float parallax = 1.0f;
};

// The size of one axis from the typed value in its unit. `primarySize` is the
// primary layer's size and `screenTiles` the target screen's size on that
// axis, both in tiles. Parallax: ceil(value x (primary - screen)) + screen
// with the value as the scroll factor; Tiles: the value; Screens: value x
// screen; Pixels: value / 8; each truncated toward zero. Units other than
// Parallax scroll with factor 1. Sizes beyond the range of int are held at
// its ends, so range checks still refuse them.
LayerAxis LayerAxisFromUnit(double value, LayerSizeUnit unit, int primarySize, int screenTiles);

} // namespace brixa::model
