/*
 * Edits the cells of the active layer by comparing them, position by position, with one other
 * layer. Merging fills its blank cells from the layer beneath, while eating empties cells
 * according to what the layer above shows there. Both commands first check that the two layers fit
 * together and leave with a message if they do not. They then walk the grid row by row and send
 * each change through a CellEditStep tied to the undo history.
 */
#include "layers/LayerContentCommands.h"

#include "layers/CellCopy.h"
#include "model/CellEditStep.h"

#include <algorithm>
#include <utility>

namespace brixa::layers {

namespace {

using model::MapLayer;
using model::TileCell;
using model::Tileset;
using platform::MessageButtons;
using platform::MessageIcon;

// A cell shows no picture of its own when its tileset has no image, the
// tile is beyond the tileset, or the tile's pixels are all index 0.
bool showsNothing(const Tileset& tileset, const TileCell& cell) {
    return model::IsBlankTile(tileset, cell.tile);
}

// Both commands read the two grids at the same x and y, so with unequal sizes one grid would be
// read outside its bounds.
bool sameSize(const MapLayer& a, const MapLayer& b) {
    return a.width == b.width && a.height == b.height;
}

} // namespace

// A tile whose pixels cannot be fetched counts as not opaque.
bool IsOpaqueTile(const Tileset& tileset, int tile) {
    uint8_t pixels[model::kTilePixels];
    if (!model::GetTilePixels(tileset, tile, pixels))
        return false;
    // Only the low four bits decide, so the first colour of each 16-colour bank is see-through:
    // index 0x23 gives 3 and counts as coloured, while 0x20 gives 0 and makes the whole tile not
    // opaque.
    return std::all_of(std::begin(pixels), std::end(pixels),
                       [](uint8_t index) { return (index & 0x0F) != 0; });
}

void MergeActiveLayer(model::Workspace& workspace) {
    MapLayer* active = workspace.project.activeLayer;
    if (!active)
        return;
    MapLayer* beneath = active->prev;
    if (!beneath) {
        workspace.services.messageBox(workspace.title,
                                      "There is no layer beneath the active layer to merge with.",
                                      MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    if (!sameSize(*active, *beneath) || !active->cells || !beneath->cells) {
        workspace.services.messageBox(
            workspace.title, "The merge layers must currently be of the same size.  Merge aborted.",
            MessageIcon::Warning, MessageButtons::Ok);
        return;
    }

    model::UndoHistory& undo = workspace.undo;
    // The merged cells and the hidden layer beneath are one step.
    model::UndoStepScope step(undo, "Merge Layer");
    model::CellEditStep cells(undo, *active, "Merge Layer");
    for (int y = 0; y < active->height; ++y) {
        for (int x = 0; x < active->width; ++x) {
            const TileCell& cell = model::CellAt(std::as_const(*active), x, y);
            const Tileset* tileset = workspace.registry.findByCellId(cell.tileset);
            if (!tileset) {
                workspace.services.messageBox(workspace.title,
                                              "A tileset was expected but not found.",
                                              MessageIcon::Warning, MessageButtons::Ok);
                // What was merged so far stays, as one undo step.
                if (cells.count() > 0) {
                    workspace.project.MarkModified();
                    workspace.services.requestRepaint();
                }
                return;
            }
            // A cell that shows something keeps its content. A blank one takes the cell beneath
            // even if that one is blank too.
            if (showsNothing(*tileset, cell))
                cells.change(x, y, [&](TileCell& merged) {
                    CopyCellContent(merged, model::CellAt(std::as_const(*beneath), x, y));
                });
        }
    }
    // Reached only when every cell's tileset was found; the early return above leaves the layer
    // beneath visible.
    cells.commit();
    // The header is copied before the visible flag changes, because the undo record needs the old
    // state.
    const model::LayerHeader before = model::LayerHeader::of(*beneath);
    beneath->visible = 0;
    undo.RecordLayerHeader(beneath, before, "Merge Layer");
    workspace.layerBar->RebuildLayerBar();
    workspace.project.MarkModified();
    workspace.services.requestRepaint();
}

// Walks backwards from the last layer and stops at the first graphics layer or at the active
// layer, whichever comes first. Meeting the active layer first means no graphics layer follows it,
// so the result is null, as it is when the walk runs off the start of the list.
MapLayer* OverlayingLayer(const model::MapProject& project) {
    const MapLayer* active = project.activeLayer;
    MapLayer* layer = project.lastLayer();
    while (layer && layer != active && !layer->isGraphicsLayer())
        layer = layer->prev;
    return layer == active ? nullptr : layer;
}

void EatHiddenTiles(model::Workspace& workspace) {
    MapLayer* active = workspace.project.activeLayer;
    if (!active)
        return;
    MapLayer* over = OverlayingLayer(workspace.project);
    if (!over || !sameSize(*over, *active) || !active->cells || !over->cells) {
        workspace.services.messageBox(
            workspace.title, "No overlaying layer found or layer sizes are not compatible.",
            MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    model::CellEditStep cells(workspace.undo, *active, "Eat Hidden Tiles");
    for (int y = 0; y < active->height; ++y) {
        for (int x = 0; x < active->width; ++x) {
            const TileCell& cover = model::CellAt(*over, x, y);
            // A covering cell that names no known tileset hides nothing, so the active layer's
            // cell is kept and the walk goes on, whereas merging stops at such a cell.
            const Tileset* tileset = workspace.registry.findByCellId(cover.tileset);
            if (!tileset)
                continue;
            if (tileset->image.width == 0 || int(cover.tile) >= tileset->tileCount ||
                IsOpaqueTile(*tileset, cover.tile)) {
                cells.change(x, y, [](TileCell& cell) { ClearCellContent(cell); });
            }
        }
    }
    if (cells.count() > 0)
        workspace.project.MarkModified(); // the emptied cells are stored with the map
    cells.commit();
    workspace.services.requestRepaint();
}

} // namespace brixa::layers
