/*
 * Holds the commands in one table, with their menu places, keys, owner, rules and help texts, and
 * answers questions about menus and keys from it. CommandTable() builds the table on first use and
 * keeps it. BuildMenuTree walks it in order and lets place() grow the nodes, so the order of
 * entries is the order of the menus, and CommandForKey returns the first match in that same order.
 * The toolbar has its own list of command ids with its own order.
 */
#include "app/CommandTable.h"

#include "app/KeyChordText.h"
#include "export/targets/ExportTarget.h"

#include <algorithm>
#include <cassert>

namespace brixa::app {

namespace {

using platform::Key;
using platform::KeyChord;
using C = CommandId;
using E = EnableRule;
using H = HandlerOwner;
using K = CheckRule;

constexpr KeyChord plain(Key key) {
    return KeyChord::plain(key);
}
constexpr KeyChord ctrl(Key key) {
    return KeyChord::withCtrl(key);
}
constexpr KeyChord ctrlShift(Key key) {
    return KeyChord::withCtrlShift(key);
}
constexpr KeyChord shift(Key key) {
    return KeyChord::withShift(key);
}
// Names a character instead of a key, which lets '=' and '+' belong to different commands even on
// keyboards where one key types both.
constexpr KeyChord typed(char c) {
    return KeyChord::character(c);
}

// The submenus are the path from the top of the menu down to the item. In a context menu an empty
// path puts the item at the top level; in the main menu the first name is the menu on the bar.
MenuPlacement in(MenuId menu, std::vector<std::string> submenus, std::string text,
                 bool separatorBefore = false) {
    return {menu, std::move(submenus), std::move(text), separatorBefore};
}
MenuPlacement inMain(std::vector<std::string> submenus, std::string text,
                     bool separatorBefore = false) {
    return in(MenuId::Main, std::move(submenus), std::move(text), separatorBefore);
}

constexpr bool kSeparator = true;

// These texts also serve as identities: place() finds an existing menu by its exact text,
// ampersand included, and InLayersMenu compares with kLayers. Use the constants in placements,
// since a different spelling would open a second menu.
const char* const kFile = "&File";
const char* const kEdit = "&Edit";
const char* const kView = "&View";
const char* const kLayers = "&Layers";
const char* const kTools = "&Tools";
const char* const kHelp = "&Help";

std::vector<CommandEntry> buildTable() {
    const MenuId tile = MenuId::TilePage;
    const MenuId map = MenuId::MapPage;
    // Shared by several entries for the same reason as the menu names: one changed letter in one
    // entry would split the submenu in two.
    const std::string visualAids = "Visual Aids";
    const std::string tileBackground = "Background &Color";
    const std::string mapBackground = "Background Color";
    const std::string brushOptions = "Brush Options";
    const std::string detailBrushes = "Detail Paint Brushes";
    const std::string locking = "Paint &Locking";

    std::vector<CommandEntry> t;
    // Appends an entry and returns a reference to it, so that a call can set a further field, as
    // Run Map does. The reference holds only until the next add, because push_back may move the
    // entries.
    auto add = [&t](CommandId id, std::vector<MenuPlacement> placements, std::vector<KeyChord> keys,
                    HandlerOwner owner, EnableRule enable, CheckRule check = K::None,
                    std::string prompt = {}, std::string tooltip = {}) -> CommandEntry& {
        t.push_back({id, std::move(placements), std::move(keys), owner, enable, check, false,
                     std::move(prompt), std::move(tooltip)});
        return t.back();
    };

    // File
    add(C::NewMapWizard, {inMain({kFile}, "&New Map Wizard...")}, {ctrl(Key::N)}, H::Frame,
        E::Always, K::None, "Create a new map with the wizard", "New Map");
    add(C::OpenMap, {inMain({kFile}, "&Open Map...")}, {ctrl(Key::O)}, H::Frame, E::Always, K::None,
        "Open a map file", "Open Map");
    add(C::CloseMap, {inMain({kFile}, "&Close Map")}, {ctrl(Key::W)}, H::Frame, E::Map, K::None,
        "Close the map, offering to save changes", "Close Map");
    add(C::OpenTilesets, {inMain({kFile}, "Open &Tilesets...")}, {ctrl(Key::T)}, H::Frame,
        E::Always, K::None, "Load tile pages (BMP, PCX or PNG) as tilesets", "Open Tilesets");
    add(C::SaveMap, {inMain({kFile}, "&Save Map", kSeparator)}, {ctrl(Key::S)}, H::Frame, E::Map,
        K::None, "Save the map", "Save Map");
    add(C::SaveMapAs, {inMain({kFile}, "Save Map &As...")}, {KeyChord::withCtrlShift(Key::S)},
        H::Frame, E::Map, K::None, "Save the map under a new name", "Save Map As");
    // The Export Map As submenu does not exist yet when this is placed, so the separator goes
    // before the submenu in the File menu and not before Binary inside it.
    add(C::ExportBinary, {inMain({kFile, "&Export Map As..."}, "&Binary", kSeparator)}, {},
        H::Frame, E::Map, K::None, "Export the map's tiles, palettes and layers as raw data files",
        "Export Binary");
    add(C::ExportHeader, {inMain({kFile, "&Export Map As..."}, "&Header")}, {}, H::Frame, E::Map,
        K::None, "Export the map's tiles, palettes and layers as C source", "Export Header");
    // The names must be ones FindExportTarget knows, because the result is used without a null
    // check. A target added to kTargetCommands gets its menu item, prompt and tooltip from this
    // loop.
    for (const auto& [id, name, menuText] : kTargetCommands) {
        const std::string title(exporting::FindExportTarget(name)->title());
        // The submenu already exists by now, so this separator falls inside it, directly before
        // the ExportGrit item, wherever that stands in the list.
        add(id, {inMain({kFile, "&Export Map As..."}, menuText, id == C::ExportGrit)}, {}, H::Frame,
            E::Map, K::None, "Export the map as the " + title + " tool chain reads it",
            "Export for " + title);
    }
    add(C::ExportTiledMap, {inMain({kFile, "&Export Map As..."}, "&Tiled Map...")}, {}, H::Frame,
        E::Map, K::None, "Save the map for the Tiled editor (.tmx or .tmj) with its tile pages",
        "Export Tiled Map");
    add(C::MakeCllWizard, {inMain({kFile}, "Make .CLL Wizard...", kSeparator)}, {}, H::Frame,
        E::Always, K::None, "Make a collision set for a tile page", "Make .CLL Wizard");
    // Depends on the collision set and not on a map being open, unlike the other exports in this
    // menu.
    add(C::ExportCll, {inMain({kFile}, "Export .CLL")}, {}, H::Frame, E::CollisionSetModified,
        K::None, "Save the collision set made by the wizard", "Export .CLL");
    add(C::Preferences, {inMain({kFile}, "Preferences...", kSeparator)}, {}, H::Frame, E::Always,
        K::None, "Change colours, folders, screen size and undo depth", "Preferences");
    add(C::RecentFile, {inMain({kFile}, "Recent File", kSeparator)}, {}, H::Platform, E::ByHandler,
        K::None, "Open this map", "Recent File");
    add(C::Exit, {inMain({kFile}, "E&xit", kSeparator)}, {}, H::Platform, E::Always, K::None,
        "Quit Brixa, offering to save changes", "Exit");

    // Edit
    // Their menu items and tooltips also name the step ("Undo Paint").
    add(C::Undo, {inMain({kEdit}, "&Undo")}, {ctrl(Key::Z)}, H::Frame, E::UndoNotEmpty, K::None,
        "Take back the last edit", "Undo");
    // Both chords run the command, but only the first is shown in the menu, so Ctrl+Y appears and
    // Ctrl+Shift+Z works unseen.
    add(C::Redo, {inMain({kEdit}, "&Redo")}, {ctrl(Key::Y), ctrlShift(Key::Z)}, H::Frame,
        E::RedoNotEmpty, K::None, "Do again the edit taken back last", "Redo");

    // View
    add(C::Toolbar, {inMain({kView}, "&Toolbar")}, {}, H::Platform, E::Always, K::ByHandler,
        "Show or hide the toolbar", "Toolbar");
    // Checked by a rule on the layer bar's visibility, whereas the toolbar and status bar around
    // it leave the check mark to their handlers.
    add(C::LayerBar, {inMain({kView}, "Layer Bar")}, {}, H::Frame, E::Always, K::LayerBarVisible,
        "Show or hide the layer bar", "Layer Bar");
    add(C::StatusBar, {inMain({kView}, "&Status Bar")}, {}, H::Platform, E::Always, K::ByHandler,
        "Show or hide the status bar", "Status Bar");
    add(C::GbaPreview, {inMain({kView}, "&GBA Preview")}, {plain(Key::F7)}, H::Platform, E::Always,
        K::ByHandler, "Show or hide the map running on the console", "GBA Preview");
    add(C::HardwareBudget, {inMain({kView}, "&Hardware Budget")}, {KeyChord::withCtrlShift(Key::B)},
        H::Frame, E::Always, K::ByHandler,
        "Show or hide what the map needs of the hardware: tiles, palettes and memory",
        "Hardware Budget");
    add(C::ShowOverBudgetCells, {inMain({kView}, "Show &Over-Budget Cells")},
        {KeyChord::withCtrlShift(Key::O)}, H::Frame, E::Always, K::ByHandler,
        "Tint the cells whose tile or palette lies past a hardware limit",
        "Show Over-Budget Cells");
    add(C::Overview, {inMain({kView}, "O&verview")}, {KeyChord::withCtrlShift(Key::M)}, H::Platform,
        E::Always, K::ByHandler,
        "Show or hide the whole map drawn small; click in it to move the view there", "Overview");
    // Shift+Tab is listed separately because CommandForKey looks for an equal chord and does not
    // ignore Shift. Space comes first, so it is the key the menu shows.
    add(C::ToggleMapTileView, {inMain({kView}, "Toggle Map/Tile View    ", kSeparator)},
        {plain(Key::Space), plain(Key::Tab), shift(Key::Tab)}, H::View, E::Always, K::None,
        "Switch between the map page and the tile page", "Toggle Map/Tile View");

    // Layers
    add(C::AddNewLayer, {inMain({kLayers}, "Add New &Layer...")}, {}, H::Frame, E::Map, K::None,
        "Add a layer to the map", "Add Layer");
    add(C::ResizeActiveLayer, {inMain({kLayers}, "&Resize Active Layer...")}, {}, H::Frame, E::Map,
        K::None, "Change the size of the active layer", "Resize Layer");
    add(C::LayerProperties, {inMain({kLayers}, "Layer &Properties...")},
        {KeyChord::withCtrlShift(Key::L)}, H::Frame, E::Map, K::None,
        "Choose the active layer's background kind and the video-memory blocks it is pinned to",
        "Layer Properties");
    // Always is the command's own rule. As noted at CommandSurface, an item of the Layers menu
    // follows the Layers rule in its place, so this value counts for the other surfaces.
    add(C::DeleteActiveLayer, {inMain({kLayers}, "Delete Active Layer", kSeparator)}, {}, H::View,
        E::Always, K::None, "Delete the active layer", "Delete Layer");
    add(C::CloneActiveLayer, {inMain({kLayers}, "Clone Active Layer")}, {}, H::View, E::Always,
        K::None, "Add a copy of the active layer", "Clone Layer");
    add(C::MergeActiveLayer, {inMain({kLayers}, "&Merge Active Layer", kSeparator)}, {}, H::View,
        E::Always, K::None, "Merge the active layer into the layer below", "Merge Layer");
    add(C::EatHiddenTiles, {inMain({kLayers}, "&Eat Hidden Tiles on Active Layer")}, {}, H::Frame,
        E::Always, K::None, "Clear the tiles of the active layer that layers above hide",
        "Eat Hidden Tiles");
    add(C::ShiftActiveLayer, {inMain({kLayers}, "&Shift Active Layer...")}, {}, H::Frame, E::Always,
        K::None, "Shift the active layer's cells, wrapping around", "Shift Layer");
    // This entry creates the Flip submenu and the next one finds it by its text, so the two paths
    // must stay identical.
    add(C::FlipLayerVertically, {inMain({kLayers, "&Flip Active Layer"}, "&Vertically")}, {},
        H::View, E::Always, K::None, "Turn the active layer upside down", "Flip Vertically");
    add(C::FlipLayerHorizontally, {inMain({kLayers, "&Flip Active Layer"}, "&Horizontally")}, {},
        H::View, E::Always, K::None, "Mirror the active layer left to right", "Flip Horizontally");
    add(C::PreviousLayer, {inMain({kLayers}, "&Previous Layer   ", kSeparator)},
        {plain(Key::PageUp)}, H::View, E::Always, K::None, "Make the layer below active",
        "Previous Layer");
    add(C::NextLayer, {inMain({kLayers}, "&Next Layer")}, {plain(Key::PageDown)}, H::View,
        E::Always, K::None, "Make the layer above active", "Next Layer");
    add(C::ShuffleLayerUp, {inMain({kLayers}, "Shuffle Layer &Up")}, {shift(Key::PageUp)}, H::View,
        E::Always, K::None, "Move the active layer up", "Shuffle Layer Up");
    add(C::ShuffleLayerDown, {inMain({kLayers}, "Shuffle Layer &Down")}, {shift(Key::PageDown)},
        H::View, E::Always, K::None, "Move the active layer down", "Shuffle Layer Down");
    add(C::ToggleLayerVisibility, {inMain({kLayers}, "&Toggle Layer Visibility    ", kSeparator)},
        {ctrlShift(Key::V)}, H::View, E::Always, K::None, "Show or hide the active layer",
        "Toggle Visibility");
    add(C::ToggleLayerAlpha, {inMain({kLayers}, "Toggle Layer &Alpha")}, {ctrlShift(Key::T)},
        H::View, E::Always, K::None, "Draw the active layer translucent or solid", "Toggle Alpha");
    add(C::ToggleLayerLocking, {inMain({kLayers}, "Toggle Layer &Locking")}, {ctrl(Key::L)},
        H::View, E::Always, K::None, "Lock or unlock the active layer against painting",
        "Toggle Locking");
    // The separator is used up by the first node the placement creates, which is the Auto-Hide
    // submenu, so the line appears above that submenu and not above Never.
    add(C::AutoHideNever, {inMain({kLayers, "Auto-Hide Inactive Layers"}, "Never", kSeparator)}, {},
        H::View, E::Always, K::AutoHideNever, "Always draw every layer", "Never");
    add(C::AutoHideAlways, {inMain({kLayers, "Auto-Hide Inactive Layers"}, "Always")}, {}, H::View,
        E::Always, K::AutoHideAlways, "Draw only the active layer", "Always");
    add(C::AutoHideDuringSelection,
        {inMain({kLayers, "Auto-Hide Inactive Layers"}, "During Selection Only")}, {}, H::View,
        E::Always, K::AutoHideDuringSelection,
        "Draw only the active layer while a selection is dragged", "During Selection Only");
    add(C::ExportActiveLayerToBmp, {inMain({kLayers}, "Export Active Layer to BMP...", kSeparator)},
        {}, H::View, E::Always, K::None, "Save the active layer as a picture", "Export Layer");
    // Makes the Import submenu that the next entry joins; sharing a submenu does not require the
    // same handler owner, which is the view here and the frame there.
    add(C::ImportLayerFromImage, {inMain({kLayers, "Import Layer From"}, ".bmp, .pcx...")}, {},
        H::View, E::Always, K::None, "Make a layer from a picture", "Import From Image");
    add(C::ImportLayerFromCSource, {inMain({kLayers, "Import Layer From"}, ".h, .c, .cpp...")}, {},
        H::Frame, E::Always, K::None, "Make a layer from a map array in C source",
        "Import From C Source");

    // Tools
    add(C::PaletteRemapper, {inMain({kTools}, "&Palette Remapper")},
        {KeyChord::withCtrlShift(Key::P)}, H::Platform, E::Always, K::ByHandler,
        "Show or hide the colours of a tile page: edit them, move tiles between banks, merge "
        "equal banks, load and save banks as palette files",
        "Palette Remapper");
    add(C::ValidateTileset, {inMain({kTools}, "&Validate Tileset...")}, {}, H::Frame, E::Always,
        K::None, "Find the tiles of a tile page that are not valid 16-colour tiles",
        "Validate Tileset");
    // The extra flag makes BuildMenuTree leave the item out when there is no base ROM. It is set
    // through the reference add returns, within the same statement, while that reference is still
    // valid.
    add(C::RunMap, {inMain({kTools}, "&Run Map", kSeparator)}, {plain(Key::F8)}, H::View, E::Always,
        K::None, "Pack the map into the base ROM image and start it", "Run Map")
        .needsRomBase = true;

    // Help
    add(C::KeyboardShortcuts, {inMain({kHelp}, "&Keyboard Shortcuts...")}, {}, H::Platform,
        E::Always, K::None, "List the keys of every command and where they act",
        "Keyboard Shortcuts");
    add(C::UserGuide, {inMain({kHelp}, "&User Guide")}, {}, H::Platform, E::Always, K::None,
        "Open the user guide that came with the program", "User Guide");
    add(C::AboutBrixa, {inMain({kHelp}, "&About Brixa...", kSeparator)}, {}, H::Application,
        E::Always, K::None, "Show the program's version and links", "About");

    // The context menus of the tile page (139) and the map page (140).
    const std::pair<CommandId, const char*> zooms[] = {
        {C::Zoom1x, "&1x"}, {C::Zoom2x, "&2x"},   {C::Zoom3x, "&3x"}, {C::Zoom4x, "&4x"},
        {C::Zoom5x, "&5x"}, {C::Zoom6x, "&6x"},   {C::Zoom7x, "7&x"}, {C::Zoom8x, "8&x"},
        {C::Zoom9x, "9&x"}, {C::Zoom10x, "10&x"},
    };
    // Runs parallel to zooms, so both need the same length and order: index 0 pairs Digit1 with
    // 1x, and index 9 pairs Digit0 with 10x.
    const Key zoomKeys[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                            Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9, Key::Digit0};
    // Ctrl+0 gives 100 %, Ctrl+= and Ctrl+- zoom in and out, as in other editors.
    for (std::size_t i = 0; i < std::size(zooms); ++i) {
        std::vector<KeyChord> keys{plain(zoomKeys[i])};
        // Only 1x gets this second chord. Plain 0 still means 10x, and the menu goes on showing 1
        // for 1x because that key was added first.
        if (zooms[i].first == C::Zoom1x)
            keys.push_back(ctrl(Key::Digit0));
        // One entry with two placements, so the tile page and the map page share the command and
        // its keys although their submenus are named differently.
        add(zooms[i].first,
            {in(tile, {"&Zoom"}, zooms[i].second), in(map, {"&Zoom Level"}, zooms[i].second)},
            std::move(keys), H::View, E::Always, K::ByHandler);
    }
    // From here the context-menu entries mostly leave out the trailing arguments, which gives them
    // no check mark and an empty prompt and tooltip.
    add(C::ZoomIn, {in(tile, {}, "Zoom In"), in(map, {}, "Zoom In")},
        {plain(Key::Insert), ctrl(Key::Equal)}, H::View, E::Always);
    add(C::ZoomOut, {in(tile, {}, "Zoom Out"), in(map, {}, "Zoom Out")},
        {plain(Key::Delete), ctrl(Key::Minus)}, H::View, E::Always);
    // In the tile menu the separator lands before the Background Color submenu. In the map menu
    // this is the first placement under Visual Aids, so the line lands before Visual Aids itself
    // and none is left for the inner submenu.
    add(C::BackgroundBlack,
        {in(tile, {tileBackground}, "&Black", kSeparator),
         in(map, {visualAids, mapBackground}, "&Black", kSeparator)},
        {typed('[')}, H::View, E::Always);
    add(C::BackgroundGrey,
        {in(tile, {tileBackground}, "Grey"), in(map, {visualAids, mapBackground}, "Grey")},
        {typed(']')}, H::View, E::Always);
    add(C::BackgroundCustom,
        {in(tile, {tileBackground}, "&Custom...    "),
         in(map, {visualAids, mapBackground}, "&Custom...    ")},
        {typed('\\')}, H::View, E::Always);
    add(C::Grid, {in(tile, {}, "&Grid", kSeparator), in(map, {visualAids}, "&Grid")},
        {plain(Key::G)}, H::View, E::Always, K::ByHandler);
    add(C::GridAlpha, {in(tile, {}, "Grid &Alpha"), in(map, {visualAids}, "Grid &Alpha")},
        {ctrl(Key::G)}, H::View, E::Always, K::ByHandler);
    add(C::FrameMask, {in(map, {visualAids}, "GBA &Frame Mask   ")}, {plain(Key::F)}, H::View,
        E::Always, K::ByHandler);
    add(C::CentreFrameMask, {in(map, {visualAids}, "Center Frame &Mask")}, {plain(Key::C)}, H::View,
        E::Always, K::ByHandler);
    add(C::ShowLayerBounds, {in(map, {visualAids}, "Show Layer Bounds")}, {plain(Key::B)}, H::View,
        E::Always, K::ByHandler);
    add(C::ResetMapPosition, {in(map, {visualAids}, "Reset Map Pos")}, {plain(Key::Home)}, H::View,
        E::Always);
    // Only the tile menu asks for a separator; in the map menu this placement creates Brush
    // Options without one.
    add(C::TrimBrush,
        {in(tile, {}, "&Trim Brush", kSeparator), in(map, {brushOptions}, "&Trim Brush")},
        {plain(Key::T)}, H::View, E::Always);
    add(C::ClearBrush, {in(tile, {}, "&Clear Brush         ")}, {plain(Key::Escape)}, H::View,
        E::Always);
    add(C::UpdateActiveTileset, {in(tile, {}, "&Update Active Tileset", kSeparator)}, {}, H::View,
        E::Always);
    add(C::RemoveActiveTileset, {in(tile, {}, "&Remove Active Tileset")}, {}, H::View, E::Always);
    add(C::ExportActiveTileset, {in(tile, {}, "&Export Active Tileset")}, {}, H::View, E::Always);
    add(C::ExportActiveTilesetPalette, {in(tile, {}, "Export Active Tileset's &Palette...")}, {},
        H::View, E::Always);
    add(C::BrushAlpha, {in(map, {brushOptions}, "&Brush Alpha")}, {plain(Key::A)}, H::View,
        E::Always, K::ByHandler);
    add(C::FlipBrushHorizontal, {in(map, {brushOptions}, "Flip &Horizontal   ")}, {plain(Key::H)},
        H::View, E::Always, K::ByHandler);
    add(C::FlipBrushVertical, {in(map, {brushOptions}, "Flip &Vertical")}, {plain(Key::V)}, H::View,
        E::Always, K::ByHandler);
    // Both characters are listed so that the key works with or without Shift on layouts that put
    // them on one key. The menu shows the first.
    add(C::NextBrush, {in(map, {}, "&Next Brush", kSeparator)}, {typed('>'), typed('.')}, H::View,
        E::Always);
    add(C::PreviousBrush, {in(map, {}, "&Previous Brush")}, {typed('<'), typed(',')}, H::View,
        E::Always);
    add(C::DetailBrushRectangle, {in(map, {detailBrushes}, "&Rectangle")}, {}, H::View, E::Always,
        K::ByHandler);
    add(C::DetailBrushEllipse, {in(map, {detailBrushes}, "&Ellipse")}, {}, H::View, E::Always,
        K::ByHandler);
    add(C::DetailBrushDiagonalSlash, {in(map, {detailBrushes}, "Diagonal (/)")}, {}, H::View,
        E::Always, K::ByHandler);
    add(C::DetailBrushDiagonalBackslash, {in(map, {detailBrushes}, "Diagonal (\\)")}, {}, H::View,
        E::Always, K::ByHandler);
    // Width and height grow with = and + (one key, shifted for +, on most
    // keyboards) and shrink with - and _; growing both at once has no key.
    add(C::GrowBrushUniform, {in(map, {detailBrushes, "Grow Brush"}, "Uniform", kSeparator)}, {},
        H::View, E::Always);
    // Typed '=' differs from Ctrl with the Equal key, which zooms in, so the two do not collide;
    // '-' and Ctrl with Minus are kept apart in the same way.
    add(C::GrowBrushWidth, {in(map, {detailBrushes, "Grow Brush"}, "Width")}, {typed('=')}, H::View,
        E::Always);
    add(C::GrowBrushHeight, {in(map, {detailBrushes, "Grow Brush"}, "Height")}, {typed('+')},
        H::View, E::Always);
    add(C::ShrinkBrushUniform, {in(map, {detailBrushes, "Shrink Brush"}, "Uniform")}, {}, H::View,
        E::Always);
    add(C::ShrinkBrushWidth, {in(map, {detailBrushes, "Shrink Brush"}, "Width")}, {typed('-')},
        H::View, E::Always);
    add(C::ShrinkBrushHeight, {in(map, {detailBrushes, "Shrink Brush"}, "Height")}, {typed('_')},
        H::View, E::Always);
    add(C::PaintLockingDisabled, {in(map, {locking}, "&Disabled")}, {plain(Key::Down)}, H::View,
        E::Always, K::ByHandler);
    // Either sideways arrow selects the same lock, and only Right is shown in the menu.
    add(C::PaintLockingHorizontal, {in(map, {locking}, "Allow &Horizontal Move Only")},
        {plain(Key::Right), plain(Key::Left)}, H::View, E::Always, K::ByHandler);
    add(C::PaintLockingVertical, {in(map, {locking}, "Allow &Vertical Move Only")},
        {plain(Key::Up)}, H::View, E::Always, K::ByHandler);
    add(C::AutoPaintCll, {in(map, {}, "&Auto-Paint .CLL Data", kSeparator)}, {plain(Key::F9)},
        H::View, E::Always, K::ByHandler);
    add(C::SoloActiveLayer, {in(map, {}, "\"Solo\" Active Layer")}, {plain(Key::F10)}, H::View,
        E::Always);
    add(C::ShowAllLayers, {in(map, {}, "Show All Layers")}, {plain(Key::F11)}, H::View, E::Always);

    // Toolbar and keys only.
    add(C::UniqueTileCount, {}, {ctrl(Key::U)}, H::View, E::Map, K::None,
        "Count the unique tiles and palettes the map uses", "Unique Tile Count");
    // The tooltip spells the key out by hand, here and in the five tools below, so a changed chord
    // needs its tooltip changed too.
    add(C::PaintTool, {}, {plain(Key::F1)}, H::Frame, E::Map, K::ToolModePaintWithMap,
        "Paint with the brush", "Paint Mode (F1)");
    add(C::DetailPaintTool, {}, {plain(Key::F2)}, H::Frame, E::Map, K::ToolModeDetailPaint,
        "Paint single cells with a detail brush", "Detail Paint (F2)");
    add(C::RubberStampTool, {}, {plain(Key::F3)}, H::Frame, E::Map, K::ToolModeRubberStamp,
        "Pick up part of the map as the brush", "Rubber Stamp Mode (F3)");
    add(C::FloodFillTool, {}, {plain(Key::F4)}, H::Frame, E::Map, K::ToolModeFloodFill,
        "Fill an area with the brush", "Flood Fill Mode (F4)");
    add(C::FlagPaintTool, {}, {plain(Key::F5)}, H::Frame, E::Map, K::ToolModeFlagPaint,
        "Paint collision flags on the collision layer", "Flag Paint Mode (F5)");
    add(C::EntityPlacementTool, {}, {plain(Key::F6)}, H::Frame, E::Map, K::ToolModeEntityPlacement,
        "Place, move and remove entities", "Entity Placement Mode (F6)");
    return t;
}

// Where a placement's path leads in the tree, making submenus as needed. A
// separator asked for goes before the first node the placement makes.
void place(std::vector<MenuNode>& top, const MenuPlacement& placement, const CommandEntry& entry) {
    // Points at the list of children now being filled and moves one step down for each name in the
    // path. Adding to a deeper list leaves the lists above it unmoved, so the pointer stays good.
    std::vector<MenuNode>* level = &top;
    bool separatorPending = placement.separatorBefore;
    auto addNode = [&separatorPending](std::vector<MenuNode>& nodes, MenuNode node) {
        // A separator is not put at the head of an empty list, where it would divide nothing. The
        // request is spent all the same, so it does not reappear one level further down.
        if (separatorPending && !nodes.empty())
            nodes.push_back({MenuNode::Kind::Separator, {}, {}, {}});
        separatorPending = false;
        nodes.push_back(std::move(node));
        return &nodes.back();
    };
    for (const std::string& name : placement.submenus) {
        // Only submenu nodes can match, so an item that happens to have the same text is not
        // mistaken for one.
        auto found = std::find_if(level->begin(), level->end(), [&](const MenuNode& node) {
            return node.kind == MenuNode::Kind::Submenu && node.text == name;
        });
        // Existing submenus are reused without touching the pending separator, which therefore
        // waits for the first node that is really new.
        MenuNode* submenu = found != level->end()
                                ? &*found
                                : addNode(*level, {MenuNode::Kind::Submenu, name, {}, {}});
        level = &submenu->children;
    }
    addNode(*level, {MenuNode::Kind::Item, MenuItemText(entry, placement), entry.id, {}});
}

} // namespace

const std::vector<CommandEntry>& CommandTable() {
    // Built on the first call and unchanged afterwards, so references and pointers to entries stay
    // valid for callers to keep.
    static const std::vector<CommandEntry> table = buildTable();
    return table;
}

const CommandEntry& CommandEntryFor(CommandId id) {
    const std::vector<CommandEntry>& table = CommandTable();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [id](const CommandEntry& entry) { return entry.id == id; });
    // The id must have an entry. With NDEBUG the assert vanishes, and a missing id would then
    // dereference the end of the table.
    assert(found != table.end());
    return *found;
}

