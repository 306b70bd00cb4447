/*
 * Supplies the handlers of the frame's own commands and carries out the window's life cycle: frame
 * set-up, view set-up, opening maps, drops and closing. The functions keep no state of their own;
 * everything lies in the Editor they are given. `viewExists` ties the steps together: ViewCreated
 * sets it, RequestClose clears it, and OpenMapFile refuses to load while it is false. Recent files
 * and dropped maps both go through OpenMapFile, so they share that check and the scroll to the top
 * left.
 */
#include "app/FrameCommands.h"

#include "app/MapFileCommands.h"
#include "app/QuerySaveChanges.h"
#include "app/RecentFiles.h"
#include "app/TilesetCommands.h"
#include "export/ExportMap.h"
#include "export/ImageExport.h"
#include "io/CollisionProject.h"
#include "io/CollisionTileset.h"
#include "io/tiled/TiledImport.h"
#include "model/ProjectEditing.h"
#include "rom/RomAssembly.h"

#include <filesystem>

namespace brixa::app {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using view::ToolMode;

constexpr const char* kNoViewText = "Bad, bad, m_wndView is not initialized yet? ";
constexpr const char* kOneMapAtATimeText =
    "Brixa only supports drag and drop for one map at a time.\n\nOnly the first map in the list "
    "will be opened.";

// The tool the frame remembers and the view's copy change together.
void setToolMode(Editor& editor, ToolMode mode) {
    // Editor::facts() passes this one to the command rules, so changing the view's copy alone
    // would leave the old tool's button checked.
    editor.toolMode = mode;
    editor.display.toolMode = mode;
}

void installToolModes(Editor& editor) {
    const std::pair<CommandId, ToolMode> tools[] = {
        {CommandId::PaintTool, ToolMode::Paint},
        {CommandId::DetailPaintTool, ToolMode::DetailPaint},
        {CommandId::RubberStampTool, ToolMode::RubberStamp},
        {CommandId::FloodFillTool, ToolMode::FloodFill},
        {CommandId::FlagPaintTool, ToolMode::FlagPaint},
        {CommandId::EntityPlacementTool, ToolMode::EntityPlacement},
    };
    // The mode is captured by value because the array is local and gone by the time a handler
    // runs.
    for (const auto& tool : tools)
        editor.commands.setHandler(tool.first,
                                   {[&editor, mode = tool.second] { setToolMode(editor, mode); }});
}

// A map is named by ".brx" anywhere in its file name, as a user who renamed
// "level.brx" to "level.brx.old" would still expect; the folders do not count.
// Tiled's maps end in .tmx or .tmj.
bool namesAMap(const std::string& path) {
    // Taking filename() first keeps folders out of the search: "maps.brx/tiles.bmp" is searched as
    // "tiles.bmp" and is no map, while "level.brx.old" is one.
    return std::filesystem::path(path).filename().string().find(".brx") != std::string::npos ||
           io::tiled::NamesTiledMap(path);
}

// Undo or Redo; the entity selection may name a slot or a layer the step
// takes away, so it starts afresh.
void stepThroughHistory(Editor& editor, void (*step)(model::Workspace&)) {
    // Reset before the step, so no selection from the old state is left while layers and entities
    // change.
    editor.tools.entities = view::EntitySelection{};
    step(editor.workspace);
}

} // namespace

