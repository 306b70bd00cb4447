#pragma once

#include "model/MapLayer.h"

#include <vector>

namespace brixa::model {

class MapProject;

// The layers a selection's edits change, bottom to top: the active layer,
// or with `allVisibleLayers` every visible tile layer; locked layers and
// layers without cells are left out. While the collision layer is painted
// with its tile layer (automatic collision), it follows the primary layer.
std::vector<MapLayer*> SelectionLayers(const MapProject& project, bool allVisibleLayers);

} // namespace brixa::model
