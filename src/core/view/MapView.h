#pragma once

#include "model/BrushSet.h"
#include "model/CellMarks.h"
#include "model/MapProject.h"
#include "model/Workspace.h"
#include "view/ConsoleBackdrop.h"
#include "view/LayerPictureCache.h"
#include "view/DisplayState.h"
#include "view/DrawList.h"
#include "view/IconTextures.h"
#include "view/MapTools.h"
#include "view/ViewEvents.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace brixa::view {

struct LayerPlacement;

inline constexpr const char* kEmptyWorkspaceText =
    "Use the New Map Wizard (Ctrl+N) to create a workspace.";

enum class PaintLock : int32_t { LockOff = 0, LockVertical = 1, LockHorizontal = 2 };

// The view's input and selection state: what the mouse and the keys are
// doing, shared by the pages, the navigation and the tools.
struct ViewInput {
    int clientWidth = 0;
    int clientHeight = 0;
    // The pointer as of the latest event; `mouseInside` goes false when it
    // leaves the view.
    int mouseX = 0;
    int mouseY = 0;
    bool mouseInside = false;
    // Position of the previous mouse move (panning measures from it).
    int lastMouseX = 0;
    int lastMouseY = 0;

    bool ctrlDown = false;
    bool shiftDown = false;
    bool leftButtonDown = false; // held on the map page
    int lockAnchorX = 0;         // mouse position at the last map-page press
    int lockAnchorY = 0;
    PaintLock paintLock = PaintLock::LockOff;
    bool brushFlipH = false;
    bool brushFlipV = false;

    bool patternMode = false;
    int patternAnchorX = 0; // cells of the active layer
    int patternAnchorY = 0;

    bool stampSelecting = false; // a selection drag or a held Ctrl/Shift selection
    bool rectSelecting = false;  // a middle-button rectangle drag
    int rectStartX = 0;          // cells: of the active layer, or of the tileset on the tile page
    int rectStartY = 0;
    int rectEndX = 0;
    int rectEndY = 0;
    bool panning = false; // the middle button pans

    // The tile page, as last tracked.
    int tileMouseX = 0;
    int tileMouseY = 0;
    bool overTileImage = false;
    bool overTab = false;
    int hoverTilesetId = 0;
};

// The tile page's scroll position in screen pixels.
struct TilePageScroll {
    int x = 0;
    int y = 0;
    friend bool operator==(const TilePageScroll&, const TilePageScroll&) = default;
};

// A tileset cell under the mouse on the tile page and its top-left pixel in
// the view (the image scrolled as TileScroll says).
struct TileCellHit {
    int column = 0;
    int row = 0;
    int pixelX = 0;
    int pixelY = 0;
};

// The map view engine: the one object the canvas talks to. It holds the
// workspace, the display state and the brushes, takes pointer, wheel and
// key events as plain values, routes them to the shown page and the tool in
// use, keeps the cursor and the context-menu request as values, and builds
// the draw list of each paint. Every change to the picture ends with
// `Services::requestRepaint`.
class MapView {
public:
    MapView(model::Workspace& workspace, DisplayState& display, model::BrushSet& brushes);
    ~MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    model::Workspace& workspace;
    DisplayState& display;
    model::BrushSet& brushes;
    ViewInput input;
    // Made once the canvas can hold textures.
    IconTextures icons;
    // The editing tools; the view without them navigates and picks only.
    MapTools* tools = &noTools_;
    // The cells past a hardware limit, tinted while `display.showOverBudgetCells`.
    const model::CellMarks* overBudgetCells = nullptr;

    // --- Events ---
    void resize(int width, int height);
    void mouseMove(const PointerEvent& event);
    void mousePress(const PointerEvent& event);
    void mouseRelease(const PointerEvent& event);
    void mouseLeave();
    // The map page zooms a step per notch; the tile page scrolls (Shift:
    // across) and zooms around the pointer with Ctrl.
    void wheel(const WheelEvent& event);
    // The map page's wheel: a zoom step per whole notch.
    void wheel(int delta);
    // The map page's wheel with the pointer at (x, y): the map point under
    // the pointer stays where it is.
    void wheelAt(int delta, int x, int y);
    void keyDown(ViewKey key);
    void keyUp(ViewKey key);

    // --- Paint ---
    // The operations of one paint of the shown page. The map page also
    // recomputes `frameOriginX/Y`.
    DrawList Draw();
    // Hands back a list that has been painted, so the next paint reuses its
    // vertex memory instead of asking the system for new pages.
    void Recycle(DrawList&& list);
    DrawList DrawMapPage();
    DrawList DrawTilePage();
    // For a canvas that keeps textures between paints: the map page sends
    // each layer's tiles as a kept picture (see LayerPictureCache) wherever
    // its cells land on whole pixels, and plain quad batches elsewhere.
    void KeepPictures(bool keep);
    const LayerPictureCache* keptPictures() const { return pictures_.get(); }
    // The brush preview put its hidden mark on the cell or took it off.
    void cellMarked(const model::MapLayer& layer, int column, int row);

    // --- Navigation and view commands ---
    void SetZoom(float zoom);
    void ZoomIn();
    void ZoomOut();
    void ResetMapPos();
    // After a map was opened or made: its top-left corner goes to the frame's
    // corner (the view's own unless the frame is centred), wherever the view was.
    void ShowMapTopLeft();
    // The shown page's zoom in the status bar.
    void ShowZoom();
    void TogglePage();
    void SetClearColour(float red, float green, float blue);
    // The colour chooser; Cancel changes nothing.
    void ChooseCustomClearColour();
    void ToggleGrid();
    void ToggleGridAlpha();
    void ToggleFrameMask();
    void ToggleCentreFrameMask();
    void ToggleLayerBounds();
    void SetAutoHideMode(AutoHideMode mode);
    void SoloActiveLayer();
    void ShowAllLayers();
    // Shows the map page scrolled so that the layer's cell lies in the middle
    // of the view, as far as the frame allows.
    void ScrollToCell(const model::MapLayer& layer, int x, int y);
    // The zoom item of the popup menus that carries the check mark: 0 for
    // "1x" ... 9 for "10x".
    int CheckedZoomItem() const;

