#pragma once

#include "model/Brush.h"
#include "model/TilesetRegistry.h"

namespace brixa::model {

// Removes the blank tiles of registered tilesets from the brush; cells whose
// tileset is no longer registered stay.
void TrimBrush(Brush& brush, const TilesetRegistry& registry);

} // namespace brixa::model
