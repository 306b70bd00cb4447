// The paint routine of the brush tools, the preview that shows where it
// would paint, and flood fill: all three start from the same footprint.
#include "model/Tileset.h"
#include "view/EditingTools.h"
#include "view/FloodFill.h"
#include "view/TileTexture.h"
#include "view/VisibleCells.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace brixa::view {

namespace {

bool insideLayer(const model::MapLayer& layer, int column, int row) {
    return column >= 0 && row >= 0 && column < layer.width && row < layer.height;
}

// Changes this one bit and leaves the flips alone, so hiding a cell and showing it again gives
// back the attributes it had.
void setPreviewHidden(model::TileCell& cell, bool hidden) {
    if (hidden)
        cell.attributes |= model::kAttrPreviewHidden;
    else
        cell.attributes = uint8_t(cell.attributes & ~model::kAttrPreviewHidden);
}

// Clears both flips before setting the wanted ones, as the cell may still carry those of the tile
// painted over. The other attribute bits stay.
void setFlips(model::TileCell& cell, bool hflip, bool vflip) {
    cell.attributes = uint8_t(cell.attributes & ~(model::kAttrHFlip | model::kAttrVFlip));
    if (hflip)
        cell.attributes |= model::kAttrHFlip;
    if (vflip)
        cell.attributes |= model::kAttrVFlip;
}

// The cells of the line from one cell to another, the first one left out.
template <typename Visit> void walkLine(model::CellCoord from, model::CellCoord to, Visit visit) {
    // Bresenham's line: dy is kept negative so that one error term serves both axes and all
    // directions. From (0, 0) to (3, 1), dx is 3, dy is -1 and the error starts at 2; the cells
    // visited are (1, 0), (2, 1) and (3, 1). Equal ends visit nothing.
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    model::CellCoord at = from;
    while (at.x != to.x || at.y != to.y) {
        // Both tests below use this value, taken before either changes the error, so a diagonal
        // step moves both axes within one visit.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            at.y += stepY;
        }
        visit(at);
    }
}

} // namespace

// A collision layer takes only brushes without normal cells, the other paintable layers only
// brushes without collision cells, so a mixed brush fits nowhere. paintAtCell and FloodFill rely
// on a true answer to use the active layer without a null test, and FloodFill to read brush cell
// 0.
bool EditingTools::brushFitsActiveLayer(const model::Brush& brush) const {
    const model::MapLayer* layer = view.workspace.project.activeLayer;
    if (brush.cellCount <= 0 || !layer || !layer->visible || layer->locked || !layer->cells)
        return false;
    if (layer->kind == model::LayerKind::Collision)
        return brush.normalCount == 0;
    return brush.collisionCount == 0 && !layer->isEntityLayer();
}

// Painting the primary layer also paints the collision layer from the
// tilesets' collision sets, when that is switched on.
model::MapLayer* EditingTools::autoCollisionTarget() const {
    const model::Workspace& workspace = view.workspace;
    const model::MapProject& project = workspace.project;
    if (!project.autoPaintCollision || !project.activeLayer ||
        project.activeLayer->kind != model::LayerKind::Primary ||
        !workspace.registry.firstCollision())
        return nullptr;
    // The first unlocked collision layer with cells wins. Visibility is not tested, so a hidden
    // collision layer is painted along as well.
    for (model::MapLayer* layer = project.firstLayer; layer; layer = layer->next) {
        if (layer->kind == model::LayerKind::Collision && !layer->locked && layer->cells)
            return layer;
    }
    return nullptr;
}

// Pins one coordinate to the anchor while the left button is down: LockVertical fixes x, so the
// stroke stays in one column. Locking a point twice changes nothing more. It must run before
// CellUnder, which turns the point into a cell.
void EditingTools::lockPoint(int& x, int& y) const {
    if (!view.input.leftButtonDown)
        return;
    if (view.input.paintLock == PaintLock::LockVertical)
        x = view.input.lockAnchorX;
    else if (view.input.paintLock == PaintLock::LockHorizontal)
        y = view.input.lockAnchorY;
}

