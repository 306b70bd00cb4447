#include "model/TrimBrush.h"

#include "model/Tileset.h"

namespace brixa::model {

void TrimBrush(Brush& brush, const TilesetRegistry& registry) {
    // A removal moves the last cell into the freed slot, so the same index is
    // looked at again.
    int i = 0;
    while (i < brush.cellCount) {
        const auto slot = std::size_t(i);
        const Tileset* tileset = registry.find(brush.cellTileset[slot]);
        if (tileset && IsBlankTile(*tileset, brush.cellTile[slot]))
            RemoveCell(brush, brush.cellX[slot], brush.cellY[slot], registry, true);
        else
            ++i;
    }
    UpdateBounds(brush);
}

} // namespace brixa::model
