#pragma once

#include "export/ExportReduction.h"
#include "model/MapProject.h"

namespace brixa::exporting {

// Walks the cells of the tile layers that `wanted` accepts, layers in list
// order and cells row-major. The registry is asked only when a cell names
// another tileset than the last one found: cells of a missing tileset go to
// `missing`, the others to `found(cell, tileset, tilesetId)`.
template <class Wanted, class Missing, class Found>
void walkTileCells(const model::MapProject& project, const model::TilesetRegistry& registry,
                   Wanted wanted, Missing missing, Found found) {
    const model::Tileset* tileset = nullptr;
    int tilesetId = 0;
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (!layer->isGraphicsLayer() || !wanted(*layer))
            continue;
        const std::size_t count = layer->cellCount();
        for (std::size_t i = 0; i < count; ++i) {
            const model::TileCell& cell = layer->cells[i];
            const int id = cellTilesetId(cell);
            if (!tileset || id != tilesetId) {
                const model::Tileset* lookedUp = registry.findByCellId(cell.tileset);
                if (!lookedUp) {
                    missing();
                    continue;
                }
                tileset = lookedUp;
                tilesetId = id;
            }
            found(cell, *tileset, tilesetId);
        }
    }
}

} // namespace brixa::exporting
