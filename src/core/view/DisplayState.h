#pragma once

#include "model/Workspace.h"

#include <cstdint>

namespace brixa::view {

// The editing tool; the values are those the frame's tool commands pass.
enum class ToolMode : int32_t {
    Paint = 1,
    DetailPaint = 2,
    RubberStamp = 3,
    FloodFill = 4,
    FlagPaint = 5,
    EntityPlacement = 6,
};

// Which layers the map page leaves out.
enum class AutoHideMode : int32_t {
    Never = 0,           // nothing hidden
    Always = 1,          // only the active layer is drawn
    DuringSelection = 2, // only the active layer while a rubber-stamp selection is dragged
};

// A drawing colour: the stored colour with alpha 255; the draw code puts its
// own alpha in right before use.
struct Rgba {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The background of both pages, each part 0.0..1.0.
struct ClearColour {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;
    friend bool operator==(const ClearColour&, const ClearColour&) = default;
};

// The colours of the preferences, as LoadColorSettings fills them.
struct DrawColours {
    Rgba collisionTile;
    Rgba brushWarning;
    Rgba mapGrid;
    Rgba mapSelection;
    Rgba mapDrawSelection;
    // The six tab colours are kept with the others, though nothing draws with them.
    Rgba collisionFocus;
    Rgba collisionActive;
    Rgba collisionInactive;
    Rgba mapFocus;
    Rgba mapActive;
    Rgba mapInactive;
    Rgba tileGrid;
    Rgba tileSelection;
    Rgba tileDrawSelection;
    Rgba tilesetFocus;
    Rgba tilesetActive;
    Rgba tilesetInactive;
    // Translucency 0..15: a translucent layer or brush is drawn at value x 0.06666.
    uint8_t brushAlphaValue = 0;
    uint8_t layerAlphaValue = 0;
    uint8_t collisionLayerAlphaValue = 0;
};

// How the map view shows things, for one window. The map-page grid and the
// tile-page grid are not here: they are stored in the map file, so they live
// in the MapProject (`showMapGrid`, `showTileGrid`), and the view settings
// below read and write them there.
struct DisplayState {
    float mapZoom = 2.0f;  // screen pixels per map pixel; one tile is 8 x mapZoom
    float tileZoom = 2.0f; // screen pixels per tileset pixel on the tile page
    int32_t scrollX = 0;   // map-page scroll in screen pixels at the current zoom
    int32_t scrollY = 0;
    // Screen position of map point (0,0), the frame mask's top-left corner;
    // worked out again on every map-page draw.
    int32_t frameOriginX = 0;
    int32_t frameOriginY = 0;
    bool mapGridAlpha = true;  // map grid drawn faint, with screen guide lines
    bool tileGridAlpha = true; // tile grid drawn faint
    bool showLayerBounds = true;
    bool showOverBudgetCells = false; // tint the cells `MapView::overBudgetCells` marks
    bool showFrameMask = false;       // area outside the target screen darkened
    bool centreFrameMask = false;     // target screen, and map point (0,0), centred in the view
    int32_t screenWidth = 240;        // target screen in pixels
    int32_t screenHeight = 160;
    bool brushAlpha = false; // brush preview drawn translucent
    bool showFlags = true;   // collision flag icons drawn
    AutoHideMode autoHideMode = AutoHideMode::DuringSelection;
    // Inside the area the console can show, where no layer draws: the
    // console's backdrop, not the background colour.
    bool showBackdrop = true;
    bool tilePageShown = false;
    ToolMode toolMode = ToolMode::Paint;
    ClearColour clearColour;
    DrawColours colours;
};

// A point of the map in pixels of a layer that scrolls with parallax 1.
struct MapPixel {
    int32_t x = 0;
    int32_t y = 0;
};

// The map pixel at the top-left corner of the target-screen frame: where a
// console showing the map at this scroll position has its screen's corner.
MapPixel TargetScreenPosition(const DisplayState& display);

// Once, when the main window has been built: background colour, the grid
// and frame switches, the screen size, both zooms and the undo depth. A
// missing value keeps what the view has; a colour or zoom text that does not
// read as numbers leaves its values as they were. Asks for a repaint.
void LoadViewSettings(model::Workspace& workspace, DisplayState& display);

// When the main window is asked to close, before anything is asked: the
// values LoadViewSettings reads, except the undo depth (the preferences own it).
void SaveViewSettings(model::Workspace& workspace, const DisplayState& display);

// When the view is made and after the preferences are accepted: the
// seventeen colours, the three translucency values and whether the console's
// backdrop is shown. Repainting is the caller's.
void LoadColorSettings(const platform::SettingsStore& settings, DisplayState& display);

} // namespace brixa::view
