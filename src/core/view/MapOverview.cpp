/*
 * Composes a small picture of the map in memory and keeps it in step with edits. Each picture
 * pixel takes a single sample, the map pixel at its centre, and composePixel blends the layers at
 * that point from the bottom up. rebuild sizes the buffer and composes it whole, while redrawCell
 * finds the pixels whose samples fall inside one cell and composes just those. Cells announced
 * before they are written wait in pending_ until redrawPending, cellsChanged or rebuild deals with
 * them. visibleRect and scrollViewTo convert between picture pixels and the map page's scroll
 * position.
 */
#include "view/MapOverview.h"

#include "model/Tileset.h"
#include "view/ColourUse.h"
#include "view/MapView.h"

#include <algorithm>
#include <cmath>

namespace brixa::view {

namespace {

// The first picture pixel whose sample point lies at or after map pixel `at`.
int firstSampleFrom(int at, int reduction) {
    // Picture pixel n samples map pixel n * reduction + reduction / 2, so this rounds (at -
    // reduction / 2) / reduction up. With a reduction of 8 and `at` 16, (12 + 7) / 8 gives pixel
    // 2, which samples 20; pixel 1 samples 12 and lies before.
    const int shifted = at - reduction / 2;
    return shifted <= 0 ? 0 : (shifted + reduction - 1) / reduction;
}

// The layer whose cells the map page scrolls to: one that moves at full
// speed, as the picture places every layer.
const model::MapLayer* fullSpeedLayer(const model::MapProject& project) {
    for (const model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        if (layer->isTileLayer() && layer->parallaxX == 1.0f && layer->parallaxY == 1.0f)
            return layer;
    // Null when the project has no layers, which scrollViewTo checks for.
    return project.activeLayer ? project.activeLayer : project.firstLayer;
}

} // namespace

MapOverview::MapOverview(model::Workspace& workspace, const DisplayState& display)
    : workspace_(workspace), display_(display) {
    workspace_.changes.addListener(this);
    rebuild();
}

MapOverview::~MapOverview() {
    // The listener list holds a plain pointer to this object, so it must be taken out before the
    // object goes.
    workspace_.changes.removeListener(this);
}

void MapOverview::setReduction(int mapPixels) {
    // The reduction is a divisor throughout, so it must not reach zero.
    mapPixels = std::max(1, mapPixels);
    if (mapPixels == reduction_)
        return;
    reduction_ = mapPixels;
    rebuild();
}

int MapOverview::reductionToFit(int width, int height) const {
    int mapWidth = 0;
    int mapHeight = 0;
    for (const model::MapLayer* layer = workspace_.project.firstLayer; layer; layer = layer->next)
        if (layer->isTileLayer()) {
            mapWidth = std::max(mapWidth, layer->width * model::kTileSize);
            mapHeight = std::max(mapHeight, layer->height * model::kTileSize);
        }
    width = std::max(1, width);
    height = std::max(1, height);
    // Both divisions round up: a map 1001 pixels wide in 200 picture pixels needs 6, as 5 would
    // leave one pixel over. Without tile layers both come to 0 and the result is 1.
    const int across = (mapWidth + width - 1) / width;
    const int down = (mapHeight + height - 1) / height;
    const int reduction = std::max({1, across, down});
    return reduction;
}

Rgba MapOverview::ground() {
    if (display_.showBackdrop)
        return backdrop_.colour();
    const ClearColour& clear = display_.clearColour;
    const auto byte = [](float part) {
        return uint8_t(std::lround(std::clamp(part, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(clear.red), byte(clear.green), byte(clear.blue), 255};
}

void MapOverview::rebuild() {
    pending_.clear();
    ground_ = ground();
    // Hidden tile layers count towards the size too, so hiding a layer does not resize the
    // picture.
    int cellsAcross = 0;
    int cellsDown = 0;
    for (const model::MapLayer* layer = workspace_.project.firstLayer; layer; layer = layer->next)
        if (layer->isTileLayer()) {
            cellsAcross = std::max(cellsAcross, int(layer->width));
            cellsDown = std::max(cellsDown, int(layer->height));
        }
    // Rounded up so that the map's last partial step gets a pixel. That pixel's sample may lie
    // past the last cell, where composePixel finds no layer and leaves the ground colour.
    width_ = (cellsAcross * model::kTileSize + reduction_ - 1) / reduction_;
    height_ = (cellsDown * model::kTileSize + reduction_ - 1) / reduction_;
    rgba_.assign(std::size_t(width_) * std::size_t(height_) * 4, 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            composePixel(x, y);
    if (onChange)
        onChange();
}

void MapOverview::cellWillChange(const model::MapLayer& /*layer*/, int x, int y) {
    // The cell still holds its old value: it is drawn once the write is done.
    const bool first = pending_.empty();
    pending_.push_back({x, y});
    // One notice is enough until the waiting cells are drawn: a stroke over 500 cells calls
    // onChange once, and again only after pending_ has been emptied.
    if (first && onChange)
        onChange();
}

void MapOverview::cellsChanged(const model::MapLayer& layer,
                               std::span<const model::CellEditGroup::SavedCell> before) {
    // The width divides the saved indices below.
    if (layer.width == 0)
        return;
    // An edit of the first cell may give the image another first palette.
    if (display_.showBackdrop && backdrop_.colour() != ground_) {
        rebuild();
        return;
    }
    // Indices run row by row: in a layer 20 cells wide, index 45 is column 5, row 2. A cell that
    // is also pending is composed twice with the same result, since composing reads the present
    // cells.
    for (const model::CellEditGroup::SavedCell& saved : before)
        redrawCell(int(saved.index % layer.width), int(saved.index / layer.width));
    redrawPending();
    if (onChange)
        onChange();
}

void MapOverview::redrawPending() {
    // Does not call onChange; whoever calls this reads the picture afterwards.
    for (const PendingCell& cell : pending_)
        redrawCell(cell.x, cell.y);
    pending_.clear();
}

void MapOverview::redrawCell(int x, int y) {
    const int left = x * model::kTileSize;
    const int top = y * model::kTileSize;
    const int firstX = firstSampleFrom(left, reduction_);
    // The end is the first pixel of the next cell, so neighbouring cells never share a pixel. At a
    // reduction of 16 with cells of 8 pixels, cell 0 holds no sample and draws nothing, while cell
    // 1 owns pixel 0.
    const int endX = std::min(width_, firstSampleFrom(left + model::kTileSize, reduction_));
    const int firstY = firstSampleFrom(top, reduction_);
    const int endY = std::min(height_, firstSampleFrom(top + model::kTileSize, reduction_));
    for (int py = firstY; py < endY; ++py)
        for (int px = firstX; px < endX; ++px)
            composePixel(px, py);
}

void MapOverview::composePixel(int x, int y) {
    const int mapX = x * reduction_ + reduction_ / 2;
    const int mapY = y * reduction_ + reduction_ / 2;
    const Rgba below = ground();
    float red = float(below.red);
    float green = float(below.green);
    float blue = float(below.blue);
    const int column = mapX / model::kTileSize;
    const int row = mapY / model::kTileSize;
    for (const model::MapLayer* layer = workspace_.project.firstLayer; layer; layer = layer->next) {
        if (!layer->visible || !layer->isGraphicsLayer() || !layer->cells ||
            column >= layer->width || row >= layer->height)
            continue;
        const model::TileCell& cell = model::CellAt(*layer, column, row);
        const model::Tileset* tileset = workspace_.registry.findByCellId(cell.tileset);
        // Read as signed, so a stored 0xFFFF becomes -1 and is skipped as no tile.
        const int tile = int(int16_t(cell.tile));
        if (!tileset || (cell.attributes & model::kAttrPreviewHidden) || tile < 0 ||
            tile >= tileset->tileCount || tileset->tilesAcrossCount() < 1)
            continue;
        int tx = mapX % model::kTileSize;
        int ty = mapY % model::kTileSize;
        if (cell.attributes & model::kAttrHFlip)
            tx = model::kTileSize - 1 - tx;
        if (cell.attributes & model::kAttrVFlip)
            ty = model::kTileSize - 1 - ty;
        const model::IndexedImage& image = tileset->image;
        const int across = tileset->tilesAcrossCount();
        // Tiles lie row by row in the image: with 16 across, tile 35 is in column 3, row 2.
        const int imageX = (tile % across) * model::kTileSize + tx;
        const int imageY = (tile / across) * model::kTileSize + ty;
        const std::size_t at = std::size_t(imageY) * std::size_t(image.width) + std::size_t(imageX);
        // The tile count alone does not prove that the image holds these pixels, so the position
        // is checked before the read.
        if (imageY >= image.height || at >= image.pixels.size())
            continue;
        const uint8_t index = image.pixels[at];
        if (model::isTransparentIndex(index))
            continue;
        const uint8_t* rgb = image.palette.data() + std::size_t(index) * 3;
        const float alpha =
            layer->alpha ? AlphaFromSetting(display_.colours.layerAlphaValue) : 1.0f;
        // Moves the colour towards the tile's by alpha: 200 over 100 at 0.5 gives 150, and at 1
        // the tile replaces what lies below.
        red += (float(rgb[0]) - red) * alpha;
        green += (float(rgb[1]) - green) * alpha;
        blue += (float(rgb[2]) - blue) * alpha;
    }
    uint8_t* out = rgba_.data() + (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4;
    out[0] = uint8_t(std::lround(std::clamp(red, 0.0f, 255.0f)));
    out[1] = uint8_t(std::lround(std::clamp(green, 0.0f, 255.0f)));
    out[2] = uint8_t(std::lround(std::clamp(blue, 0.0f, 255.0f)));
    out[3] = 255;
}

OverviewRect MapOverview::visibleRect(const MapView& view) const {
    const DisplayState& display = view.display;
    const float zoom = display.mapZoom > 0.0f ? display.mapZoom : 1.0f;
    // A map pixel p shows at p * zoom - scroll + origin on the map page.
    const float left = float(display.scrollX - display.frameOriginX) / zoom;
    const float top = float(display.scrollY - display.frameOriginY) / zoom;
    const float right = left + float(view.input.clientWidth) / zoom;
    const float bottom = top + float(view.input.clientHeight) / zoom;
    const float r = float(reduction_);
    // Rounded outwards, so partly shown pixels count. With scroll 100, origin 20, zoom 2 and
    // reduction 8, the left edge is map pixel 40, picture pixel 5. The result is not clipped to
    // the picture and may start below zero.
    const int x = int(std::floor(left / r));
    const int y = int(std::floor(top / r));
    return {x, y, std::max(1, int(std::ceil(right / r)) - x),
            std::max(1, int(std::ceil(bottom / r)) - y)};
}

void MapOverview::scrollViewTo(MapView& view, int x, int y) const {
    const model::MapLayer* layer = fullSpeedLayer(workspace_.project);
    if (!layer)
        return;
    // Uses the same centre sample as composePixel, so the cell scrolled to is the one the picture
    // pixel shows. Points left of or above the map count as cell 0.
    const int cellX = std::max(0, x * reduction_ + reduction_ / 2) / model::kTileSize;
    const int cellY = std::max(0, y * reduction_ + reduction_ / 2) / model::kTileSize;
    view.ScrollToCell(*layer, cellX, cellY);
}

} // namespace brixa::view
