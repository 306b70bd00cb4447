/*
 * Reads a tileset's page from disk again and swaps it in for the one in the registry. The new page
 * is built as a separate Tileset and passes a row of checks: readable, different, accepted by the
 * user if cells would lose tiles, and texture made. Only then does it replace the old one, so an
 * early return leaves the map and registry as they were. The reloader's one piece of state is the
 * set of identifiers whose unreadable page was already reported.
 */
#include "app/TilesetReload.h"

#include "io/ImageFile.h"
#include "io/TilePagePath.h"
#include "model/TilesetEditing.h"
#include "model/TilesetRegistration.h"

#include <memory>
#include <vector>

namespace brixa::app {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// Compares what was decoded, not file times or paths, so a file saved again with the same content
// causes neither a question nor an undo step.
bool samePage(const model::Tileset& a, const model::Tileset& b) {
    return a.image.width == b.image.width && a.image.height == b.image.height &&
           a.image.pixels == b.image.pixels && a.image.palette == b.image.palette &&
           a.hasCollisionSet == b.hasCollisionSet && a.collisionSet == b.collisionSet;
}

std::string droppedTilesQuestion(const model::Tileset& old, const model::Tileset& fresh,
                                 int cells) {
    const std::string count =
        cells == 1 ? "1 map tile uses a tile" : std::to_string(cells) + " map tiles use tiles";
    return "The tile page <" + old.path + "> was changed on disk and now holds " +
           std::to_string(fresh.tileCount) + " tiles instead of " + std::to_string(old.tileCount) +
           ".  " + count + " it no longer has and would show nothing.\n\nUse the new page anyway?";
}

} // namespace

int CellsPastTile(const model::Workspace& workspace, const model::Tileset& tileset, int tileCount) {
    int cells = 0;
    for (const model::MapLayer* layer = workspace.project.firstLayer; layer; layer = layer->next) {
        // Layers of other kinds, and graphics layers without cells, have nothing to count.
        if (!layer->isGraphicsLayer() || !layer->cells)
            continue;
        const std::size_t count = layer->cellCount();
        for (std::size_t i = 0; i < count; ++i) {
            const model::TileCell& cell = layer->cells[i];
            // With a tileCount of 512, tile 511 is kept and tile 512 is counted. The tile is read
            // as a signed 16-bit number, so 0xFFFF becomes -1 and is not counted.
            if (cell.tileset == uint8_t(tileset.id) && int(int16_t(cell.tile)) >= tileCount)
                ++cells;
        }
    }
    return cells;
}

std::string TilePageFileOf(const model::Workspace& workspace, const model::Tileset& tileset) {
    return tileset.isCollisionTileset ? tileset.path
                                      : io::TilePageFile(tileset.path, workspace.project.path);
}

ReloadOutcome TilesetReloader::reload(model::Workspace& workspace, int tilesetId) {
    const model::Tileset* old = workspace.registry.find(tilesetId);
    if (!old)
        return ReloadOutcome::NoTileset;
    const std::string caption = workspace.caption(kReloadTilesetStepName);

    auto fresh = std::make_unique<model::Tileset>();
    // The file is looked for where the map's path leads, while the messages show the path as the
    // old tileset holds it.
    fresh->path = TilePageFileOf(workspace, *old);
    std::vector<uint8_t> rgba;
    std::string message;
    if (!io::LoadImageFile(*fresh, message, rgba)) {
        // insert() reports true only for an identifier not yet in the set, so repeated changes to
        // an unreadable file bring up one message.
        if (reportedUnreadable_.insert(tilesetId).second)
            workspace.services.messageBox(
                caption,
                "The tile page <" + old->path +
                    "> was changed on disk but cannot be read; the editor keeps the page it "
                    "had.\n\n" +
                    message,
                MessageIcon::Warning, MessageButtons::Ok);
        return ReloadOutcome::Unreadable;
    }
    // Cleared before the comparison, so even a page that turns out unchanged lets the next failure
    // be reported.
    reportedUnreadable_.erase(tilesetId);
    if (samePage(*old, *fresh))
        return ReloadOutcome::Unchanged;

    // The count uses the old tileset's identifier with the new page's tile count. A smaller page
    // whose missing tiles no cell uses goes in without a question.
    const int lost = CellsPastTile(workspace, *old, fresh->tileCount);
    // Asked before the texture is made, so declining leaves nothing to release but `fresh` itself.
    if (lost > 0 && workspace.services.messageBox(caption, droppedTilesQuestion(*old, *fresh, lost),
                                                  MessageIcon::Warning,
                                                  MessageButtons::YesNo) != MessageAnswer::Yes)
        return ReloadOutcome::Declined;

    if (!model::UploadTexture(workspace, *fresh, std::move(rgba))) {
        workspace.services.messageBox(caption, model::kTextureUploadFailedText,
                                      MessageIcon::Warning, MessageButtons::Ok);
        // The old tileset is still registered and untouched here; only the new one is given up.
        model::DiscardTileset(workspace, *fresh);
        return ReloadOutcome::Refused;
    }
    // Must come before the replacement, which takes ownership and leaves `fresh` empty. `old` is
    // not used past that point either, as its place goes to the new page.
    model::NameTileset(workspace, *fresh);
    model::ReplaceTileset(workspace, tilesetId, std::move(fresh), kReloadTilesetStepName);
    workspace.services.requestRepaint();
    return ReloadOutcome::Reloaded;
}

} // namespace brixa::app
