/*
 * Turns pointer, wheel and key events into changes of the display state, the input state and the
 * workspace, and answers picking and cursor questions from that state. Each event goes either to
 * the tile page or to the map page, depending on which one is shown; on the map page the view
 * itself handles panning, pattern mode and the start of rectangles, and the tools get the rest.
 * Handlers change state first and then request a repaint, so drawing reads finished values. Both
 * zoom and scroll feed the geometry used to find the cell under the mouse, so a change to either
 * also changes what is picked.
 */
#include "view/MapView.h"

#include "model/Tileset.h"
#include "view/CellStatusText.h"
#include "view/TilePageLayout.h"

#include <algorithm>
#include <cmath>

namespace brixa::view {

namespace {

// The lower limit is applied by ZoomOut and the upper one by ZoomIn; SetZoom stores its value
// without consulting either.
constexpr float kMinZoom = 0.25f;
constexpr float kMaxZoom = 10.0f;

bool isModifierKey(ViewKey key) {
    return key == ViewKey::Control || key == ViewKey::Shift;
}

// True for Ctrl alone or Shift alone. Both together give false, which keeps the rectangle keys
// apart from the Ctrl+Shift chord of pattern mode.
bool exactlyOne(const Modifiers& modifiers) {
    return modifiers.ctrl != modifiers.shift;
}

} // namespace

// The workspace, display state and brushes are held by reference and must outlive the view. The
// listener registered here is a member, so the destructor has to take it off again.
MapView::MapView(model::Workspace& workspace, DisplayState& display, model::BrushSet& brushes)
    : workspace(workspace), display(display), brushes(brushes) {
    workspace.changes.addListener(&statusFollowsMap_);
}

MapView::~MapView() {
    // Goes through KeepPictures so that the cache is off the listener list before its memory is
    // released.
    KeepPictures(false);
    workspace.changes.removeListener(&statusFollowsMap_);
}

// The pointer doubles as the on/off state, so asking for the current state again does nothing and
// never registers a second listener.
void MapView::KeepPictures(bool keep) {
    if (keep == bool(pictures_))
        return;
    if (keep) {
        pictures_ = std::make_unique<LayerPictureCache>();
        workspace.changes.addListener(pictures_.get());
    } else {
        // Unregister before the reset: the list holds a raw pointer, which would dangle the other
        // way round.
        workspace.changes.removeListener(pictures_.get());
        pictures_.reset();
    }
}

void MapView::cellMarked(const model::MapLayer& layer, int column, int row) {
    if (pictures_)
        pictures_->cellMarked(layer, column, row);
}

// --- Events ---

void MapView::resize(int width, int height) {
    input.clientWidth = width;
    input.clientHeight = height;
}

// Any press, move or release counts as the pointer being inside, which keyDown and keyUp check
// before they change a mode.
void MapView::rememberPointer(const PointerEvent& event) {
    input.mouseX = event.x;
    input.mouseY = event.y;
    input.mouseInside = true;
}

void MapView::mouseMove(const PointerEvent& event) {
    rememberPointer(event);
    if (display.tilePageShown)
        tilePageMove(event);
    else
        mapPageMove(event);
    requestRepaint();
    // Updated only after the page handlers, because pan takes its distance from the previous
    // position. Set earlier, every pan would measure zero.
    input.lastMouseX = event.x;
    input.lastMouseY = event.y;
}

void MapView::mousePress(const PointerEvent& event) {
    rememberPointer(event);
    switch (event.button) {
    case MouseButton::Left:
        if (display.tilePageShown) {
            tilePagePress(event);
        } else {
            input.lockAnchorX = event.x;
            input.lockAnchorY = event.y;
            input.leftButtonDown = true;
            tools->toolPress(*this, event);
            // Runs after the tool, so the pane describes the cell as the press left it.
            showCellUnderMouse(event.x, event.y);
        }
        requestRepaint();
        break;
    case MouseButton::Middle:
        if (display.tilePageShown)
            tilePageMiddlePress(event);
        else
            mapPageMiddlePress(event);
        break;
    case MouseButton::Right:
        ShowContextMenu();
        break;
    case MouseButton::None:
        break;
    }
}

void MapView::mouseRelease(const PointerEvent& event) {
    rememberPointer(event);
    switch (event.button) {
    case MouseButton::Left:
        if (display.tilePageShown) {
            input.stampSelecting = false;
            requestRepaint();
        } else {
            input.leftButtonDown = false;
            tools->toolRelease(*this, event);
        }
        break;
    case MouseButton::Middle:
        if (display.tilePageShown)
            tilePageMiddleRelease(event);
        else
            mapPageMiddleRelease(event);
        requestRepaint();
        break;
    case MouseButton::Right:
    case MouseButton::None:
        break;
    }
}

void MapView::mouseLeave() {
    input.mouseInside = false;
    requestRepaint(); // the brush preview goes with the pointer
}

void MapView::wheel(const WheelEvent& event) {
    if (display.tilePageShown)
        tilePageWheel(event);
    else
        wheelAt(event.delta, event.x, event.y);
}

// The size beyond one notch does not count either: a delta of 240 zooms one step, and 60 does
// nothing.
void MapView::wheel(int delta) {
    // Each notch is one step; smaller deltas are dropped, not summed up.
    if (delta >= 120)
        ZoomIn();
    else if (delta <= -120)
        ZoomOut();
}

// The modifier flags are set before anything tests them, so the second key of Ctrl+Shift completes
// the chord in the same call.
void MapView::keyDown(ViewKey key) {
    if (key == ViewKey::Control)
        input.ctrlDown = true;
    if (key == ViewKey::Shift)
        input.shiftDown = true;
    if (key == ViewKey::Menu)
        ShowContextMenu();
    // Scrolling comes first, so a pattern anchor taken below is picked with the new scroll
    // position.
    const bool scrolled = display.tilePageShown ? scrollTilePageByPad(key) : scrollByPad(key);
    if (input.mouseInside) {
        if (input.ctrlDown && input.shiftDown && !display.tilePageShown) {
            model::CellCoord cell;
            // While pattern mode is on, repeated key-down events leave the anchor where it was. If
            // no cell is under the mouse the mode does not start, and a later key press can try
            // again.
            if (!input.patternMode && CellUnder(input.mouseX, input.mouseY, cell)) {
                input.patternMode = true;
                input.patternAnchorX = cell.x;
                input.patternAnchorY = cell.y;
                input.stampSelecting = false;
                requestRepaint();
            }
        } else if (isModifierKey(key) && display.toolMode == ToolMode::RubberStamp) {
            if (!input.stampSelecting) {
                input.stampSelecting = true;
                requestRepaint();
            }
        }
    }
    if (scrolled)
        requestRepaint();
}

// The held flags are cleared even with the pointer outside; the modes are left alone then.
// Releasing either key of the chord ends pattern mode, and with the rubber stamp it also ends
// stamp selection although the other key may still be down.
void MapView::keyUp(ViewKey key) {
    if (key == ViewKey::Control)
        input.ctrlDown = false;
    if (key == ViewKey::Shift)
        input.shiftDown = false;
    if (!input.mouseInside || !isModifierKey(key))
        return;
    bool changed = false;
    if (input.patternMode) {
        input.patternMode = false;
        changed = true;
    }
    if (display.toolMode == ToolMode::RubberStamp) {
        input.stampSelecting = false;
        changed = true;
    }
    if (changed)
        requestRepaint();
}

// --- Map page routing ---

void MapView::mapPageMove(const PointerEvent& event) {
    // Checks the modifiers carried by the event, which also ends a pattern mode whose key was
    // released while the pointer was outside, where keyUp leaves it on.
    if (input.patternMode && !(event.modifiers.ctrl && event.modifiers.shift))
        input.patternMode = false;

    if (event.middleHeld && !toolUsesRectangleKeys(event.modifiers))
        pan(event.x, event.y);
    else
        tools->toolMove(*this, event);
    // After the tool: the cell just painted or panned under the pointer is named as it is now.
    showCellUnderMouse(event.x, event.y);
}

// cellPaneNamed_ remembers whether the last text sent was non-empty, so the pane is blanked once
// and further empty texts are not sent.
void MapView::showInCellPane(const std::string& text) {
    if (text.empty() && !cellPaneNamed_)
        return;
    cellPaneNamed_ = !text.empty();
    workspace.services.setStatusText(platform::StatusPane::CellUnderMouse, text);
}

// Works from the stored mouse position, so it can be called without a pointer event, as TogglePage
// does.
void MapView::ShowWhatIsUnderPointer() {
    if (!input.mouseInside)
        showInCellPane(std::string());
    else if (display.tilePageShown)
        showTileUnderMouse(TileCellAtMouse());
    else
        showCellUnderMouse(input.mouseX, input.mouseY);
}

void MapView::showCellUnderMouse(int x, int y) {
    model::CellCoord cell;
    const std::string text =
        CellUnder(x, y, cell)
            ? MapCellStatusText(*workspace.project.activeLayer, cell, workspace.registry)
            : std::string(" (0, 0)");
    showInCellPane(text);
}

// The rubber stamp and flag painting take the middle button for their
// rectangle while exactly one of Ctrl and Shift is held.
bool MapView::toolUsesRectangleKeys(const Modifiers& modifiers) const {
    return (display.toolMode == ToolMode::RubberStamp || display.toolMode == ToolMode::FlagPaint) &&
           exactlyOne(modifiers);
}

void MapView::mapPageMiddlePress(const PointerEvent& event) {
    if (toolUsesRectangleKeys(event.modifiers)) {
        model::CellCoord cell;
        if (!CellUnder(event.x, event.y, cell))
            return;
        // Start and end begin on the same cell, so the rectangle already covers one cell before
        // the mouse moves. A press off the layer starts neither a rectangle nor a pan.
        input.rectStartX = input.rectEndX = cell.x;
        input.rectStartY = input.rectEndY = cell.y;
        input.rectSelecting = true;
        requestRepaint();
        return;
    }
    input.panning = true;
}

void MapView::mapPageMiddleRelease(const PointerEvent& event) {
    input.panning = false;
    tools->toolMiddleRelease(*this, event);
}

void MapView::pan(int x, int y) {
    const model::MapLayer* active = workspace.project.activeLayer;
    if (!active)
        return;
    // Set here as well as on the press, since a drag begun as a rectangle becomes a pan once its
    // modifier is let go.
    input.panning = true;
    int dx = input.lastMouseX - x;
    int dy = input.lastMouseY - y;
    // The active layer follows the mouse; the horizontal factor serves both axes.
    if (active->parallaxX >= 0.1f) {
        // With parallaxX 0.5 and the mouse moved 10 pixels left, dx is 10, the factor 2 and the
        // scroll grows by 20, of which the layer shows half. Below 0.1 the plain mouse distance is
        // used, which avoids dividing by zero or by a tiny value.
        const float factor = 1.0f / active->parallaxX;
        dx = int(std::trunc(float(dx) * factor));
        dy = int(std::trunc(float(dy) * factor));
    }
    display.scrollX += dx;
    display.scrollY += dy;
    if (display.showFrameMask)
        clampScrollToFrame();
}

// Keeps the frame over the primary layer. On a layer narrower than the screen
// the upper bound is negative and wins, being applied last.
void MapView::clampScrollToFrame() {
    const model::MapLayer* primary = workspace.project.FindLayerByKind(model::LayerKind::Primary);
    if (!primary)
        return;
    display.scrollX = std::max(display.scrollX, 0);
    display.scrollY = std::max(display.scrollY, 0);
    // Layer sizes are in cells of 8 pixels. A width of 64 cells, a 320 pixel screen and zoom 2
    // give (512 - 320) * 2 = 384; 32 cells give -128, and the scroll ends there.
    const int maxX =
        int(std::trunc(float(primary->width * 8 - display.screenWidth) * display.mapZoom));
    const int maxY =
        int(std::trunc(float(primary->height * 8 - display.screenHeight) * display.mapZoom));
    display.scrollX = std::min(display.scrollX, maxX);
    display.scrollY = std::min(display.scrollY, maxY);
}

// Positive values mean right and down. Other keys return false with both outputs at zero.
bool PadDirection(ViewKey key, int& horizontal, int& vertical) {
    horizontal = 0;
    vertical = 0;
    switch (key) {
    case ViewKey::Pad1:
        horizontal = -1;
        vertical = 1;
        break;
    case ViewKey::Pad2:
        vertical = 1;
        break;
    case ViewKey::Pad3:
        horizontal = 1;
        vertical = 1;
        break;
    case ViewKey::Pad4:
        horizontal = -1;
        break;
    case ViewKey::Pad6:
        horizontal = 1;
        break;
    case ViewKey::Pad7:
        horizontal = -1;
        vertical = -1;
        break;
    case ViewKey::Pad8:
        vertical = -1;
        break;
    case ViewKey::Pad9:
        horizontal = 1;
        vertical = -1;
        break;
    default:
        return false;
    }
    return true;
}

bool MapView::scrollByPad(ViewKey key) {
    int horizontal = 0;
    int vertical = 0;
    if (!PadDirection(key, horizontal, vertical))
        return false;
    // The step is ten map pixels at the current zoom: 20 at zoom 2. At 0.25 it is 2.5, and
    // truncation takes a scroll of 0 to 2 and then to 4.
    const float step = display.mapZoom * 10.0f;
    if (horizontal != 0)
        display.scrollX = int(std::trunc(float(display.scrollX) + float(horizontal) * step));
    if (vertical != 0)
        display.scrollY = int(std::trunc(float(display.scrollY) + float(vertical) * step));
    return true;
}

// Only stores a request, replacing one not yet taken. The menu key uses the last known mouse
// position.
void MapView::ShowContextMenu() {
    menuRequest_ =
        ContextMenuRequest{display.tilePageShown ? ContextMenu::TilePage : ContextMenu::MapPage,
                           input.mouseX, input.mouseY};
}

// Copies and then clears, so each request is handed out once; without one the result is empty.
std::optional<ContextMenuRequest> MapView::takeContextMenuRequest() {
    std::optional<ContextMenuRequest> request = menuRequest_;
    menuRequest_.reset();
    return request;
}

// --- Zoom and page ---

float& MapView::pageZoom() {
    // Returns a reference, so the zoom methods write straight into the zoom of the page shown.
    return display.tilePageShown ? display.tileZoom : display.mapZoom;
}

float MapView::pageZoom() const {
    return display.tilePageShown ? display.tileZoom : display.mapZoom;
}

// Call this after the new zoom is stored, passing the one before it. Going from zoom 2 to 3 gives
// a ratio of 1.5, so a scroll of 100 becomes 150. An old zoom of zero or less leaves the scroll
// unchanged, as no ratio exists.
void MapView::zoomChanged(float oldZoom) {
    if (display.tilePageShown) {
        tilePageZoomChanged(oldZoom, 0, kTileImageTop);
    } else if (oldZoom > 0.0f) {
        // The map point at the frame origin stays there.
        const float ratio = display.mapZoom / oldZoom;
        display.scrollX = int(std::trunc(ratio * float(display.scrollX)));
        display.scrollY = int(std::trunc(ratio * float(display.scrollY)));
    }
    ShowZoom();
    requestRepaint();
}

void MapView::SetZoom(float zoom) {
    const float old = pageZoom();
    pageZoom() = zoom;
    zoomChanged(old);
}

void MapView::ZoomIn() {
    float& zoom = pageZoom();
    const float old = zoom;
    // Quarter steps below 1 and whole steps from there: 0.75 goes to 1, then 2, and 9.5 stops at
    // 10. The lower branch needs no cap because its result stays under 1.25.
    zoom = zoom >= 1.0f ? std::min(zoom + 1.0f, kMaxZoom) : zoom + 0.25f;
    zoomChanged(old);
}

void MapView::ZoomOut() {
    float& zoom = pageZoom();
    const float old = zoom;
    // The test is strict, so that 1 goes to 0.75 and not to 0. From 2 the step leads to 1.
    zoom = zoom > 1.0f ? zoom - 1.0f : std::max(zoom - 0.25f, kMinZoom);
    zoomChanged(old);
}

int MapView::CheckedZoomItem() const {
    // Whole zooms 1 to 10 map to items 0 to 9: zoom 2 gives 1.1 and so item 1. Subtracting 0.9
    // rather than 1 tolerates values slightly below a whole number, and zooms under 1 end at item
    // 0.
    return std::clamp(int(std::trunc(pageZoom() - 0.9f)), 0, 9);
}

void MapView::ResetMapPos() {
    display.scrollX = 0;
    display.scrollY = 0;
    requestRepaint();
}

void MapView::TogglePage() {
    // Drags belong to the page being left and are dropped before the switch.
    input.rectSelecting = false;
    input.stampSelecting = false;
    input.panning = false;
    display.tilePageShown = !display.tilePageShown;
    if (display.tilePageShown)
        TrackTilePageMouse(input.mouseX, input.mouseY);
    // The status bar speaks of the page now shown, not of the one left.
    ShowWhatIsUnderPointer();
    ShowZoom();
    requestRepaint();
}

// --- Picture commands ---

void MapView::SetClearColour(float red, float green, float blue) {
    display.clearColour = ClearColour{red, green, blue, 0.0f};
    requestRepaint();
}

void MapView::ChooseCustomClearColour() {
    // Components are expected in 0 to 1; beyond that the cast to a byte would wrap. 0.5 becomes
    // 128 and would return as about 0.502, but cancelling the dialog keeps the exact old colour.
    const platform::Rgb current{uint8_t(std::lround(display.clearColour.red * 255.0f)),
                                uint8_t(std::lround(display.clearColour.green * 255.0f)),
                                uint8_t(std::lround(display.clearColour.blue * 255.0f))};
    const std::optional<platform::Rgb> chosen = workspace.services.chooseColour(current);
    if (!chosen)
        return;
    SetClearColour(float(chosen->red) / 255.0f, float(chosen->green) / 255.0f,
                   float(chosen->blue) / 255.0f);
}

// The grid switches are stored in the project, whereas the alpha switches below are part of the
// display state.
void MapView::ToggleGrid() {
    if (display.tilePageShown)
        workspace.project.showTileGrid = !workspace.project.showTileGrid;
    else
        workspace.project.showMapGrid = !workspace.project.showMapGrid;
    requestRepaint();
}

void MapView::ToggleGridAlpha() {
    if (display.tilePageShown)
        display.tileGridAlpha = !display.tileGridAlpha;
    else
        display.mapGridAlpha = !display.mapGridAlpha;
    requestRepaint();
}

void MapView::ToggleFrameMask() {
    if (display.tilePageShown)
        return;
    // Switching the mask on does not move the scroll; pan applies the limits from its next move.
    display.showFrameMask = !display.showFrameMask;
    requestRepaint();
}

void MapView::ToggleCentreFrameMask() {
    display.centreFrameMask = !display.centreFrameMask;
    requestRepaint();
}

void MapView::ToggleLayerBounds() {
    display.showLayerBounds = !display.showLayerBounds;
    requestRepaint();
}

void MapView::SetAutoHideMode(AutoHideMode mode) {
    display.autoHideMode = mode;
}

// Without an active layer this hides every layer. An empty project skips the layer bar and the
// repaint.
void MapView::SoloActiveLayer() {
    model::MapProject& project = workspace.project;
    for (model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        layer->visible = layer == project.activeLayer ? 1 : 0;
    if (project.firstLayer) {
        workspace.layerBar->RebuildLayerBar();
        requestRepaint();
    }
}

void MapView::ShowAllLayers() {
    model::MapProject& project = workspace.project;
    for (model::MapLayer* layer = project.firstLayer; layer; layer = layer->next)
        layer->visible = 1;
    if (project.firstLayer) {
        workspace.layerBar->RebuildLayerBar();
        requestRepaint();
    }
}

void MapView::ScrollToCell(const model::MapLayer& layer, int x, int y) {
    display.tilePageShown = false;
    const float t = 8.0f * display.mapZoom;
    // The layer moves by its parallax share of the scroll.
    const auto scrollFor = [t](int cell, float parallax, int viewSize, int origin) {
        // Puts the middle of the cell in the middle of the client area. For cell 100 at zoom 2, a
        // 640 pixel view, origin 0 and parallax 0.5: 100.5 * 16 - 320 = 1288, divided by 0.5 gives
        // 2576. A layer with parallax 0 does not follow the scroll, so 0 is used.
        const float wanted = (float(cell) + 0.5f) * t - float(viewSize) * 0.5f + float(origin);
        return parallax > 0.0f ? int(std::trunc(wanted / parallax)) : 0;
    };
    display.scrollX = scrollFor(x, layer.parallaxX, input.clientWidth, display.frameOriginX);
    display.scrollY = scrollFor(y, layer.parallaxY, input.clientHeight, display.frameOriginY);
    // Applied whether or not the frame mask is shown, so a cell near the edge of the primary layer
    // may end up off centre.
    clampScrollToFrame();
    requestRepaint();
}

// --- Brushes, cells, cursor ---

model::Brush* MapView::CurrentBrush() const {
    // The stamp brush serves only the map page; on the tile page the rubber stamp mode still gets
    // the brush of the active tileset.
    if (display.toolMode == ToolMode::RubberStamp && !display.tilePageShown)
        return &brushes.stampBrush;
    return brushes.find(workspace.project.activeTilesetId);
}

model::ViewGeometry MapView::geometry() const {
    // A snapshot by value: take a new one after any scroll or zoom change.
    return model::ViewGeometry{double(display.scrollX), double(display.scrollY),
                               display.frameOriginX, display.frameOriginY, double(display.mapZoom)};
}

bool MapView::CellUnder(int x, int y, model::CellCoord& cell) const {
    return model::CellAtPoint(workspace.project.activeLayer, geometry(), x, y, cell);
}

CursorShape MapView::cursor() const {
    // Panning is tested first, so the hand wins over the cursor of the page and the tool.
    if (input.panning)
        return CursorShape::OpenHand;
    if (display.tilePageShown || !workspace.project.firstLayer)
        return CursorShape::Arrow;
    switch (display.toolMode) {
    case ToolMode::RubberStamp:
        // Pattern mode outranks stamp selection.
        if (input.patternMode)
            return CursorShape::PatternArrow;
        return input.stampSelecting ? CursorShape::Crosshair : CursorShape::Stamp;
    case ToolMode::FloodFill:
        return CursorShape::PaintBucket;
    case ToolMode::Paint:
        return input.patternMode ? CursorShape::PatternArrow : CursorShape::Arrow;
    case ToolMode::FlagPaint:
        return CursorShape::Flag;
    case ToolMode::DetailPaint:
        return CursorShape::Brush;
    case ToolMode::EntityPlacement:
        return CursorShape::Arrow;
    }
    return CursorShape::Arrow;
}

} // namespace brixa::view
