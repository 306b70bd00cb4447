/*
 * Mirrors a layer's entities or cells in place and records the flip for undo. The public functions
 * differ in direction and in whether they record; they all end in flip(), which handles entities
 * when the layer has them and cells otherwise. flipActive() adds the undo step, the modified mark
 * and the repaint. For a collision grid the undo step holds a copy of the old cells, for other
 * layers just the direction. InstallLayerFlipper() supplies the callback that repeats a flip for
 * the undo history.
 */
#include "layers/FlipLayer.h"

#include "base/Allocation.h"
#include "layers/CellCopy.h"
#include "model/EntitySlot.h"

#include <algorithm>
#include <utility>

namespace brixa::layers {

namespace {

using model::LayerKind;
using model::MapLayer;
using model::TileCell;

// A collision cell is replaced by the tile the maps give for its mirror image, with exactly one of
// the two direction flags set. Other cells keep their tile and toggle a flip bit, so a second flip
// restores them.
void mirrorCell(TileCell& cell, bool collision, bool horizontal,
                const model::CollisionFlipMaps& flipMaps) {
    if (collision)
        cell.tile = flipMaps.flipped(cell.tile, horizontal, !horizontal);
    else
        cell.attributes ^= horizontal ? model::kAttrHFlip : model::kAttrVFlip;
}

// Exchanges what the layer operations own of two cells.
void swapCellContent(TileCell& a, TileCell& b) {
    // The copy is needed because the next line overwrites a. Attribute bits outside kAttrOwnedBits
    // stay at their grid position and do not travel with the tile.
    const TileCell oldA = a;
    CopyCellContent(a, b);
    CopyCellContent(b, oldA);
}

void flipEntities(MapLayer& layer, bool horizontal) {
    for (int slot = 0; slot < model::kEntitySlotCount; ++slot) {
        model::EntitySlot entity = model::ReadEntitySlot(layer, slot);
        if (!entity.inUse)
            continue;
        if (horizontal) {
            // Positions mirror about the layer's pixel width: in a layer 240 pixels wide, x = 10
            // becomes 230, and a second flip gives 10 again.
            entity.x = layer.width * model::kTileSize - entity.x;
            entity.facing = int8_t(-entity.facing);
        } else {
            entity.y = layer.height * model::kTileSize - entity.y;
        }
        model::WriteEntitySlot(layer, slot, entity);
    }
}

void flipCells(MapLayer& layer, bool horizontal, const model::CollisionFlipMaps& flipMaps) {
    const bool collision = layer.kind == LayerKind::Collision;
    // For a horizontal flip of a layer 5 wide and 3 high, across is 5 and lines is 3. Each line
    // swaps positions 0 and 4, then 1 and 3, and position 2 is left for the step after the loop.
    const int across = horizontal ? layer.width : layer.height; // cells swapped along
    const int lines = horizontal ? layer.height : layer.width;
    auto cell = [&](int line, int position) -> TileCell& {
        return horizontal ? model::CellAt(layer, position, line)
                          : model::CellAt(layer, line, position);
    };
    for (int line = 0; line < lines; ++line) {
        for (int j = 0; j < across / 2; ++j) {
            TileCell& a = cell(line, j);
            TileCell& b = cell(line, across - 1 - j);
            mirrorCell(a, collision, horizontal, flipMaps);
            mirrorCell(b, collision, horizontal, flipMaps);
            swapCellContent(a, b);
        }
        // The middle cell of an odd line has no partner and stays in place, but its content must
        // still be mirrored, and just once.
        if (across % 2 == 1)
            mirrorCell(cell(line, across / 2), collision, horizontal, flipMaps);
    }
}

void flip(MapLayer& layer, bool horizontal, const model::CollisionFlipMaps& flipMaps) {
    if (layer.entities)
        flipEntities(layer, horizontal);
    else if (layer.cells)
        flipCells(layer, horizontal, flipMaps);
}

void flipActive(model::Workspace& workspace, bool horizontal) {
    MapLayer* layer = workspace.project.activeLayer;
    if (!layer)
        return;
    // A collision shape need not come back from its mirror image (a shape
    // with no mirror maps to another), so that grid is kept whole instead.
    if (layer->kind == LayerKind::Collision && layer->cells) {
        // The copy is allocated before anything changes, so a failure leaves the layer and the
        // undo history untouched.
        auto before = base::allocateArray<TileCell>(layer->cellCount());
        if (!before) {
            workspace.services.messageBox(
                workspace.title,
                "Error....tile array allocation failed.  Try closing other applications. ",
                platform::MessageIcon::Warning, platform::MessageButtons::Ok);
            return;
        }
        const TileCell* cells = std::as_const(layer->cells).get();
        std::copy(cells, cells + layer->cellCount(), before.get());
        flip(*layer, horizontal, workspace.collisionFlipMaps);
        // A flip changes neither size nor parallax, so the current values also describe the saved
        // grid. The undo history takes over the copy.
        workspace.undo.RecordLayerGrid(layer, std::move(before), layer->width, layer->height,
                                       layer->parallaxX, layer->parallaxY, "Flip Layer");
    } else {
        flip(*layer, horizontal, workspace.collisionFlipMaps);
        // Toggled bits and mirrored positions reverse themselves, so the direction is enough to
        // undo this without a copy of the grid.
        workspace.undo.RecordLayerFlipped(layer, horizontal);
    }
    workspace.project.MarkModified(); // the flipped cells are stored with the map
    workspace.services.requestRepaint();
}

} // namespace

void FlipLayerHorizontally(MapLayer& layer, const model::CollisionFlipMaps& flipMaps) {
    flip(layer, true, flipMaps);
}

void FlipLayerVertically(MapLayer& layer, const model::CollisionFlipMaps& flipMaps) {
    flip(layer, false, flipMaps);
}

void FlipActiveLayerHorizontally(model::Workspace& workspace) {
    flipActive(workspace, true);
}

void FlipActiveLayerVertically(model::Workspace& workspace) {
    flipActive(workspace, false);
}

void InstallLayerFlipper(model::Workspace& workspace) {
    // The callback uses flip() rather than flipActive(), so an undo does not record a new step or
    // depend on which layer is active. It holds the workspace by reference, which must therefore
    // outlive the callback.
    workspace.undo.setLayerFlipper([&workspace](MapLayer& layer, bool horizontal) {
        flip(layer, horizontal, workspace.collisionFlipMaps);
    });
}

} // namespace brixa::layers
