// The tile page: the active tileset's image with its grid, the tab strip,
// the brush outline, the rectangle being dragged and the cursor box.
#include "model/Tileset.h"
#include "view/CellOutline.h"
#include "view/ColourUse.h"
#include "view/MapView.h"
#include "view/TilePageLayout.h"
#include "view/TilePageView.h"

#include <cmath>

namespace brixa::view {

namespace {

// A light desktop scheme for the tab strip's raised look.
constexpr Colour kButtonFace{240 / 255.0f, 240 / 255.0f, 240 / 255.0f, 1.0f};
// The four edge colours work in pairs: highlight outside and light inside on the top and left
// edges, dark shadow outside and shadow inside on the bottom and right.
constexpr Colour kHighlight{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour kLight{227 / 255.0f, 227 / 255.0f, 227 / 255.0f, 1.0f};
constexpr Colour kShadow{160 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1.0f};
constexpr Colour kDarkShadow{105 / 255.0f, 105 / 255.0f, 105 / 255.0f, 1.0f};

// One-pixel lines are filled rectangles, so they land on whole pixels.
void hLine(DrawList& list, const Colour& colour, float left, float right, float y) {
    // The right end is exclusive, as in a filled rectangle: the line covers y to y + 1 and stops
    // before `right`.
    list.add(FillRectOp{colour, left, y, right, y + 1.0f});
}

void vLine(DrawList& list, const Colour& colour, float x, float top, float bottom) {
    list.add(FillRectOp{colour, x, top, x + 1.0f, bottom});
}

// Fills the face first and lays the edges over it. The dark lines come after the bright ones, so
// they own the top-right and bottom-left corner pixels; another order would change those corners.
void drawRaisedPanel(DrawList& list, float left, float top, float right, float bottom) {
    list.add(FillRectOp{kButtonFace, left, top, right, bottom});
    hLine(list, kHighlight, left, right, top);
    vLine(list, kHighlight, left, top, bottom);
    hLine(list, kLight, left + 1, right - 1, top + 1);
    vLine(list, kLight, left + 1, top + 1, bottom - 1);
    hLine(list, kShadow, left + 1, right - 1, bottom - 2);
    vLine(list, kShadow, right - 2, top + 1, bottom - 1);
    hLine(list, kDarkShadow, left, right, bottom - 1);
    vLine(list, kDarkShadow, right - 1, top, bottom);
}

// Unlike in drawRaisedPanel, `right` and `bottom` are the positions of the last lines themselves,
// not one past them. The bottom line therefore runs to right + 1 to fill the corner.
void drawTabHighlight(DrawList& list, float left, float top, float right, float bottom) {
    hLine(list, kHighlight, left, right, top);
    vLine(list, kHighlight, left, top, bottom);
    hLine(list, kShadow, left, right + 1, bottom);
    vLine(list, kShadow, right, top, bottom);
}

// Four corners are enough, as the loop shape joins the last point back to the first.
void addLoop(DrawList& list, const Colour& colour, float left, float top, float right,
             float bottom) {
    list.add(LinesOp{colour,
                     1.0f,
                     LineShape::Loop,
                     {{left, top}, {right, top}, {right, bottom}, {left, bottom}}});
}

} // namespace

// The label a tab shows: the tileset's name, starred when it has a collision set.
std::string TabLabel(const model::Tileset& tileset) {
    return tileset.hasCollisionSet ? tileset.name + "*" : tileset.name;
}

// Builds the page from back to front, since later operations cover earlier ones: clear, image,
// grid, outlines, then the tab strip. Blend mode and texture are set as separate operations, so
// moving a drawing step means checking which state it then falls under.
DrawList TilePageView::draw() {
    const model::Workspace& workspace = view_.workspace;
    const DisplayState& display = view_.display;
    const ViewInput& input = view_.input;
    DrawList list;
    const ClearColour& clear = display.clearColour;
    list.add(ClearOp{Colour{clear.red, clear.green, clear.blue, clear.alpha}});
    const float width = float(input.clientWidth);
    // One unit is one view pixel and y grows downward, so mouse positions and cell hits can be
    // used as coordinates directly.
    list.add(SetProjectionOp{0.0f, width, float(input.clientHeight), 0.0f});

    const DrawColours& colours = display.colours;
    const float zoom = display.tileZoom;
    const TilePageScroll shown = scroll();
    // Where image pixel (0, 0) lands in the view.
    const float left = -float(shown.x);
    // The same offset that TileCellAtMouse takes back out, which keeps the picture and the picked
    // cell in step.
    const float top = float(kTileImageTop - shown.y);
    const model::Tileset* active = workspace.registry.find(workspace.project.activeTilesetId);
    // Without an uploaded texture the image and grid are left out, but the outlines and the strip
    // are still added.
    if (active && active->textureUploaded) {
        const float imageWidth = float(active->image.width);
        const float imageHeight = float(active->image.height);
        list.add(SetBlendOp{BlendMode::Alpha});
        list.add(BindTextureOp{active->texture});
        // The texture is the image padded to powers of two; u and v steps
        // are 8 pixels of it.
        const float u = imageWidth * active->uStep / 8.0f;
        // For an image 96 pixels high in a texture of 128, vStep is 8 / 128 = 0.0625 and v is 96 *
        // 0.0625 / 8 = 0.75, so the padding below the image is not shown.
        const float v = imageHeight * active->vStep / 8.0f;
        const float right = imageWidth * zoom + left;
        const float bottom = imageHeight * zoom + top;
        list.add(QuadBatchOp{Colour{1.0f, 1.0f, 1.0f, 1.0f},
                             {{left, top, 0.0f, 0.0f},
                              {right, top, u, 0.0f},
                              {right, bottom, u, v},
                              {left, bottom, 0.0f, v}}});
        list.add(BindTextureOp{kNoTexture});
        if (workspace.project.showTileGrid) {
            // An alpha of 63 out of 255 makes the lines about a quarter opaque; otherwise they are
            // solid.
            LinesOp grid{ColourWithAlpha(colours.tileGrid, display.tileGridAlpha ? 63 : 255),
                         1.0f,
                         LineShape::Segments,
                         {}};
            // The bound is inclusive to draw the closing line as well: a 16 pixel wide image gets
            // lines at 0, 8 and 16. Each line adds two points, which the segment shape takes as a
            // pair.
            for (int k = 0; k <= active->image.width; k += 8) {
                grid.points.push_back({float(k) * zoom + left, top});
                grid.points.push_back({float(k) * zoom + left, bottom});
            }
            for (int k = 0; k <= active->image.height; k += 8) {
                grid.points.push_back({left, float(k) * zoom + top});
                grid.points.push_back({right, float(k) * zoom + top});
            }
            list.add(std::move(grid));
        }
    }

    const std::optional<TileCellHit> hit = cellAtMouse();
    list.add(SetBlendOp{BlendMode::Alpha});
    DrawCellOutline(list, view_.CurrentBrush(), zoom, left, top,
                    ColourWithAlpha(colours.tileSelection, 127));
    const float cellPixels = 8.0f * zoom;
    if (input.rectSelecting) {
        // Truncated the way TileCellAtMouse truncates pixelX, so at a fractional zoom the
        // rectangle meets the cursor box: with cells of 10.4 pixels, cell 3 starts at 31 in both.
        const auto edge = [cellPixels](int cell) { return std::trunc(cellPixels * float(cell)); };
        // The far side takes the edge of the cell after the last, because both end cells belong to
        // the rectangle. Dragging from column 5 to 3 at zoom 2 spans edge(3) = 48 to edge(6) = 96,
        // before the scroll is applied.
        addLoop(list, ColourWithAlpha(colours.tileDrawSelection, 127),
                edge(std::min(input.rectStartX, input.rectEndX)) + left,
                edge(std::min(input.rectStartY, input.rectEndY)) + top,
                edge(std::max(input.rectStartX, input.rectEndX) + 1) + left,
                edge(std::max(input.rectStartY, input.rectEndY) + 1) + top);
    }
    if (hit) {
        // The hit's pixel position already includes the scroll and the image's top offset, so left
        // and top must not be added again.
        addLoop(list, Colour{1.0f, 1.0f, 1.0f, 0.5f}, float(hit->pixelX), float(hit->pixelY),
                float(hit->pixelX) + cellPixels, float(hit->pixelY) + cellPixels);
    }

    // The strip last: the image and its outlines scroll away beneath it.
    list.add(BindTextureOp{kNoTexture});
    list.add(SetBlendOp{BlendMode::Alpha});
    drawRaisedPanel(list, 0.0f, 0.0f, width, float(kTabStripHeight));
    list.add(SetBlendOp{BlendMode::Replace});
    // Holds one entry more than there are tilesets, which keeps edges[k + 1] valid for the last
    // tab. The index k relies on the edges following the registry's own order.
    const std::vector<int> edges = tabEdges();
    std::size_t k = 0;
    for (const auto& [id, tileset] : workspace.registry) {
        const int x = edges[k];
        const int next = edges[k + 1];
        const std::string label = TabLabel(*tileset);
        const bool hovered = pointer.overTab && pointer.hoverTilesetId == id;
        // The label is written twice: first in shadow grey one pixel to the left and one lower,
        // then in its colour on top.
        list.add(TextOp{kShadow, x + kTabLabelInset - 1, 20, label});
        // Being active outranks being hovered, so the active tab keeps its colour under the
        // pointer.
        const Rgba& labelColour = id == workspace.project.activeTilesetId ? colours.tilesetActive
                                  : hovered                               ? colours.tilesetFocus
                                                                          : colours.tilesetInactive;
        list.add(TextOp{ColourWithAlpha(labelColour, 255), x + kTabLabelInset, 19, label});
        if (hovered)
            drawTabHighlight(list, float(x + 3), 2.0f, float(next + 1), 28.0f);
        // A bright and a dark line side by side form the groove between tabs. They come after the
        // hover highlight, which reaches as far as next + 1, and so stay visible over it.
        vLine(list, kHighlight, float(next), 5.0f, 27.0f);
        vLine(list, kShadow, float(next + 1), 5.0f, 27.0f);
        ++k;
    }

    return list;
}

} // namespace brixa::view
