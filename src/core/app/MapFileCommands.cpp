#include "app/MapFileCommands.h"

#include "app/QuerySaveChanges.h"
#include "app/RecentFiles.h"
#include "io/CollisionTileset.h"
#include "io/FileBytes.h"
#include "io/FileDialogWithMemory.h"
#include "io/ImageFile.h"
#include "io/MapFileReader.h"
#include "io/MapFileWriter.h"
#include "io/MapTilesetRecord.h"
#include "io/MappedFile.h"
#include "io/tiled/TiledImport.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"
#include "view/EntityCatalogue.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace brixa::app {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

constexpr const char* kOldFormatQuestion =
    "The map you are loading is possibly an old brixa format.  Translation may allow this map to "
    "be properly viewed and editted.  If you resave this file, it will no longer be compatible "
    "with older versions of brixa.\n\nIt is also possible that the map is an unknown/unsupported "
    "format. In this case, it is not recommened that you attempt to load this map.\n\nContinue?";
constexpr const char* kLayerCountQuestion =
    "The map file is most likely not valid.  Would you like to continue and attempt to read the "
    "file anyway?";

void warn(model::Workspace& workspace, const std::string& text) {
    workspace.services.messageBox(workspace.title, text, MessageIcon::Warning, MessageButtons::Ok);
}

class ServicePrompts final : public io::MapReadPrompts {
public:
    explicit ServicePrompts(model::Workspace& workspace) : workspace_(workspace) {}

    bool readAsOldFormat() override {
        return workspace_.services.messageBox(workspace_.title, kOldFormatQuestion,
                                              MessageIcon::Warning,
                                              MessageButtons::OkCancel) == MessageAnswer::Ok;
    }
    bool readImplausibleLayerCount(int32_t) override {
        return workspace_.services.messageBox(workspace_.title, kLayerCountQuestion,
                                              MessageIcon::Warning,
                                              MessageButtons::YesNo) == MessageAnswer::Yes;
    }

private:
    model::Workspace& workspace_;
};

void reportSaveFailure(model::Workspace& workspace, const std::string& detail,
                       io::AtomicWriteFailure failure) {
    if (failure == io::AtomicWriteFailure::Create) {
        warn(workspace, "File could not be opened for save.\n\n" + detail + ".");
        return;
    }
    warn(workspace, detail + ".\n\nThe map was not saved; a file that was already there is "
                             "unchanged.");
}

// Bottom layer first; the first layer is active unless a primary layer follows.
void takeLayers(model::Workspace& workspace, io::MapFileContents& contents) {
    model::MapProject& project = workspace.project;
    model::MapLayer* last = nullptr;
    model::MapLayer* active = nullptr;
    for (std::unique_ptr<model::MapLayer>& owned : contents.layers) {
        model::MapLayer* layer = owned.get();
        if (last)
            project.InsertLayerAfter(std::move(owned), last);
        else
            project.PushFront(std::move(owned));
        last = layer;
        if (!active || layer->kind == model::LayerKind::Primary)
            active = layer;
    }
    project.activeLayer = active;
    workspace.layerBar->RebuildLayerBar();
    if (active)
        workspace.layerBar->SelectLayerRow(active);
}

// Each tileset keeps its stored identifier; tilesetLoaded is set before a
// tile page is registered, so registering changes no cell. The collision
// tileset alone does not count: every saved map holds it, and a map that
// never had a tile page must still take new layers and fill them from the
// first page opened.
void takeTilesets(model::Workspace& workspace, io::MapFileContents& contents) {
    model::MapProject& project = workspace.project;
    project.tilesetLoaded = false;
    for (std::unique_ptr<model::Tileset>& tileset : contents.tilesets) {
        if (!tileset->isCollisionTileset)
            project.tilesetLoaded = true;
        std::vector<uint8_t> rgba;
        std::string message;
        if (!io::ExpandToRgba(tileset->image, tileset->path, rgba, message)) {
            workspace.services.messageBox(workspace.caption(model::kTileLoadErrorAction), message,
                                          MessageIcon::Warning, MessageButtons::Ok);
            continue;
        }
        if (tileset->isCollisionTileset)
            project.collisionTileset = tileset.get(); // forgotten again if refused
        model::RegisterTileset(workspace, std::move(tileset), std::move(rgba));
    }
    if (contents.tilesetAllocationFailed) {
        project.tilesetLoaded = true;
        warn(workspace, io::kTilesetsAllocationFailedText);
    }
}

