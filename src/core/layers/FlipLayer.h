#pragma once

#include "model/Workspace.h"

namespace brixa::layers {

// Mirrors a whole layer in place. Tile layers swap their columns (rows) and
// mirror every cell: collision cells through the collision flip maps, which
// stand in for flipped collision tiles, other cells by their flip bit. Entity
// layers mirror the positions of their entities; a horizontal flip also turns
// them round. Flipping twice gives the layer back as it was.
void FlipLayerHorizontally(model::MapLayer& layer, const model::CollisionFlipMaps& flipMaps);
void FlipLayerVertically(model::MapLayer& layer, const model::CollisionFlipMaps& flipMaps);

// The Flip Active Layer commands: flip and record it for undo.
void FlipActiveLayerHorizontally(model::Workspace& workspace);
void FlipActiveLayerVertically(model::Workspace& workspace);

// Lets the undo history take back a flip by flipping again.
void InstallLayerFlipper(model::Workspace& workspace);

} // namespace brixa::layers
