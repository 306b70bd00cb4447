#pragma once

#include "model/MapLayer.h"
#include "model/TileCell.h"

namespace brixa::model {

// Picks out cells of tile layers, for an overlay on the map page that points
// them out to the user.
class CellMarks {
public:
    virtual ~CellMarks() = default;
    virtual bool marked(const MapLayer& layer, const TileCell& cell) const = 0;
};

} // namespace brixa::model
