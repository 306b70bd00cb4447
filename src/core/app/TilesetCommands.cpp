/*
 * Carries out the tileset commands: opening, updating and removing tile pages. The commands share
 * the project's active tileset id, which LoadTilesetFiles sets and which update and removal use to
 * find their target. Dialogs and messages go through the workspace's services, while the changes
 * to tilesets and cells are left to the model functions. Refusals and questions come before the
 * replacement or removal itself, so a cancelled command leaves the active tileset in place.
 */
#include "app/TilesetCommands.h"

#include "base/SettingsTable.h"
#include "io/FileDialogWithMemory.h"
#include "io/ReadTilesetFile.h"
#include "io/TilePagePath.h"
#include "model/TilesetEditing.h"
#include "model/TilesetRegistration.h"

#include <fstream>

namespace brixa::app {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

constexpr const char* kRemoveTilesetAction = "Remove Tileset";
constexpr const char* kUpdateTilesetAction = "Update Tileset";

platform::FileDialogRequest tilesetDialog(const model::Workspace& workspace,
                                          const std::string& title) {
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = kTilesetFilter;
    request.defaultExtension = kTilesetDefaultExtension;
    request.startFolder = TilesetStartFolder(workspace);
    return request;
}

std::vector<std::string> chooseTilesetFiles(model::Workspace& workspace) {
    const platform::FileDialogRequest request = tilesetDialog(workspace, "Open Tilesets");
    // Un-optimised mode holds a single tileset, so it picks a single file.
    if (!workspace.project.unoptimised)
        return workspace.services.openFiles(request);
    std::vector<std::string> paths;
    // A cancelled dialog leaves the list empty, which OpenTilesets takes as nothing chosen.
    if (std::optional<std::string> path = workspace.services.openFile(request))
        paths.push_back(*path);
    return paths;
}

bool fileCanBeOpened(const std::string& path) {
    // Opening the file is the test itself; the stream closes it again on return.
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

// Visits the cells of the graphics layers in list order. Other layers, and layers without cells,
// are skipped, so a visitor needs no null check. The cells are handed over by mutable reference
// even though the workspace is const.
template <typename Visit> void forEachGraphicsCell(const model::Workspace& workspace, Visit visit) {
    for (model::MapLayer* layer = workspace.project.firstLayer; layer; layer = layer->next) {
        if (!layer->isGraphicsLayer() || !layer->cells)
            continue;
        const std::size_t count = layer->cellCount();
        for (std::size_t i = 0; i < count; ++i)
            visit(layer->cells[i]);
    }
}

bool cellUses(const model::TileCell& cell, const model::Tileset& tileset) {
    // The id is narrowed to eight bits to compare it with the cell's field.
    return cell.tileset == uint8_t(tileset.id);
}

} // namespace

std::string TilesetStartFolder(const model::Workspace& workspace) {
    return io::DialogStartFolder(workspace.settings, io::DialogFileKind::Tileset);
}

int LoadTilesetFiles(model::Workspace& workspace, const std::vector<std::string>& paths) {
    // Both this cursor and the undo step last until the function returns, so they cover the whole
    // loop, including an early break.
    platform::ScopedWaitCursor wait(workspace.services);
    // The pages opened together are undone together.
    model::UndoStepScope step(workspace.undo, model::kAddTilesetStepName);
    int registered = 0;
    for (const std::string& path : paths) {
        std::vector<uint8_t> rgba;
        io::ReadTilesetResult read = io::ReadTilesetFile(workspace, path, rgba);
        // No further file is tried, but pages registered so far stay and are counted. An image
        // that merely fails to read is skipped instead.
        if (read.allocationFailed)
            break;
        if (!read.tileset)
            continue;
        // The page just added is the one the tab strip shows, chosen.
        if (model::Tileset* added =
                model::RegisterTileset(workspace, std::move(read.tileset), std::move(rgba))) {
            workspace.project.activeTilesetId = added->id;
            ++registered;
        }
    }
    return registered;
}

int OpenTilesets(model::Workspace& workspace) {
    model::MapProject& project = workspace.project;
    // Checked before the dialog, so the user does not choose a file only to have it refused.
    // Collision tilesets do not count, so a project holding just those may still open one.
    if (project.unoptimised && workspace.registry.hasNonCollision()) {
        workspace.services.messageBox(
            workspace.title,
            "Unoptimized mode only allows one tileset to be loaded at a time.  Collision tiles "
            "Do Not count as a regular texture tileset.",
            MessageIcon::Information, MessageButtons::Ok);
        return 0;
    }

    const std::vector<std::string> paths = chooseTilesetFiles(workspace);
    if (paths.empty())
        return 0;
    // The folder is remembered before loading, so it is kept even when none of the images can be
    // read. Only the first path is used for it.
    base::WriteSettingString(workspace.settings, base::Setting::LastTilesetPath,
                             io::DialogFolderOf(paths.front()));

    const int registered = LoadTilesetFiles(workspace, paths);
    workspace.services.requestRepaint();
    return registered;
}

bool UpdateActiveTileset(model::Workspace& workspace) {
    model::Tileset* old = workspace.registry.find(workspace.project.activeTilesetId);
    if (!old)
        return false;

    platform::FileDialogRequest request = tilesetDialog(workspace, "Update Tileset");
    // The dialog opens on the page's present file when that can be opened. The start folder is
    // cleared so that it does not compete with the file's own folder; otherwise the usual tileset
    // folder stays in the request.
    if (const std::string file = io::TilePageFile(old->path, workspace.project.path);
        fileCanBeOpened(file)) {
        request.initialFile = file;
        request.startFolder.clear();
    }
    const std::optional<std::string> path = workspace.services.openFile(request);
    if (!path)
        return false;

    // Made after the dialog has closed, so the wait cursor covers only the reading and replacing.
    platform::ScopedWaitCursor wait(workspace.services);
    std::vector<uint8_t> rgba;
    io::ReadTilesetResult read = io::ReadTilesetFile(workspace, *path, rgba);
    if (!read.tileset)
        return false;
    std::unique_ptr<model::Tileset> replacement = std::move(read.tileset);

    // An old page of 256 by 128 accepts 256 by 128 or 256 by 256, but neither 256 by 64 nor 512 by
    // 128. The test precedes the upload, so a page of the wrong size never gets that far.
    if (replacement->image.width != old->image.width ||
        replacement->image.height < old->image.height) {
        workspace.services.messageBox(
            workspace.caption(kUpdateTilesetAction),
            "The new tileset must be of the same width as the old tileset and the new tileset "
            "must be of the same height OR greater.",
            MessageIcon::Warning, MessageButtons::Ok);
        // A replacement given up after reading goes through DiscardTileset, here and after a
        // failed upload, while the old tileset stays registered.
        model::DiscardTileset(workspace, *replacement);
        return false;
    }
    if (!model::UploadTexture(workspace, *replacement, std::move(rgba))) {
        workspace.services.messageBox(workspace.caption(model::kTileLoadErrorAction),
                                      model::TextureFailureText(workspace, *replacement),
                                      MessageIcon::Warning, MessageButtons::Ok);
        model::DiscardTileset(workspace, *replacement);
        return false;
    }

    model::NameTileset(workspace, *replacement);
    // Ownership of the new page passes on here. The old id goes along with it because cells refer
    // to their tileset by that id.
    model::ReplaceTileset(workspace, old->id, std::move(replacement));
    workspace.services.requestRepaint();
    return true;
}

TilesetUse CountTilesetUse(const model::Workspace& workspace, const model::Tileset& tileset) {
    TilesetUse use;
    forEachGraphicsCell(workspace, [&](const model::TileCell& cell) {
        // Blank tiles are looked for only among cells of this tileset, so blank never exceeds
        // total. RemoveTilesetQuestion relies on that when it subtracts.
        if (!cellUses(cell, tileset))
            return;
        ++use.total;
        if (model::IsBlankTile(tileset, int16_t(cell.tile)))
            ++use.blank;
    });
    return use;
}

std::string RemoveTilesetQuestion(const TilesetUse& use) {
    std::string text;
    if (use.total == 1)
        text = "1 map tile is using this tileset.  Removing this tileset will cause that tile ";
    else
        text = std::to_string(use.total) +
               " map tiles are using this tileset.  Removing this tileset will cause those "
               "tiles ";
    text += "to be be zeroed out.\n\n";
    if (use.blank > 0) {
        const std::string blank = std::to_string(use.blank);
        // With 5 cells in use and 2 of them blank, the text says that 3 tiles with unique data are
        // left.
        const std::string unique = std::to_string(use.total - use.blank);
        if (use.blank == 1)
            text += blank +
                    " of these map tiles is using an empty tile from this tileset, "
                    "leaving " +
                    unique + " tiles with (potentially) unique tile data\n\n";
        else
            text += blank +
                    " of these map tiles are using empty tiles from this tileset, "
                    "leaving " +
                    unique + " tiles with (potentially) unique tile data\n\n";
    }
    text += "Continue and remove this tileset?";
    return text;
}

bool RemoveActiveTileset(model::Workspace& workspace) {
    model::MapProject& project = workspace.project;
    model::Tileset* doomed = workspace.registry.find(project.activeTilesetId);
    if (!doomed)
        return false;
    const std::string caption = workspace.caption(kRemoveTilesetAction);
    // Refused even when no cell uses it, because cells of removed tilesets are pointed at the
    // collision tileset.
    if (doomed->isCollisionTileset) {
        workspace.services.messageBox(caption,
                                      "Collision tilesets cannot be removed from a project.",
                                      MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }

    const TilesetUse use = CountTilesetUse(workspace, *doomed);
    // A tileset that no cell uses is removed without a question.
    if (use.total > 0) {
        const MessageAnswer answer = workspace.services.messageBox(
            caption, RemoveTilesetQuestion(use), MessageIcon::Warning, MessageButtons::YesNo);
        if (answer != MessageAnswer::Yes)
            return false;
    }
    model::RemoveTileset(workspace, doomed->id);
    workspace.services.requestRepaint();
    return true;
}

} // namespace brixa::app
