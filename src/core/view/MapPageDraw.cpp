// The map page: every layer bottom to top with its parallax, then the tool
// overlays, the layer bounds, the grid, the cursor box and the frame mask.
#include "model/Parallax.h"
#include "model/Tileset.h"
#include "view/CellOutline.h"
#include "view/ColourUse.h"
#include "view/MapFraming.h"
#include "view/MapView.h"
#include "view/ReadableColour.h"
#include "view/TileTexture.h"
#include "view/VisibleCells.h"

#include <cmath>
#include <optional>

namespace brixa::view {

namespace {

constexpr Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Rounds towards zero, so -2.5 gives -2 where std::floor gives -3. Tile edges are floored; the
// cursor box and the selection rectangle go through this.
float truncf(float value) {
    return std::trunc(value);
}

// The quads of one layer, batched between texture binds. `runs` holds the
// length of each stretch of cells of one tileset along the walk, so each
// batch is allocated once.
class TileWalk {
public:
    TileWalk(DrawList& list, const model::TilesetRegistry& registry, const Colour& colour,
             std::vector<std::size_t> runs, std::vector<std::vector<TexturedVertex>>& spares)
        : list_(list), registry_(registry), colour_(colour), runs_(std::move(runs)),
          spares_(spares) {}

    // The tileset is compared before the cell is tested for drawing, so hidden cells and cells
    // without a usable tileset still move the walk along `runs_`. Skipping them earlier would put
    // run_ out of step with the lengths counted in drawTiles.
    void cell(const model::TileCell& cell, float left, float top, float right, float bottom) {
        if (!started_ || cell.tileset != previousTileset_)
            switchTileset(cell.tileset);
        if (!tileset_ || (cell.attributes & model::kAttrPreviewHidden))
            return;
        const auto [leftU, topV, rightU, bottomV] = CellTextureOf(*tileset_, across_, cell);
        const TexturedVertex quad[4] = {{left, top, leftU, topV},
                                        {right, top, rightU, topV},
                                        {right, bottom, rightU, bottomV},
                                        {left, bottom, leftU, bottomV}};
        batch_.corners.insert(batch_.corners.end(), quad, quad + 4);
    }

    // Must be called once more after the last cell, since a batch is otherwise sent only when the
    // tileset changes.
    void finish() {
        if (!batch_.corners.empty())
            list_.add(std::move(batch_));
        // The corners were moved away, so the batch is made anew with the layer's colour.
        batch_ = QuadBatchOp{colour_, {}};
    }

private:
    void switchTileset(uint8_t cellTileset) {
        // The quads gathered so far belong to the texture bound before, so they must enter the
        // list ahead of the new bind.
        finish();
        // The first cell opens run 0, and each later change of tileset opens the next one.
        // Tilesets 1, 1, 2, 1 give runs of 2, 1 and 1, with run_ at 0, 1 and 2.
        if (started_)
            ++run_;
        started_ = true;
        previousTileset_ = cellTileset;
        tileset_ = registry_.findByCellId(cellTileset);
        // A tileset without an uploaded texture or a full tile across counts as missing, and its
        // cells are passed over until the tileset changes.
        if (tileset_ && (!tileset_->textureUploaded || tileset_->tilesAcrossCount() < 1))
            tileset_ = nullptr;
        if (!tileset_)
            return;
        across_ = tileset_->tilesAcrossCount();
        list_.add(BindTextureOp{tileset_->texture});
        // Takes over a vertex buffer handed back by Recycle; clearing it keeps its capacity, so
        // the reserve below often has nothing to allocate.
        if (!spares_.empty()) {
            batch_.corners = std::move(spares_.back());
            spares_.pop_back();
            batch_.corners.clear();
        }
        // Four corners per cell is an upper bound, as cells hidden by the preview add none.
        if (run_ < runs_.size())
            batch_.corners.reserve(runs_[run_] * 4);
    }