BrushPlacement EditingTools::placement() const {
    const ViewInput& input = view.input;
    return BrushPlacement{input.brushFlipH, input.brushFlipV, input.patternMode,
                          input.patternAnchorX, input.patternAnchorY};
}

// Applies the same lock and placement as painting does, so the preview follows a locked stroke.
// Whether the layer accepts the brush is not asked here; paintAtCell asks that before it writes.
std::vector<FootprintCell> EditingTools::FootprintAt(int x, int y) const {
    const model::Brush* brush = view.CurrentBrush();
    model::CellCoord cell;
    lockPoint(x, y);
    if (!brush || !view.CellUnder(x, y, cell))
        return {};
    const bool detailed = view.display.toolMode == ToolMode::DetailPaint;
    return BrushFootprint(*brush, cell.x, cell.y, placement(), detailed ? &detail : nullptr);
}

void EditingTools::PaintBrush(int x, int y, bool previewPass, bool hidden) {
    if (view.display.toolMode == ToolMode::EntityPlacement)
        return;
    model::CellCoord cell;
    lockPoint(x, y);
    if (view.CellUnder(x, y, cell))
        paintAtCell(cell.x, cell.y, previewPass, hidden);
}

// Lays the brush with its origin on one cell. Each footprint cell is written to the active layer
// and then, if there is a target, to the collision layer. A preview pass walks the same cells but
// changes only their hidden bit, directly and not through the stroke.
void EditingTools::paintAtCell(int column, int row, bool previewPass, bool hidden) {
    model::Workspace& workspace = view.workspace;
    const model::Brush* brush = view.CurrentBrush();
    if (!brush || !brushFitsActiveLayer(*brush))
        return;
    model::MapLayer& layer = *workspace.project.activeLayer;
    model::MapLayer* collisionTarget = autoCollisionTarget();
    const model::Tileset* collisionTileset = workspace.registry.firstCollision();
    const bool collisionLayer = layer.kind == model::LayerKind::Collision;
    const model::CollisionFlipMaps& flipMaps = workspace.collisionFlipMaps;

    const bool detailed = view.display.toolMode == ToolMode::DetailPaint;
    const char* strokeName = view.display.toolMode == ToolMode::RubberStamp ? "Stamp"
                             : detailed                                     ? "Detail Paint"
                                                                            : "Paint";
    for (const FootprintCell& at :
         BrushFootprint(*brush, column, row, placement(), detailed ? &detail : nullptr)) {
        if (!insideLayer(layer, at.column, at.row))
            continue;
        // The brush arrays are indexed by the cell's own number, not by its place in the
        // footprint, because a detail shape may leave cells out.
        const auto i = std::size_t(at.index);
        const auto tile = uint16_t(brush->cellTile[i]);
        // The brush's flip reverses the cell's own, so a cell stored flipped comes out unflipped
        // under a flipped brush. The footprint mirrors the positions; this mirrors the tile
        // itself.
        const bool h = (brush->cellHflip[i] != 0) != view.input.brushFlipH;
        const bool v = (brush->cellVflip[i] != 0) != view.input.brushFlipV;
        if (previewPass) {
            setPreviewHidden(model::CellAt(layer, at.column, at.row), hidden);
            view.cellMarked(layer, at.column, at.row);
        } else {
            stroke(layer, strokeName).change(layer, at.column, at.row, [&](model::TileCell& cell) {
                // Collision cells carry no flip flags: a mirrored shape is stored as the tile
                // number that flipMaps gives for it, with both flags cleared.
                if (collisionLayer) {
                    setFlips(cell, false, false);
                    cell.tile = flipMaps.flipped(tile, h, v);
                } else {
                    setFlips(cell, h, v);
                    cell.tile = tile;
                }
                cell.palette = uint8_t(brush->cellPalette[i]);
                cell.tileset = uint8_t(brush->cellTileset[i]);
            });
        }

        // The collision layer can differ in size from the active one, so the cell is tested
        // against its bounds too.
        if (!collisionTarget || !collisionTileset ||
            !insideLayer(*collisionTarget, at.column, at.row))
            continue;
        const model::Tileset* source =
            workspace.registry.findByCellId(uint8_t(brush->cellTileset[i]));
        // A tile without an entry in its tileset's collision set leaves the collision cell as it
        // was.
        if (!source || !source->hasCollisionSet || tile >= source->collisionSet.size())
            continue;
        // Written with the stroke, so undo keeps the two layers in step.
        if (previewPass) {
            setPreviewHidden(model::CellAt(*collisionTarget, at.column, at.row), hidden);
            view.cellMarked(*collisionTarget, at.column, at.row);
            continue;
        }
        // The stroke is asked for with the active layer, as above, although the cell changed lies
        // in the collision layer.
        stroke(layer, strokeName)
            .change(*collisionTarget, at.column, at.row, [&](model::TileCell& shape) {
                setFlips(shape, false, false);
                shape.tile = flipMaps.flipped(source->collisionSet[tile], h, v);
                shape.palette = uint8_t(brush->cellPalette[i]);
                // The shape numbers belong to the collision tileset, so its id is stored here and
                // not that of the brush's tileset.
                shape.tileset = uint8_t(collisionTileset->id);
            });
    }
}

