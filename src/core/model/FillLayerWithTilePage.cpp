/*
 * Numbers a layer's cells in order so that they show a tileset's tiles one after another.
 */
#include "model/FillLayerWithTilePage.h"

namespace brixa::model {

void FillLayerWithTilePage(Workspace& workspace, MapLayer& layer, const Tileset& tileset) {
    if (layer.cells) {
        const std::size_t count = layer.cellCount();
        for (std::size_t i = 0; i < count; ++i) {
            TileCell& cell = layer.cells[i];
            cell.tile = uint16_t(i);
            cell.tileset = uint8_t(tileset.id);
            cell.palette = TilePaletteBank(tileset, int(i));
            // Clears only the flip bits; the other attributes and the flags word stay.
            cell.attributes &= uint8_t(~(kAttrHFlip | kAttrVFlip));
        }
    }
    // Requested even for a layer without cells.
    workspace.services.requestRepaint();
}

} // namespace brixa::model
