/*
 * Builds the status texts for the tile or map cell under the pointer. The map text grows from
 * position to layer name to tileset and tile, and the first lookup that finds nothing ends it with
 * what is there so far. Both texts print the tile through the same helper.
 */
#include "view/CellStatusText.h"

#include "model/Tileset.h"

#include <cstdio>

namespace brixa::view {

namespace {

std::string tileNumber(int tile) {
    char text[32];
    std::snprintf(text, sizeof text, "tile %d (0x%X)", tile, unsigned(tile));
    return text;
}

} // namespace

std::string TileStatusText(const model::Tileset& tileset, int tile) {
    return " " + tileset.name + ": " + tileNumber(tile) + ", bank " +
           std::to_string(model::TilePaletteBank(tileset, tile));
}

std::string MapCellStatusText(const model::MapLayer& layer, const model::CellCoord& cell,
                              const model::TilesetRegistry& registry) {
    std::string text = " (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
    // Outside the layer there is only the position.
    if (cell.x < 0 || cell.y < 0 || cell.x >= layer.width || cell.y >= layer.height)
        return text;
    const std::string name = layer.nameString();
    if (!name.empty())
        text += "  " + name;
    if (!layer.isTileLayer() || !layer.cells)
        return text;
    const model::TileCell& value = model::CellAt(layer, cell.x, cell.y);
    const model::Tileset* tileset = registry.findByCellId(value.tileset);
    if (!tileset)
        return text;
    // The tile passes through a signed 16-bit value, so 0xFFFF shows as "tile -1 (0xFFFFFFFF)".
    return text + (name.empty() ? "  " : ": ") + tileset->name + " " +
           tileNumber(int(int16_t(value.tile)));
}

} // namespace brixa::view