// A fast drag skips cells between two moves; the stroke joins them so it
// stays continuous.
void EditingTools::paintStrokeTo(int x, int y) {
    // Locked here because paintAtCell takes cells and applies no lock of its own.
    lockPoint(x, y);
    model::CellCoord cell;
    if (!view.CellUnder(x, y, cell))
        return;
    // The last cell is already painted and walkLine leaves it out, so only the new cells are laid.
    // While the pointer stays within one cell nothing is painted again. Without a last cell the
    // stroke begins with a single stamp.
    if (lastStrokeCell_ && (lastStrokeCell_->x != cell.x || lastStrokeCell_->y != cell.y))
        walkLine(*lastStrokeCell_, cell,
                 [this](model::CellCoord at) { paintAtCell(at.x, at.y, false, false); });
    else if (!lastStrokeCell_)
        paintAtCell(cell.x, cell.y, false, false);
    // Not reached when no cell is under the pointer, so the next cell found is joined to the last
    // one painted.
    lastStrokeCell_ = cell;
}

// Acts for the active layer alone; the preview pass reaches the automatic collision layer from
// there. Showing the cells again clears the bit just where the footprint then lies, so pointer,
// brush and placement must not change between hiding and showing.
void EditingTools::MarkPreviewCells(MapView&, model::MapLayer& layer, bool hidden) {
    if (&layer != view.workspace.project.activeLayer || !view.input.mouseInside)
        return;
    PaintBrush(view.input.mouseX, view.input.mouseY, true, hidden);
}

bool EditingTools::FloodFill(int column, int row) {
    model::Workspace& workspace = view.workspace;
    const model::Brush* brush = view.CurrentBrush();
    if (!brush || !brushFitsActiveLayer(*brush))
        return false;
    // Only the brush's first cell is used; a larger brush does not fill as a pattern. Unlike in
    // paintAtCell, the flips are the brush's alone, without those stored in the cell.
    const FillTile replacement{uint8_t(brush->cellTileset[0]), uint16_t(brush->cellTile[0]),
                               uint8_t(brush->cellPalette[0]), view.input.brushFlipH,
                               view.input.brushFlipV};
    // The qualified name is needed, since the member function of the same name hides the free one.
    const bool filled = brixa::view::FloodFill(workspace, *workspace.project.activeLayer, column,
                                               row, replacement) > 0;
    view.requestRepaint();
    return filled;
}

