#pragma once

#include "model/Workspace.h"

namespace brixa::layers {

// Merge Active Layer: every cell of the active layer that shows nothing (a
// blank tile, or a tile its tileset does not have) takes the cell of the layer
// beneath, which is then hidden. One undo step.
void MergeActiveLayer(model::Workspace& workspace);

// Eat Hidden Tiles: empties every cell of the active layer that the topmost
// picture layer above it covers with an opaque tile. Cannot be undone, so it
// asks first.
void EatHiddenTiles(model::Workspace& workspace);

// The overlaying layer Eat Hidden Tiles compares with: the topmost layer that
// draws tiles over others, unless that is the active layer itself. Collision
// and entity layers are looked through: neither hides the tiles beneath it.
model::MapLayer* OverlayingLayer(const model::MapProject& project);

// True when every pixel of the tile has a colour: no index is 0 in its
// 16-colour bank.
bool IsOpaqueTile(const model::Tileset& tileset, int tile);

} // namespace brixa::layers