std::string openFailureText(const std::string& path, const io::MappedFile& file) {
    if (file.error() == EISDIR)
        return "<" + path + "> is a folder, not a map file.";
    if (file.error() == ENODEV)
        return "<" + path + "> is not a regular file.";
    return "<" + path + ">: " + std::strerror(file.error()) + ".";
}

// A map without a collision tileset (or none at all) gets the usual one back,
// under an identifier no loaded tileset uses. `headerCounter` is the count of
// handed-out identifiers the file's header claims.
void restoreCollisionTileset(model::Workspace& workspace, int32_t headerCounter) {
    model::MapProject& project = workspace.project;
    if (project.collisionTileset)
        return;
    for (const auto& [id, tileset] : workspace.registry)
        project.nextTilesetId = std::max(project.nextTilesetId, id);
    if (headerCounter >= model::kMaxTilesetId && project.nextTilesetId == headerCounter) {
        workspace.services.messageBox(
            workspace.caption(model::kTileLoadErrorAction),
            "The map file's header says " + std::to_string(headerCounter) +
                " tileset identifiers were handed out, and a map can name at most " +
                std::to_string(model::kMaxTilesetId) +
                ", so no identifier is left for the collision tileset (" + io::kCollisionTilesPath +
                " or the built-in collision page) and it was not loaded.\n\nThe file's header "
                "is damaged; collision tiles cannot be shown or painted in this map.",
            MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    io::LoadCollisionTileset(workspace);
}

} // namespace

bool CloseMap(model::Workspace& workspace) {
    if (!QuerySaveChanges(workspace, SaveOpenMap))
        return false;
    model::ClearProject(workspace, false);
    workspace.layerBar->ClearLayerBar();
    workspace.services.setWindowTitle(workspace.title);
    workspace.services.requestRepaint();
    return true;
}

void SetMapTitle(model::Workspace& workspace) {
    std::string caption = workspace.caption(workspace.project.path);
    if (workspace.project.unoptimised)
        caption += "  (Un-opt. mode)";
    workspace.services.setWindowTitle(caption);
}

bool SaveMap(model::Workspace& workspace, bool askForPath) {
    model::MapProject& project = workspace.project;
    if (!project.firstLayer) {
        warn(workspace, "Nothing to save.");
        return false;
    }

    std::string target = project.path;
    if (target.empty() || askForPath) {
        const std::optional<std::string> chosen = io::SaveFileDialogWithMemory(
            workspace, io::DialogFileKind::Map, "Save Map", kMapFileFilter, kMapFileExtension);
        if (!chosen || chosen->empty())
            return false;
        target = *chosen;
    }
    // Save writes .brx bytes; a Tiled map of that name is never written over with them.
    if (io::tiled::NamesTiledMap(target)) {
        warn(workspace, "<" + target + "> names a Tiled map, and Brixa saves its maps as .brx "
                        "files.\n\nThe map was not saved; please choose a name ending in .brx.");
        return false;
    }

    // The header records where the map is saved; a failed save keeps the old place.
    const std::string previousPath = project.path;
    project.path = target;
    std::string detail;
    io::AtomicWriteFailure failure = io::AtomicWriteFailure::None;
    bool written = false;
    {
        platform::ScopedWaitCursor wait(workspace.services);
        written = io::SaveMapFile(target, project, workspace.registry, detail, &failure);
    }
    if (!written) {
        project.path = previousPath;
        reportSaveFailure(workspace, detail, failure);
        return false;
    }

    if (workspace.rememberRecentFiles)
        RecentFiles(workspace.settings).add(target);
    project.modified = false;
    workspace.undo.MarkClean();
    // Tile pages the map names from its own folder are found from the new one.
    if (target != previousPath)
        workspace.changes.projectChanged();
    SetMapTitle(workspace);
    return true;
}

bool SaveOpenMap(model::Workspace& workspace) {
    return SaveMap(workspace, false);
}

namespace {

// Reads the file into `contents`; false after telling the user why not (or
// when a question was answered No). `shownAs` is what messages call the file.
bool readBrixaMap(model::Workspace& workspace, const std::string& path, const std::string& shownAs,
                  io::MapFileContents& contents) {
    // Mapped rather than copied, and the cells copied straight out of the
    // file, so the file and the map are never both held whole.
    io::MappedFile file;
    bool read = false;
    {
        platform::ScopedWaitCursor wait(workspace.services);
        read = file.open(path);
    }
    if (!read) {
        warn(workspace, "File could not be opened for loading.\n\n" + openFailureText(path, file));
        return false;
    }
    ServicePrompts prompts(workspace);
    std::string message;
    const io::MapReadStatus status = io::DecodeMapFile(file, prompts, contents, message, shownAs);
    if (status == io::MapReadStatus::Failed)
        warn(workspace, message);
    return status == io::MapReadStatus::Loaded;
}

io::tiled::TiledImportOptions tiledImportOptions(const model::Workspace& workspace) {
    io::tiled::TiledImportOptions options;
    options.collisionWord = workspace.settings.readString(
        kTiledSettingsSection, kCollisionWordKey, io::tiled::kDefaultCollisionWord);
    for (const view::EntityType& type : view::kEntityCatalogue)
        options.entityTypes.emplace_back(type.name);
    return options;
}

bool readTiledMap(model::Workspace& workspace, const std::string& path,
                  io::tiled::TiledImport& imported) {
    std::string message;
    bool read = false;
    {
        platform::ScopedWaitCursor wait(workspace.services);
        read = io::tiled::OpenTiledMap(path, tiledImportOptions(workspace), imported, message);
    }
    if (!read)
        warn(workspace, message);
    return read;
}

// Opens the map at `path`; `shownAs` is what messages call the file. A Tiled
// map (.tmx, .tmj) becomes a map that has never been saved.
bool loadFrom(model::Workspace& workspace, const std::string& path, const std::string& shownAs) {
    if (!QuerySaveChanges(workspace, SaveOpenMap))
        return false;

    // The file is read on its own first: a refusal, a failure or a Cancel
    // leaves the open map, its history and its modified flag as they were.
    const bool tiled = io::tiled::NamesTiledMap(path);
    io::tiled::TiledImport imported;
    io::MapFileContents& contents = imported.contents;
    if (tiled ? !readTiledMap(workspace, path, imported)
              : !readBrixaMap(workspace, path, shownAs, contents))
        return false;

    model::ClearProject(workspace, true);
    workspace.layerBar->ClearLayerBar();
    model::MapProject& project = workspace.project;
    io::TakeHeader(contents.header, project);
    project.keptProperties = std::move(contents.keptProperties);
    // The file may have been moved since it was saved: it now lives where it
    // was opened. A Tiled map has no .brx file yet.
    project.path = tiled ? std::string() : path;
    takeLayers(workspace, contents);
    takeTilesets(workspace, contents);
    restoreCollisionTileset(workspace, contents.header.nextTilesetId);

    project.modified = tiled;
    workspace.undo.ClearHistory();
    workspace.changes.projectChanged();
    workspace.services.requestRepaint();
    if (tiled)
        workspace.services.setWindowTitle(workspace.caption(path + "  (Tiled map, not yet saved)"));
    else
        SetMapTitle(workspace);
    // Only maps that opened are worth offering again.
    if (workspace.rememberRecentFiles)
        RecentFiles(workspace.settings).add(path);
    if (!imported.notes.empty()) {
        std::string text = "The Tiled map <" + path + "> was opened, but not all of it:";
        for (const std::string& note : imported.notes)
            text += "\n\n" + note;
        warn(workspace, text);
    }
    return true;
}

} // namespace

bool LoadMap(model::Workspace& workspace, const std::optional<std::string>& requested) {
    std::string path;
    if (requested) {
        path = *requested;
    } else {
        const std::optional<std::string> chosen = io::OpenFileDialogWithMemory(
            workspace, io::DialogFileKind::Map, "Load Map", kOpenMapFileFilter, kMapFileExtension);
        if (!chosen || chosen->empty())
            return false;
        path = *chosen;
    }
    return loadFrom(workspace, path, "The file <" + path + ">");
}

bool LoadRecoveryCopy(model::Workspace& workspace, const std::string& copyPath,
                      const std::string& mapPath) {
    const std::string ofWhat =
        mapPath.empty() ? std::string("a map that was never saved") : "<" + mapPath + ">";
    return loadFrom(workspace, copyPath, "The recovery copy <" + copyPath + "> of " + ofWhat);
}

} // namespace brixa::app
