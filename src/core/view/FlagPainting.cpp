/*
 * Writes flag bits into the cells of a collision layer and turns one cell's flags into read-out
 * text. The rectangle painter clamps its corners to the layer, opens one cell-edit step and passes
 * each cell to the single-cell painter, which makes the change through that step. The read-out
 * changes nothing: it runs its checks first, then joins the collision index and the names of what
 * is set.
 */
#include "view/FlagPainting.h"

#include "model/CollisionFlags.h"

#include <algorithm>
#include <cstdio>

namespace brixa::view {

namespace {

bool inside(const model::MapLayer& layer, int column, int row) {
    return column >= 0 && row >= 0 && column < layer.width && row < layer.height;
}

} // namespace

bool PaintFlagsAt(model::CellEditStep& cells, model::MapLayer& layer, int column, int row,
                  const FlagPaintSettings& paint) {
    if (layer.kind != model::LayerKind::Collision || !layer.cells || !inside(layer, column, row))
        return false;
    return cells.change(layer, column, row, [&](model::TileCell& cell) {
        // With 0x1001 in the cell, adding 0x2000 gives 0x3001, removing 0x0001 gives 0x1000 and
        // replacing with 0x2000 gives 0x2000.
        cell.flags = ApplyFlagValue(cell.flags, paint);
    });
}

void PaintFlagRectangle(model::Workspace& workspace, model::MapLayer& layer,
                        model::CellCoord corner, model::CellCoord otherCorner,
                        const FlagPaintSettings& paint) {
    if (layer.kind != model::LayerKind::Collision)
        return;
    // The corners may come in either order. On a layer 10 wide, x of 4 and -3 gives columns 0 to
    // 4, while 12 and 15 gives left 12 and right 9, so the loop paints nothing.
    const int left = std::max(std::min(corner.x, otherCorner.x), 0);
    const int right = std::min(std::max(corner.x, otherCorner.x), layer.width - 1);
    const int top = std::max(std::min(corner.y, otherCorner.y), 0);
    const int bottom = std::min(std::max(corner.y, otherCorner.y), layer.height - 1);
    model::CellEditStep cells(workspace.undo, layer, "Paint Flags");
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            PaintFlagsAt(cells, layer, column, row, paint);
}

std::optional<std::string> TilePropertiesText(const model::MapLayer* activeLayer, int column,
                                              int row, const FlagDefinitionTable& definitions) {
    if (!activeLayer)
        return std::nullopt;
    if (activeLayer->kind != model::LayerKind::Collision || !activeLayer->cells)
        return kCollisionLayerNotActiveText;
    if (!inside(*activeLayer, column, row))
        return kOutOfBoundsText;

    const model::TileCell& cell = model::CellAt(*activeLayer, column, row);
    // With mask 63 and shift 0, tile 70 gives index 6, printed as 06 (0x06).
    const int index = (cell.tile & definitions.collisionIndexMask)
                      << definitions.collisionIndexShift;
    char head[64];
    std::snprintf(head, sizeof head, " Collision index: %02i (0x%02X)\n\n", index, unsigned(index));
    std::string text = head;
    auto addLine = [&text](const std::string& name) { text += " " + name + "\n"; };

    const int marker = model::MarkerIndex(cell.flags);
    if (marker != 0 && marker < int(model::kMarkerNames.size()))
        addLine(model::kMarkerNames[std::size_t(marker)]);
    // Above 0x3FFF means that bit 14 or 15 is set.
    if (cell.flags > 0x3FFF)
        addLine(model::kDamageTypeNames[std::size_t(model::DamageIndex(cell.flags))]);
    for (const FlagDefinition& definition : definitions.entries) {
        if (!definition.inUse)
            break;
        if (definition.isSetIn(cell.flags))
            addLine(definition.name);
    }
    return text;
}

} // namespace brixa::view