    DrawList& list_;
    const model::TilesetRegistry& registry_;
    Colour colour_;
    std::vector<std::size_t> runs_;
    // Belongs to the caller and must outlive the walk.
    std::vector<std::vector<TexturedVertex>>& spares_;
    std::size_t run_ = 0;
    QuadBatchOp batch_{colour_, {}};
    // Needed because 0, the starting value of previousTileset_, is also a value a cell can hold.
    bool started_ = false;
    uint8_t previousTileset_ = 0;
    // Null while the current run's cells cannot be drawn.
    const model::Tileset* tileset_ = nullptr;
    int across_ = 1;
};

// The whole-number placement of a layer's cells for a kept picture, when it
// gives exactly the pixels of the plain walk: whole tile sizes and offsets
// in sixteenths, small enough that no float sum of them rounds.
std::optional<KeptPlacement> keptPlacementOf(const model::MapLayer& layer,
                                             const LayerPlacement& placement) {
    // A float holds 24 significant bits. Two values below 2^19 sum to less than 2^20, which takes
    // 20 bits, and sixteenths take the other 4, so the sum is exact.
    constexpr float kExactBelow = float(1 << 19);
    const float t = placement.tileSize;
    const auto exact = [&](float offset, int cells) {
        return std::trunc(offset * 16.0f) == offset * 16.0f && std::fabs(offset) < kExactBelow &&
               float(cells) * t < kExactBelow;
    };
    // One condition failing sends the layer to the plain walk in drawTiles. A zoom of 1.2, for
    // example, gives tiles of 9.6 pixels, whose columns differ in width and cannot be placed by a
    // whole-number step.
    if (t <= 0.0f || std::trunc(t) != t || !exact(placement.offsetX, layer.width) ||
        !exact(placement.offsetY, layer.height))
        return std::nullopt;
    // With whole tile sizes, floor(c * t - offset) equals c * t + floor(-offset), so one shift
    // serves every cell. For t 16, column 1 and offset 2.5, floor(13.5) is 13, and so is 16 - 3.
    // Truncating the offset would give a shift of -2 and miss by a pixel.
    return KeptPlacement{int(t), int(std::floor(-placement.offsetX)),
                         int(std::floor(-placement.offsetY))};
}

void addLoop(DrawList& list, const Colour& colour, float width, float left, float top, float right,
             float bottom) {
    list.add(LinesOp{colour,
                     width,
                     LineShape::Loop,
                     {{left, top}, {right, top}, {right, bottom}, {left, bottom}}});
}

} // namespace

DrawList MapView::Draw() {
    DrawList list = display.tilePageShown ? DrawTilePage() : DrawMapPage();
    // Folds every tileset's serial into one number; the multiplication comes before the exclusive
    // or, so the order of the serials counts too. Lists with the same ops can then be told apart
    // when a texture's serial differs.
    for (const auto& [id, tileset] : workspace.registry)
        list.textureRevision = list.textureRevision * 1000003u ^ tileset->textureSerial;
    return list;
}

// Gives the vertex buffers of a used list to later paints, where TileWalk picks them up. The
// list's ops are gone afterwards.
void MapView::Recycle(DrawList&& list) {
    // Bounds the number of buffers kept; those beyond it are freed when the ops are cleared.
    constexpr std::size_t kMaxSpares = 4096;
    for (DrawOp& op : list.ops) {
        auto* batch = std::get_if<QuadBatchOp>(&op);
        if (batch && batch->corners.capacity() > 0 && spareVertices_.size() < kMaxSpares)
            spareVertices_.push_back(std::move(batch->corners));
    }
    list.ops.clear();
    list.released.clear();
}

// What the steps of one map page paint hand to each other: the list they append to, the view's
// size, the size of a cell on screen and the warning state.
struct MapView::MapPagePass {
    DrawList list;
    int viewWidth = 0;
    int viewHeight = 0;
    float tileSize = 16.0f;
    // Set by drawActiveLayerOverlays when the brush cannot be used on the active layer, and read
    // by DrawMapPage once all layers are drawn.
    bool warning = false;
};

// The order of the steps is the stacking order on screen. The frame origin must be stored before
// the first layer, because placementOf reads it, and beginPaint is matched by endPaint on both
// ways out.
DrawList MapView::DrawMapPage() {
    MapPagePass pass;
    pass.viewWidth = input.clientWidth;
    pass.viewHeight = input.clientHeight;
    DrawList& list = pass.list;
    const ClearColour& clear = display.clearColour;
    list.add(ClearOp{Colour{clear.red, clear.green, clear.blue, clear.alpha}});

    model::MapProject& project = workspace.project;
    if (pictures_)
        pictures_->beginPaint(workspace.registry);
    if (!project.firstLayer) {
        list.add(BindTextureOp{kNoTexture});
        list.add(SetBlendOp{BlendMode::Replace});
        const Colour background{clear.red, clear.green, clear.blue, 1.0f};
        list.add(TextOp{ReadableTextColour(background), 20, 30, kEmptyWorkspaceText});
        if (pictures_)
            pictures_->endPaint(list);
        // `list` is a reference into `pass`, so a plain return would copy it.
        return std::move(list);
    }

    const int width = pass.viewWidth;
    const int height = pass.viewHeight;
    const FrameOrigin origin = FrameOriginFor(display, display.mapZoom, width, height);
    display.frameOriginX = origin.x;
    display.frameOriginY = origin.y;
    const float originX = float(display.frameOriginX);
    const float originY = float(display.frameOriginY);
    // Puts (0, 0) at the frame's corner, so layers and mask are placed from there. In a view 800
    // wide with an origin of 100, the page runs from -100 to 700.
    list.add(SetProjectionOp{-originX, float(width) - originX, float(height) - originY, -originY});
    list.add(SetBlendOp{BlendMode::Alpha});
    pass.tileSize = 8.0f * display.mapZoom;

    if (display.showBackdrop)
        drawBackdrop(pass);
    for (model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        drawLayer(pass, *layer);

    // Comes after the last layer and before the overlays, which must stay on top. The view's
    // corner is given in page coordinates, as for addLayer.
    if (pictures_)
        pictures_->compose(list, -display.frameOriginX, -display.frameOriginY, width, height);
    // The layers may leave a tile texture bound, while the overlays that follow are plain colour.
    list.add(BindTextureOp{kNoTexture});
    if (display.showOverBudgetCells && overBudgetCells)
        drawOverBudgetTint(pass);
    if (display.showLayerBounds)
        drawLayerBounds(pass);
    // With a warning, drawActiveLayerOverlays leaves the preview out, and it is drawn here
    // instead, above all layers, so that no higher layer covers it.
    if (pass.warning && tool().previewsBrush())
        tools->DrawBrushPreview(*this, list, ColourWithAlpha(display.colours.brushWarning, 102));
    drawMapGrid(pass);
    drawMapCursorBox(pass);
    // Drawn last, so it also darkens the grid and the cursor box outside the frame.
    if (display.showFrameMask)
        drawFrameMask(pass);
    if (pictures_)
        pictures_->endPaint(list);
    return std::move(list);
}

// The console's backdrop over what it can show, placed as a layer of
// parallax 1 and ending on the pixel its tiles would end on.
void MapView::drawBackdrop(MapPagePass& pass) {
    const ConsoleExtent extent =
        ConsoleExtentOf(workspace.project, display.screenWidth, display.screenHeight);
    const Rgba colour = backdrop_.colour();
    const float left = -float(display.scrollX);
    const float top = -float(display.scrollY);
    // The scroll is a whole number, so flooring before it is subtracted gives the same pixel as
    // flooring the difference. An extent of 165 at zoom 1.5 is 247.5, so with a scroll of 10 the
    // right edge is 237.
    pass.list.add(FillRectOp{Colour{float(colour.red) / 255.0f, float(colour.green) / 255.0f,
                                    float(colour.blue) / 255.0f, 1.0f},
                             left, top, std::floor(float(extent.width) * display.mapZoom) + left,
                             std::floor(float(extent.height) * display.mapZoom) + top});
}

bool MapView::layerDrawn(const model::MapLayer& layer) const {
    const bool active = &layer == workspace.project.activeLayer;
    // In this mode the active layer shows even when its own visible flag is off.
    if (display.autoHideMode == AutoHideMode::Always)
        return active;
    // The other visible layers disappear only while a stamp is being selected and come back when
    // that ends.
    if (layer.visible && display.autoHideMode == AutoHideMode::DuringSelection &&
        tool().hidesLayersWhileSelecting())
        return active || !input.stampSelecting;
    return layer.visible != 0;
}

// Tiles, tint, bounds, grid and cursor box all take their offsets from here, which keeps them
// aligned under parallax. A cell's left edge on the page is column * tileSize - offsetX.
LayerPlacement MapView::placementOf(const model::MapLayer& layer) const {
    return LayerPlacement{8.0f * display.mapZoom,
                          float(model::ParallaxOffset(display.scrollX, layer.parallaxX)),
                          float(model::ParallaxOffset(display.scrollY, layer.parallaxY)),
                          display.frameOriginX,
                          display.frameOriginY,
                          input.clientWidth,
                          input.clientHeight};
}

// Draws the layer itself and then, for the active layer, the tool's overlays, so layers higher up
// are drawn over those overlays.
void MapView::drawLayer(MapPagePass& pass, model::MapLayer& layer) {
    DrawList& list = pass.list;
    const bool drawn = layerDrawn(layer);
    const bool active = &layer == workspace.project.activeLayer;
    const LayerPlacement placement = placementOf(layer);
    // Entities and flag icons are placed by whole pixels, unlike the tiles, which take the
    // unrounded offsets.
    const int ox = int(truncf(placement.offsetX));
    const int oy = int(truncf(placement.offsetY));
    const bool collision = layer.kind == model::LayerKind::Collision;
    const MapTool& inUse = tool();

    if (layer.isEntityLayer()) {
        if (drawn) {
            list.add(SetBlendOp{BlendMode::Alpha});
            tools->DrawEntities(*this, list, layer, ox, oy);
        }
    } else if (drawn) {
        // During a stamp selection no preview is drawn, so no cells may be hidden for it.
        const bool previewPass = active && inUse.previewsBrush() && !input.stampSelecting;
        if (previewPass)
            tools->MarkPreviewCells(*this, layer, true);
        drawTiles(pass, layer, placement);
        if (collision && display.showFlags)
            tools->DrawFlagIcons(*this, list, layer, ox, oy);
        // The marks sit in the layer's own cells, so they must come off again once the tiles are
        // drawn. A mark left behind would keep its cell out of later paints and out of the
        // overview, which skips marked cells too.
        if (previewPass)
            tools->MarkPreviewCells(*this, layer, false);
    } else if (collision && display.showFlags) {
        // The flag icons of a hidden collision layer stay visible.
        list.add(SetBlendOp{BlendMode::Alpha});
        tools->DrawFlagIcons(*this, list, layer, ox, oy);
    }

    // Does not depend on `drawn`: on a hidden active layer the overlays still run, and that is
    // where the warning is raised.
    if (active && inUse.placesTiles())
        drawActiveLayerOverlays(pass, layer, placement);
}

Colour MapView::tileColour(const model::MapLayer& layer) const {
    const DrawColours& colours = display.colours;
    if (layer.kind == model::LayerKind::Collision) {
        // The factor 15.9 keeps a setting of 16 within a byte: 254.4 is cut to 254. A collision
        // layer without the alpha flag is opaque.
        const uint8_t alpha =
            layer.alpha ? uint8_t(truncf(float(colours.collisionLayerAlphaValue) * 15.9f)) : 255;
        return ColourWithAlpha(colours.collisionTile, alpha);
    }
    // White leaves the tiles' own colours alone, so only the alpha has an effect.
    return Colour{1.0f, 1.0f, 1.0f, layer.alpha ? AlphaFromSetting(colours.layerAlphaValue) : 1.0f};
}

// Draws the layer from its kept picture when whole numbers can place it exactly, and otherwise
// cell by cell. Both ways must give the same pixels, or the layer would jump between zoom steps.
void MapView::drawTiles(MapPagePass& pass, const model::MapLayer& layer,
                        const LayerPlacement& placement) {
    if (!layer.cells)
        return;
    const CellRange range = VisibleCells(layer, placement);
    if (range.empty())
        return;
    if (pictures_) {
        if (const std::optional<KeptPlacement> kept = keptPlacementOf(layer, placement)) {
            pictures_->addLayer(pass.list, layer, workspace.registry, tileColour(layer), *kept,
                                -display.frameOriginX, -display.frameOriginY, pass.viewWidth,
                                pass.viewHeight);
            return;
        }
    }
    const float t = placement.tileSize;
    const float ox = placement.offsetX;
    const float oy = placement.offsetY;
    const std::size_t columns = std::size_t(range.endColumn - range.firstColumn);
    // The column edges are the same in every row: worked out once.
    std::vector<float> edges(columns + 1);
    // Each cell ends on the edge where the next begins, so rounding leaves neither gaps nor
    // overlaps. For tiles of 9.6 and no offset the edges are 0, 9, 19, 28 and 38, which makes
    // cells 9 or 10 pixels wide.
    for (std::size_t i = 0; i <= columns; ++i)
        edges[i] = std::floor(float(range.firstColumn + int(i)) * t - ox);
    // A first pass counts the stretches of equal tileset in the order the walk below visits the
    // cells. A stretch may go on from the end of one row into the next, just as TileWalk carries
    // its batch over. The rule for a new stretch must stay the same in both places.
    std::vector<std::size_t> runs;
    uint8_t runTileset = 0;
    for (int row = range.firstRow; row < range.endRow; ++row) {
        const model::TileCell* cells = &model::CellAt(layer, range.firstColumn, row);
        for (std::size_t i = 0; i < columns; ++i) {
            if (runs.empty() || cells[i].tileset != runTileset) {
                runs.push_back(0);
                runTileset = cells[i].tileset;
            }
            ++runs.back();
        }
    }
    TileWalk walk(pass.list, workspace.registry, tileColour(layer), std::move(runs),
                  spareVertices_);
    for (int row = range.firstRow; row < range.endRow; ++row) {
        const float top = std::floor(float(row) * t - oy);
        const float bottom = std::floor(float(row + 1) * t - oy);
        const model::TileCell* cells = &model::CellAt(layer, range.firstColumn, row);
        for (std::size_t i = 0; i < columns; ++i)
            walk.cell(cells[i], edges[i], top, edges[i + 1], bottom);
    }
    walk.finish();
}

// A brush the layer cannot take: ordinary tiles on a collision layer,
// collision tiles elsewhere, anything on an entity layer.
bool MapView::brushMisfits(const model::MapLayer& layer) const {
    // A brush holding both ordinary and collision tiles misfits on every kind of layer.
    const model::Brush* brush = CurrentBrush();
    if (!brush)
        return false;
    if (layer.isEntityLayer())
        return brush->cellCount > 0;
    if (layer.kind == model::LayerKind::Collision)
        return brush->normalCount > 0;
    return brush->collisionCount > 0;
}

void MapView::drawActiveLayerOverlays(MapPagePass& pass, const model::MapLayer& layer,
                                      const LayerPlacement& placement) {
    DrawList& list = pass.list;
    const MapTool& inUse = tool();
    // The tint of the preview: white for a plain brush, greyed and translucent with brush alpha
    // on, and yellow on a collision layer, which overrides the other two.
    Colour preview = kWhite;
    if (layer.visible && !layer.locked) {
        if (display.brushAlpha)
            preview = Colour{0.8f, 0.8f, 0.8f, AlphaFromSetting(display.colours.brushAlphaValue)};
    } else {
        // Hidden and locked layers cannot take the brush.
        pass.warning = true;
    }
    if (brushMisfits(layer))
        pass.warning = true;
    if (!pass.warning) {
        if (layer.kind == model::LayerKind::Collision)
            preview = Colour{1.0f, 1.0f, 0.0f, layer.alpha ? 0.3f : 1.0f};
        if (!input.stampSelecting && inUse.previewsBrush())
            tools->DrawBrushPreview(*this, list, preview);
    }

    if (inUse.outlinesStamp() && (input.stampSelecting || input.rectSelecting)) {
        list.add(BindTextureOp{kNoTexture});
        // The negated offset is where the layer's cell (0, 0) lies on the page.
        DrawCellOutline(list, &brushes.stampBrush, display.mapZoom, -placement.offsetX,
                        -placement.offsetY, ColourWithAlpha(display.colours.mapSelection, 127));
    }
    if (inUse.takesRectangleKeys() && input.rectSelecting) {
        model::CellCoord end;
        // Without a cell under the pointer the rectangle has no far corner, so none is drawn.
        if (!CellUnder(input.mouseX, input.mouseY, end))
            return;
        const float t = placement.tileSize;
        // Cuts the scaled cell edge to a whole pixel before the offset comes off, then cuts again.
        // With t 9.6, cell 3 and offset 2.5, 28.8 becomes 28, and 25.5 becomes 25.
        const auto edge = [t](int cell, float offset) {
            return truncf(truncf(t * float(cell)) - offset);
        };
        list.add(BindTextureOp{kNoTexture});
        // The drag may run either way, and the far edge lies one cell past the last: from column 7
        // back to column 3, the loop spans edges 3 to 8.
        addLoop(list, ColourWithAlpha(display.colours.mapDrawSelection, 127), 2.0f,
                edge(std::min(input.rectStartX, end.x), placement.offsetX),
                edge(std::min(input.rectStartY, end.y), placement.offsetY),
                edge(std::max(input.rectStartX, end.x) + 1, placement.offsetX),
                edge(std::max(input.rectStartY, end.y) + 1, placement.offsetY));
    }
}

// A translucent red over each shown cell of a drawn tile layer that the
// marks pick out; only the cells in view are looked at.
void MapView::drawOverBudgetTint(MapPagePass& pass) {
    // Gathers the quads of all layers into one batch. Marked cells of two layers over the same
    // spot are both added, so the red is stronger there.
    QuadBatchOp tint{Colour{1.0f, 0.0f, 0.0f, 0.45f}, {}};
    for (const model::MapLayer* layer = workspace.project.firstLayer; layer; layer = layer->next) {
        if (!layer->isGraphicsLayer() || !layer->cells || !layerDrawn(*layer))
            continue;
        const LayerPlacement placement = placementOf(*layer);
        const CellRange range = VisibleCells(*layer, placement);
        const float t = placement.tileSize;
        for (int row = range.firstRow; row < range.endRow; ++row) {
            // Floors the edges as drawTiles does, so that the tint covers exactly the pixels of
            // the tile.
            const float top = std::floor(float(row) * t - placement.offsetY);
            const float bottom = std::floor(float(row + 1) * t - placement.offsetY);
            for (int column = range.firstColumn; column < range.endColumn; ++column) {
                if (!overBudgetCells->marked(*layer, model::CellAt(*layer, column, row)))
                    continue;
                const float left = std::floor(float(column) * t - placement.offsetX);
                const float right = std::floor(float(column + 1) * t - placement.offsetX);
                // No texture is bound at this point, so the texture coordinates are left at zero.
                const TexturedVertex quad[4] = {{left, top, 0, 0},
                                                {right, top, 0, 0},
                                                {right, bottom, 0, 0},
                                                {left, bottom, 0, 0}};
                tint.corners.insert(tint.corners.end(), quad, quad + 4);
            }
        }
    }
    if (tint.corners.empty())
        return;
    pass.list.add(SetBlendOp{BlendMode::Alpha});
    pass.list.add(std::move(tint));
}

void MapView::drawLayerBounds(MapPagePass& pass) {
    const Colour red{1.0f, 0.0f, 0.0f, 0.4f};
    // Hidden layers and entity layers get their outline as well.
    for (const model::MapLayer* layer = workspace.project.firstLayer; layer; layer = layer->next) {
        const LayerPlacement placement = placementOf(*layer);
        const float right = float(layer->width) * pass.tileSize - placement.offsetX;
        const float bottom = float(layer->height) * pass.tileSize - placement.offsetY;
        addLoop(pass.list, red, 2.0f, -placement.offsetX, -placement.offsetY, right, bottom);
    }
}

// Only the lines over the visible cells are sent; the picture is that of the
// whole grid.
void MapView::drawMapGrid(MapPagePass& pass) {
    const model::MapLayer* layer = workspace.project.activeLayer;
    if (!workspace.project.showMapGrid || !layer)
        return;
    const LayerPlacement placement = placementOf(*layer);
    const CellRange range = VisibleCells(*layer, placement);
    if (range.empty())
        return;
    const float t = pass.tileSize;
    const float ox = placement.offsetX;
    const float oy = placement.offsetY;
    const float top = float(range.firstRow) * t - oy;
    const float bottom = float(range.endRow) * t - oy;
    const float left = float(range.firstColumn) * t - ox;
    const float right = float(range.endColumn) * t - ox;
    const auto lines = [&](int columnStep, int rowStep, uint8_t alpha, float width) {
        LinesOp op{ColourWithAlpha(display.colours.mapGrid, alpha), width, LineShape::Segments, {}};
        // The end column is included because it closes the last visible cell. Testing the index
        // itself, rather than its distance from the first visible column, keeps the guides fixed
        // to the map while it scrolls.
        for (int i = range.firstColumn; i <= range.endColumn; ++i) {
            if (i % columnStep != 0)
                continue;
            op.points.push_back({float(i) * t - ox, top});
            op.points.push_back({float(i) * t - ox, bottom});
        }
        for (int j = range.firstRow; j <= range.endRow; ++j) {
            if (j % rowStep != 0)
                continue;
            op.points.push_back({left, float(j) * t - oy});
            op.points.push_back({right, float(j) * t - oy});
        }
        if (!op.points.empty())
            pass.list.add(std::move(op));
    };
    // Without grid alpha one opaque pass is enough, as guides of the same colour would not stand
    // out.
    if (!display.mapGridAlpha) {
        lines(1, 1, 255, 1.0f);
        return;
    }
    lines(1, 1, 63, 1.0f);
    // Guides at half and whole screens of the 240 x 160 hardware.
    lines(15, 10, 51, 1.0f);
    lines(30, 20, 76, 3.0f);
}

void MapView::drawMapCursorBox(MapPagePass& pass) {
    const MapTool& inUse = tool();
    const model::MapLayer* layer = workspace.project.activeLayer;
    if (!inUse.showsCellBox(input) || !layer)
        return;
    // Copies, so that the paint lock can move the point without changing the stored mouse
    // position.
    int x = input.mouseX;
    int y = input.mouseY;
    if (inUse.cellBoxFollowsLock())
        ApplyPaintLock(input, x, y);
    model::CellCoord cell;
    if (!CellUnder(x, y, cell))
        return;
    const LayerPlacement placement = placementOf(*layer);
    const float t = pass.tileSize;
    // Rounded in the same two steps as the selection rectangle, so the box and the rectangle meet
    // on the same pixels.
    const float left = truncf(truncf(float(cell.x) * t) - placement.offsetX);
    const float top = truncf(truncf(float(cell.y) * t) - placement.offsetY);
    addLoop(pass.list, kWhite, 1.0f, left, top, left + t, top + t);
}

// Darkens what lies outside the target screen; the frame stays put while the
// map scrolls under it.
void MapView::drawFrameMask(MapPagePass& pass) {
    DrawList& list = pass.list;
    // The projection puts the frame's corner at (0, 0), so its size is also its right and bottom
    // edge.
    const float frameRight = float(display.screenWidth) * display.mapZoom;
    const float frameBottom = float(display.screenHeight) * display.mapZoom;
    const float viewLeft = -float(display.frameOriginX);
    const float viewTop = -float(display.frameOriginY);
    const float viewRight = float(pass.viewWidth) + viewLeft;
    const float viewBottom = float(pass.viewHeight) + viewTop;
    const Colour shade{0.1f, 0.1f, 0.1f, 0.92f};
    list.add(SetBlendOp{BlendMode::Alpha});
    // The bands do not overlap, so every masked pixel is darkened once.
    list.add(FillRectOp{shade, frameRight, viewTop, viewRight, viewBottom});
    // Stops at frameRight because the band before it already covers the full height to the right.
    // Take a view of 800 x 600 with a 480 x 320 frame at origin (160, 140): this band spans x -160
    // to 480 and y 320 to 460, and the right one x 480 to 640 and y -140 to 460.
    list.add(FillRectOp{shade, viewLeft, frameBottom, frameRight, viewBottom});
    // Without centring the frame starts in the view's corner, so nothing lies to its left or above
    // it.
    if (display.centreFrameMask) {
        list.add(FillRectOp{shade, viewLeft, viewTop, 0.0f, frameBottom});
        list.add(FillRectOp{shade, 0.0f, viewTop, frameRight, 0.0f});
    }
    list.add(SetBlendOp{BlendMode::Replace});
    addLoop(list, Colour{0.2f, 0.2f, 0.2f, 1.0f}, 1.0f, 0.0f, 0.0f, frameRight, frameBottom);
}

} // namespace brixa::view
