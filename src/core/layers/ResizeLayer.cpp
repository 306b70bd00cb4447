/*
 * Builds a new cell grid for a layer, copies the old cells into it and hands the old grid to the
 * undo history. Each axis is placed on its own by placeAxis, which turns the sizes, the anchor and
 * the stretch flag into a copy range. The new grid is first filled with blank tiles, and the copy
 * then overwrites the part the old cells cover. The layer is not touched until everything that can
 * fail has succeeded.
 */
#include "layers/ResizeLayer.h"

#include "base/Allocation.h"
#include "layers/CellCopy.h"

#include <algorithm>
#include <utility>

namespace brixa::layers {

namespace {

using model::MapLayer;
using model::TileCell;
using platform::MessageButtons;
using platform::MessageIcon;

// Where the copied block starts in the old grid (source) and in the new one
// (destination) along one axis, how many cells it spans and how far apart the
// source cells lie.
struct AxisPlacement {
    // Without stretching, at most one of source and destination is above 0: source skips old cells
    // when shrinking, destination leaves new cells in front when growing.
    int source = 0;
    int destination = 0;
    int count = 0;
    double step = 1.0;
};

// position 0 = left or top, 1 = centre or middle, 2 = right or bottom.
AxisPlacement placeAxis(int oldSize, int newSize, int position, bool stretch) {
    AxisPlacement axis;
    if (stretch) {
        axis.count = newSize;
        axis.step = double(oldSize) / double(newSize);
        return axis;
    }
    axis.count = std::min(oldSize, newSize);
    const int grow = newSize - oldSize;
    // The added 1 rounds an odd difference up on the left or top side. Growing from 10 to 15 puts
    // 3 new cells before the old ones and 2 after; shrinking from 15 to 10 drops 3 in front and 2
    // behind.
    if (position == 1) {
        if (grow > 0)
            axis.destination = int((grow + 1) * 0.5);
        else
            axis.source = int((-grow + 1) * 0.5);
    } else if (position == 2) {
        if (grow > 0)
            axis.destination = grow;
        else
            axis.source = -grow;
    }
    return axis;
}

// False when the project says tilesets are loaded but none is there.
bool fillNewCells(model::Workspace& workspace, TileCell* cells, std::size_t count) {
    // With no tileset loaded there is no blank tile to look up, so the cells stay as they were
    // allocated.
    if (!workspace.project.tilesetLoaded)
        return true;
    const model::Tileset* tileset = workspace.registry.firstNonCollision();
    if (!tileset)
        return false;
    const auto blank = uint16_t(model::FirstBlankTile(*tileset, 0));
    for (std::size_t i = 0; i < count; ++i) {
        cells[i].tile = blank;
        cells[i].tileset = uint8_t(tileset->id);
    }
    return true;
}

} // namespace

bool ResizeLayer(model::Workspace& workspace, MapLayer& layer, int newWidth, int newHeight,
                 int anchor, bool stretchHorizontally, bool stretchVertically) {
    if (layer.isEntityLayer() || !layer.cells) {
        workspace.services.messageBox(workspace.title, "TODO: Support resizing the entity layer",
                                      MessageIcon::Information, MessageButtons::Ok);
        return false;
    }
    const std::size_t count = std::size_t(newWidth) * std::size_t(newHeight);
    model::CellGrid cells = base::allocateArray<TileCell>(count);
    if (!cells) {
        workspace.services.messageBox(
            workspace.title,
            "Error....tile array allocation failed.  Try closing other applications. ",
            MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    if (!fillNewCells(workspace, cells.get(), count)) {
        workspace.services.messageBox(
            workspace.title,
            "Supposedly a tileset is loaded, but couldn't find one. Layer resize aborted.",
            MessageIcon::Error, MessageButtons::Ok);
        return false;
    }

    // The anchor counts row by row through a 3 by 3 grid, so the remainder gives the column and
    // the quotient the row: anchor 5 is column 2 (right) and row 1 (middle).
    const AxisPlacement columns = placeAxis(layer.width, newWidth, anchor % 3, stretchHorizontally);
    const AxisPlacement rows = placeAxis(layer.height, newHeight, anchor / 3, stretchVertically);
    for (int i = 0; i < rows.count; ++i) {
        // The cast drops the fraction, so with a step of 0.5 rows 0 and 1 both read old row 0.
        const int sourceRow = int(i * rows.step) + rows.source;
        TileCell* to = cells.get() + std::size_t(rows.destination + i) * std::size_t(newWidth);
        for (int j = 0; j < columns.count; ++j) {
            const int sourceColumn = int(j * columns.step) + columns.source;
            CopyCellContent(to[columns.destination + j],
                            model::CellAt(std::as_const(layer), sourceColumn, sourceRow));
        }
    }

    // After the swap the local variable owns the old grid, which moves into the undo record below
    // together with the old sizes.
    std::swap(layer.cells, cells);
    const uint16_t oldWidth = std::exchange(layer.width, uint16_t(newWidth));
    const uint16_t oldHeight = std::exchange(layer.height, uint16_t(newHeight));
    // The scroll factors are recorded as they stand now, so a caller that also changes them must
    // do so after this call for undo to bring back the old ones.
    workspace.undo.RecordLayerGrid(&layer, std::move(cells), oldWidth, oldHeight, layer.parallaxX,
                                   layer.parallaxY, kResizeStepName);
    workspace.project.MarkModified(); // the map file stores the new grid
    workspace.services.requestRepaint();
    return true;
}

} // namespace brixa::layers
