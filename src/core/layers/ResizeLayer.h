#pragma once

#include "model/Workspace.h"

namespace brixa::layers {

// Where the old cells sit in a resized grid: 0 top-left, 1 top, 2 top-right,
// 3 left, 4 centre, 5 right, 6 bottom-left, 7 bottom, 8 bottom-right.
inline constexpr int kAnchorCentre = 4;
inline constexpr const char* kResizeStepName = "Resize Layer";

// Gives the layer a new grid of newWidth x newHeight cells (in tiles). The
// old cells keep their place relative to the anchor (centring puts an odd
// cell on the top or left), or are stretched across an axis whose stretch
// flag is set. New cells show the first blank tile of the lowest-numbered
// ordinary tileset once tilesets are loaded. Entity layers keep their size.
// The old grid goes to the undo history.
// False, with the layer unchanged, after telling the user why.
bool ResizeLayer(model::Workspace& workspace, model::MapLayer& layer, int newWidth, int newHeight,
                 int anchor, bool stretchHorizontally, bool stretchVertically);

} // namespace brixa::layers
