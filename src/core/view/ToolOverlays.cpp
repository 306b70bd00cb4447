// What the flag and entity tools draw over the map page, and their read-out.
#include "view/ColourUse.h"
#include "view/EditingTools.h"
#include "view/VisibleCells.h"

#include <cmath>

namespace brixa::view {

// A cell with several flags gets its icons on the same spot, later definitions over earlier ones.
// The offsets ox and oy are taken off after zooming, so they are in screen pixels.
void EditingTools::DrawFlagIcons(MapView&, DrawList& list, const model::MapLayer& layer, int ox,
                                 int oy) {
    if (!layer.cells)
        return;
    const float zoom = view.display.mapZoom;
    const float side = std::trunc(8.0f * zoom);
    // Only the cells in sight: the picture is the same, the work follows the view.
    const CellRange range = VisibleCells(layer, view.placementOf(layer));
    if (range.empty())
        return;
    // One batch per definition, in table order, so each cell gets its icons
    // in that order.
    for (const FlagDefinition& definition : flagDefinitions.entries) {
        // Entries in use are taken to come first: the first unused one ends the drawing.
        if (!definition.inUse)
            break;
        const int64_t texture = view.icons.flagIcon(definition.icon);
        if (texture < 0)
            continue;
        QuadBatchOp batch{ColourWithAlpha(definition.colour, definition.colour.alpha), {}};
        for (int row = range.firstRow; row < range.endRow; ++row)
            for (int column = range.firstColumn; column < range.endColumn; ++column) {
                const uint16_t flags = model::CellAt(layer, column, row).flags;
                if (flags == 0 || !definition.isSetIn(flags))
                    continue;
                // Position and side are truncated separately. At zoom 1.3 with no offset the side
                // is 10, while columns 1, 2 and 3 start at 10, 20 and 31, so a pixel can stay free
                // between icons.
                const float left = std::trunc(float(column) * 8.0f * zoom - float(ox));
                const float top = std::trunc(float(row) * 8.0f * zoom - float(oy));
                batch.corners.push_back({left, top, 0.0f, 0.0f});
                batch.corners.push_back({left + side, top, 1.0f, 0.0f});
                batch.corners.push_back({left + side, top + side, 1.0f, 1.0f});
                batch.corners.push_back({left, top + side, 0.0f, 1.0f});
            }
        if (batch.corners.empty())
            continue;
        // The bind goes right before its batch, and a definition set in no visible cell adds
        // neither.
        list.add(BindTextureOp{texture});
        list.add(std::move(batch));
    }
}

void EditingTools::DrawEntities(MapView&, DrawList& list, const model::MapLayer& layer, int ox,
                                int oy) {
    // The qualified name is needed: inside this method a plain DrawEntities would find the member
    // itself.
    brixa::view::DrawEntities(list, layer, entities, view.display.mapZoom, view.input.mouseX,
                              view.input.mouseY, ox, oy, view.icons.entitySprites);
}

void EditingTools::PaintFlags(int x, int y) {
    model::Workspace& workspace = view.workspace;
    model::MapLayer* layer = workspace.project.activeLayer;
    if (!layer || layer->kind != model::LayerKind::Collision)
        return;
    // Set, and the point locked, before the cell is looked up, so both happen even when the press
    // is over no cell.
    view.input.stampSelecting = true;
    lockPoint(x, y);
    model::CellCoord cell;
    if (!view.CellUnder(x, y, cell))
        return;
    // The stroke is asked for only once a cell is found, so a press off the map paints nothing.
    PaintFlagsAt(stroke(*layer, "Paint Flags"), *layer, cell.x, cell.y, flagPaint);
}

void EditingTools::UpdateTileProperties(int x, int y) {
    model::CellCoord cell;
    view.CellUnder(x, y, cell);
    const std::optional<std::string> text =
        TilePropertiesText(view.workspace.project.activeLayer, cell.x, cell.y, flagDefinitions);
    // Without a text the window keeps its last read-out; an empty string would still replace it.
    if (text)
        windows->SetTileProperties(*text);
}

} // namespace brixa::view