void EditingTools::DrawBrushPreview(MapView&, DrawList& list, const Colour& colour) {
    // Left behind where the pointer left the view, the preview would pass
    // for tiles painted there (the cells under it are only hidden while the
    // pointer is inside, too).
    if (view.display.toolMode == ToolMode::EntityPlacement || !view.input.mouseInside)
        return;
    const model::Brush* brush = view.CurrentBrush();
    const model::MapLayer* layer = view.workspace.project.activeLayer;
    if (!brush || !layer)
        return;
    const std::vector<FootprintCell> cells = FootprintAt(view.input.mouseX, view.input.mouseY);
    if (cells.empty())
        return;
    const float zoom = view.display.mapZoom;
    const float side = 8.0f * zoom;
    // Taking a cell's offset from its position gives back the cell under the mouse, whichever
    // brush cell comes first: column 9 with dx -1 gives 10.
    const int column = cells.front().column - cells.front().dx;
    const int row = cells.front().row - cells.front().dy;
    const LayerPlacement placement = view.placementOf(*layer);
    // The fraction is dropped once, for the origin, and the tiles are placed from there, so they
    // keep their spacing. At zoom 1.5 a side is 12, and column 5 with offset 3.25 gives 56.75,
    // hence 56.
    const float baseX = std::trunc(float(column) * side - placement.offsetX);
    const float baseY = std::trunc(float(row) * side - placement.offsetY);
    const bool collisionLayer = layer->kind == model::LayerKind::Collision;

    QuadBatchOp batch{colour, {}};
    // Hands over the collected quads and leaves a fresh batch in the same colour; an empty batch
    // adds nothing to the list.
    auto flush = [&] {
        if (!batch.corners.empty())
            list.add(std::exchange(batch, QuadBatchOp{colour, {}}));
    };
    int boundTileset = 0;
    // Needed beside the id because 0 may itself be the first cell's tileset, which would otherwise
    // seem bound already.
    bool bound = false;
    const model::Tileset* tileset = nullptr;
    for (const FootprintCell& at : cells) {
        const auto i = std::size_t(at.index);
        if (!bound || brush->cellTileset[i] != boundTileset) {
            // The quads collected so far belong to the previous texture, so they must enter the
            // list before the next bind.
            flush();
            bound = true;
            boundTileset = brush->cellTileset[i];
            tileset = view.workspace.registry.find(boundTileset);
            if (tileset)
                list.add(BindTextureOp{tileset->texture});
        }
        // An id that finds no tileset draws nothing until a cell with another id comes.
        if (!tileset)
            continue;
        const bool h = (brush->cellHflip[i] != 0) != view.input.brushFlipH;
        const bool v = (brush->cellVflip[i] != 0) != view.input.brushFlipV;
        auto tile = uint16_t(brush->cellTile[i]);
        // Mirrored by tile number, as paintAtCell stores it; the texture swaps below are skipped
        // for collision layers, or the shape would be mirrored twice.
        if (collisionLayer)
            tile = view.workspace.collisionFlipMaps.flipped(tile, h, v);
        TileTexture texture = TileTextureOf(*tileset, tile);
        if (!collisionLayer && h)
            std::swap(texture.leftU, texture.rightU);
        if (!collisionLayer && v)
            std::swap(texture.topV, texture.bottomV);
        const float left = baseX + float(at.dx) * side;
        const float top = baseY + float(at.dy) * side;
        // Four corners make a quad, clockwise on screen from the top left.
        batch.corners.push_back({left, top, texture.leftU, texture.topV});
        batch.corners.push_back({left + side, top, texture.rightU, texture.topV});
        batch.corners.push_back({left + side, top + side, texture.rightU, texture.bottomV});
        batch.corners.push_back({left, top + side, texture.leftU, texture.bottomV});
    }
    // The loop flushes only when the tileset changes, so the last batch is still waiting here.
    flush();
}

} // namespace brixa::view