void InstallFrameCommands(Editor& editor) {
    // A reference to the editor's own member, so handlers that capture it by reference still reach
    // the workspace after this function has returned.
    model::Workspace& ws = editor.workspace;
    CommandRegistry& commands = editor.commands;
    installToolModes(editor);

    commands.setHandler(CommandId::LayerBar,
                        {[&editor] { editor.layerBarVisible = !editor.layerBarVisible; }});
    // The last initializer fetches the step's name when asked, not now, because it changes with
    // every edit; the empty braces skip the members in between.
    commands.setHandler(CommandId::Undo,
                        {[&editor] { stepThroughHistory(editor, model::UndoLastEdit); },
                         {},
                         {},
                         [&ws] { return ws.undo.undoName(); }});
    commands.setHandler(CommandId::Redo,
                        {[&editor] { stepThroughHistory(editor, model::RedoLastEdit); },
                         {},
                         {},
                         [&ws] { return ws.undo.redoName(); }});
    // Captures the editor, not just the workspace, because a loaded map also moves the view; when
    // LoadMap returns false the view stays where it is.
    commands.setHandler(CommandId::OpenMap, {[&editor] {
                            if (LoadMap(editor.workspace))
                                editor.mapView.ShowMapTopLeft();
                        }});
    commands.setHandler(CommandId::CloseMap, {[&ws] { CloseMap(ws); }});
    commands.setHandler(CommandId::SaveMap, {[&ws] { SaveOpenMap(ws); }});
    commands.setHandler(CommandId::SaveMapAs, {[&ws] { SaveMap(ws, true); }});
    commands.setHandler(CommandId::OpenTilesets, {[&ws] { OpenTilesets(ws); }});
    commands.setHandler(CommandId::ExportCll, {[&ws] { io::ExportCollisionSet(ws); }});
    commands.setHandler(CommandId::UniqueTileCount, {[&ws] { exporting::showUniqueCounts(ws); }});
    commands.setHandler(CommandId::ExportActiveLayerToBmp,
                        {[&ws] { exporting::ExportActiveLayerToBmp(ws); }});
    commands.setHandler(CommandId::UpdateActiveTileset, {[&ws] { UpdateActiveTileset(ws); }});
    commands.setHandler(CommandId::RemoveActiveTileset, {[&ws] { RemoveActiveTileset(ws); }});
    commands.setHandler(CommandId::ExportActiveTileset,
                        {[&ws] { exporting::ExportActiveTileset(ws); }});
    commands.setHandler(CommandId::ExportActiveTilesetPalette,
                        {[&ws] { exporting::ExportActiveTilesetPalette(ws); }});
    commands.setHandler(CommandId::RunMap, {[&editor] {
                            // Worked out on each run, so the ROM gets the target screen's position
                            // of that moment, not the one at installation.
                            const view::MapPixel at = view::TargetScreenPosition(editor.display);
                            rom::RunMap(editor.workspace, editor.environment.programFolder,
                                        editor.environment.romBasePresent, {at.x, at.y});
                        }});
    commands.setHandler(CommandId::AboutBrixa, {[&editor] { editor.dialogs.runAboutBox(); }});
}

void FrameCreated(Editor& editor) {
    // Going through setToolMode brings the view's copy to Paint as well.
    setToolMode(editor, ToolMode::Paint);
    model::Workspace& ws = editor.workspace;
    ws.services.setWindowTitle(ws.title);
    ws.services.setStatusText(platform::StatusPane::PaintLocking, kPaintLockingDisabledText);
    view::LoadViewSettings(ws, editor.display);
}

void ViewCreated(Editor& editor) {
    // From here on facts() reports a view, and OpenMapFile and the New Map Wizard stop refusing.
    editor.viewExists = true;
    view::LoadColorSettings(editor.workspace.settings, editor.display);
    io::LoadCollisionTileset(editor.workspace);
    editor.mapView.ShowZoom();
}

bool OpenMapFile(Editor& editor, const std::string& path) {
    model::Workspace& ws = editor.workspace;
    // Tested before LoadMap, so a refusal leaves the open map untouched.
    if (!editor.viewExists) {
        ws.services.messageBox(ws.title, kNoViewText, MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    if (!LoadMap(ws, path))
        return false;
    editor.mapView.ShowMapTopLeft();
    return true;
}

bool OpenRecentFile(Editor& editor, std::size_t index) {
    RecentFiles recent(editor.workspace.settings);
    const std::vector<std::string> entries = recent.entries();
    // The index counts from zero: with three entries, 3 is already past the end and returns false
    // without a message.
    if (index >= entries.size())
        return false;
    const std::string path = entries[index];
    if (OpenMapFile(editor, path))
        return true;
    std::error_code error;
    // A failed open is not enough to drop the entry, since the file may still be there. Without a
    // view the file was never tried, so the entry stays then too. The error_code overload does not
    // throw; it returns false on an error, so a path that cannot be examined counts as gone.
    if (editor.viewExists && !std::filesystem::is_regular_file(path, error))
        recent.remove(path);
    return false;
}

void DropFiles(Editor& editor, const std::vector<std::string>& paths) {
    if (paths.empty())
        return;
    model::Workspace& ws = editor.workspace;
    // The first path alone decides: "a.brx" followed by "b.bmp" opens the map and skips the image,
    // while the reverse order sends both to LoadTilesetFiles.
    if (namesAMap(paths.front())) {
        if (paths.size() > 1)
            ws.services.messageBox(ws.title, kOneMapAtATimeText, MessageIcon::Warning,
                                   MessageButtons::Ok);
        OpenMapFile(editor, paths.front());
        return;
    }
    LoadTilesetFiles(ws, paths); // a registered page marks the map modified
    if (editor.display.tilePageShown)
        ws.services.requestRepaint();
}

bool RequestClose(Editor& editor) {
    model::Workspace& ws = editor.workspace;
    // Stands before the question, so the view settings are written even when the user then
    // cancels.
    view::SaveViewSettings(ws, editor.display);
    if (!QuerySaveChanges(ws, SaveOpenMap))
        return false;
    // The point of no return: the project goes first, then the layer bar, and with `viewExists`
    // false later opens are refused until ViewCreated runs again.
    model::ClearProject(ws, true);
    ws.layerBar->ClearLayerBar();
    editor.viewExists = false;
    return true;
}

} // namespace brixa::app