// The tab divides the item's text from its key, so "&Undo" with Ctrl+Z first becomes "&Undo", a
// tab and the text of that chord. An entry without keys gets no tab.
std::string MenuItemText(const CommandEntry& entry, const MenuPlacement& placement) {
    if (entry.keys.empty())
        return placement.text;
    return placement.text + "\t" + KeyChordText(entry.keys.front());
}

KeyScope ScopeOf(const KeyChord& chord) {
    // Ctrl alone decides: Ctrl+S acts in the whole window, while Shift+Page Up belongs to the map
    // view.
    return chord.ctrl ? KeyScope::Window : KeyScope::MapView;
}

// A chord given to two entries would always reach the earlier one. Neither the enable rule nor
// needsRomBase is looked at, so F8 finds Run Map even without a base ROM and the caller has to
// check the state before running it. Returns null for a chord no command has.
const CommandEntry* CommandForKey(const KeyChord& chord) {
    for (const CommandEntry& entry : CommandTable())
        if (std::find(entry.keys.begin(), entry.keys.end(), chord) != entry.keys.end())
            return &entry;
    return nullptr;
}

const std::vector<ToolbarButton>& ToolbarLayout() {
    // The order is the toolbar's own: Header stands before Binary here, while the Export menu
    // lists Binary first.
    static const std::vector<ToolbarButton> layout{
        {C::NewMapWizard},
        {C::OpenMap},
        {C::OpenTilesets, kSeparator},
        {C::SaveMap, kSeparator},
        {C::ExportHeader},
        {C::ExportBinary},
        {C::Undo, kSeparator},
        {C::Redo},
        {C::AddNewLayer, kSeparator},
        {C::ResizeActiveLayer},
        {C::UniqueTileCount, kSeparator},
        {C::PaintTool, kSeparator},
        {C::DetailPaintTool},
        {C::RubberStampTool},
        {C::FloodFillTool},
        {C::FlagPaintTool},
        {C::EntityPlacementTool},
    };
    return layout;
}

// Builds a fresh tree on each call, so a change in whether the base ROM is present shows up only
// once the caller asks again.
std::vector<MenuNode> BuildMenuTree(MenuId menu, bool romBasePresent) {
    std::vector<MenuNode> top;
    for (const CommandEntry& entry : CommandTable()) {
        // Skipping the whole entry also drops its separator, so without the base ROM the Tools
        // menu ends at Validate Tileset with no stray line under it.
        if (entry.needsRomBase && !romBasePresent)
            continue;
        for (const MenuPlacement& placement : entry.placements)
            if (placement.menu == menu)
                place(top, placement, entry);
    }
    return top;
}

// Looks only at the head of the path, so the Flip commands count although they sit one level
// deeper. Solo Active Layer does not, being in the map page's context menu alone, and an entry
// without placements gives false.
bool InLayersMenu(const CommandEntry& entry) {
    return std::any_of(entry.placements.begin(), entry.placements.end(),
                       [](const MenuPlacement& placement) {
                           // The test for an empty path must come before front(), which is
                           // undefined on an empty vector.
                           return placement.menu == MenuId::Main && !placement.submenus.empty() &&
                                  placement.submenus.front() == kLayers;
                       });
}

} // namespace brixa::app