    // --- Brushes and picking ---
    // The rubber stamp with the rubber-stamp tool on the map page, otherwise
    // the brush of the active tileset; null when that has none.
    model::Brush* CurrentBrush() const;
    void TrackTilePageMouse(int x, int y);
    std::optional<TileCellHit> TileCellAtMouse() const;
    // Left edge of each tab, in registry order, and the end of the last.
    std::vector<int> TabEdges() const;
    // How far the active tileset's image is scrolled, in screen pixels, kept
    // within the image for the view's size and the zoom of the moment. Each
    // tileset keeps its own.
    TilePageScroll TileScroll() const;
    // Scrolls the active tileset's image by screen pixels, clamped to it.
    void ScrollTilePageBy(int dx, int dy);

    // --- What the canvas shows ---
    // The pointer of the moment, what UpdateToolCursor shows: the open hand
    // while panning, the arrow on the tile page or without a map, else the
    // picture of the tool and its state.
    CursorShape cursor() const;
    // The popup menu to open, once; empty when none was asked for.
    std::optional<ContextMenuRequest> takeContextMenuRequest();
    // The geometry that turns view points into cells of the map page.
    model::ViewGeometry geometry() const;
    // The cell of the active layer under a view point; false without one.
    bool CellUnder(int x, int y, model::CellCoord& cell) const;
    // Where the layer lies on the map page: moved by its parallax share of
    // the scroll (model::ParallaxOffset), in view pixels at the zoom.
    LayerPlacement placementOf(const model::MapLayer& layer) const;

    void requestRepaint() { workspace.services.requestRepaint(); }

    // The status bar names what is under a still pointer as it is now, or
    // nothing while the pointer is away from the view. The map's changes (an
    // undo, another map) call it, and so does a flip of the page.
    void ShowWhatIsUnderPointer();

private:
    // Tells the view of every change to the map, so the status bar never
    // names a cell as it was.
    class StatusFollowsMap final : public model::ProjectChangeListener {
    public:
        explicit StatusFollowsMap(MapView& view) : view_(view) {}
        void cellsChanged(const model::MapLayer&,
                          std::span<const model::CellEditGroup::SavedCell>) override {
            view_.ShowWhatIsUnderPointer();
        }
        void projectChanged() override { view_.ShowWhatIsUnderPointer(); }

    private:
        MapView& view_;
    };

    void rememberPointer(const PointerEvent& event);
    void mapPageMove(const PointerEvent& event);
    // The status bar names the cell of the active layer under the view point.
    void showCellUnderMouse(int x, int y);
    // Writes the cell pane; an empty text only takes back what it named.
    void showInCellPane(const std::string& text);
    void mapPageMiddlePress(const PointerEvent& event);
    void mapPageMiddleRelease(const PointerEvent& event);
    void pan(int x, int y);
    void clampScrollToFrame();
    bool scrollByPad(ViewKey key);
    void ShowContextMenu();
    void zoomChanged(float oldZoom);
    float& pageZoom();
    float pageZoom() const;
    bool toolUsesRectangleKeys(const Modifiers& modifiers) const;

    void tilePagePress(const PointerEvent& event);
    void tilePageMove(const PointerEvent& event);
    void tilePageMiddlePress(const PointerEvent& event);
    void tilePageMiddleRelease(const PointerEvent& event);
    void tilePageWheel(const WheelEvent& event);
    // The status bar names the tile under the pointer, or nothing off the image.
    void showTileUnderMouse(const std::optional<TileCellHit>& hit);
    bool scrollTilePageByPad(ViewKey key);
    // After a change of tileZoom: the image point at view point (x, y) stays there.
    void tilePageZoomChanged(float oldZoom, int x, int y);
    // The largest scroll the active tileset's image allows each way.
    TilePageScroll tileScrollLimit() const;
    void setTileScroll(int x, int y);
    bool tilePageFitsView() const;

    struct MapPagePass;
    bool layerDrawn(const model::MapLayer& layer) const;
    Colour tileColour(const model::MapLayer& layer) const;
    bool brushMisfits(const model::MapLayer& layer) const;
    void drawBackdrop(MapPagePass& pass);
    void drawLayer(MapPagePass& pass, model::MapLayer& layer);
    void drawTiles(MapPagePass& pass, const model::MapLayer& layer,
                   const LayerPlacement& placement);
    void drawActiveLayerOverlays(MapPagePass& pass, const model::MapLayer& layer,
                                 const LayerPlacement& placement);
    void drawOverBudgetTint(MapPagePass& pass);
    void drawLayerBounds(MapPagePass& pass);
    void drawMapGrid(MapPagePass& pass);
    void drawMapCursorBox(MapPagePass& pass);
    void drawFrameMask(MapPagePass& pass);

    NoMapTools noTools_;
    ConsoleBackdrop backdrop_{workspace};
    StatusFollowsMap statusFollowsMap_{*this};
    std::unique_ptr<LayerPictureCache> pictures_;
    std::vector<std::vector<TexturedVertex>> spareVertices_;
    std::optional<ContextMenuRequest> menuRequest_;
    std::map<int, TilePageScroll> tileScroll_; // by tileset identifier
    bool cellPaneNamed_ = false;               // the cell pane names something
};

} // namespace brixa::view
