#pragma once

#include "model/Workspace.h"

namespace brixa::model {

// Shows the whole tile page on a layer: cell i (row-major) gets tile i of the
// tileset with that tile's palette bank and no flips; then the view is redrawn.
void FillLayerWithTilePage(Workspace& workspace, MapLayer& layer, const Tileset& tileset);

} // namespace brixa::model
