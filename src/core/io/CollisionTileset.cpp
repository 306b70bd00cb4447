/*
 * Supplies the workspace's collision tileset, from an image file or else from a page built into
 * the program. Whichever source decodes fills the same Tileset object, which is then recorded in
 * the project and registered with undo paused.
 */
#include "io/CollisionTileset.h"

#include "base/Allocation.h"
#include "io/BmpReader.h"
#include "io/ImageFile.h"
#include "model/BuiltInCollisionPage.h"
#include "model/TilesetRegistration.h"

namespace brixa::io {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

bool decodeBuiltInPage(model::Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba) {
    const std::vector<uint8_t>& bytes = model::BuiltInCollisionBmp();
    if (!io::ReadBmp(tileset, bytes.data(), bytes.size(), message, rgba))
        return false;
    // LoadImageFile computes the metrics only when it succeeds, so the fallback has to do it
    // itself.
    model::ComputeTileMetrics(tileset);
    return true;
}

} // namespace

bool LoadCollisionTileset(model::Workspace& workspace) {
    std::unique_ptr<model::Tileset> tileset = base::allocateObject<model::Tileset>();
    if (!tileset) {
        workspace.services.messageBox(workspace.title, model::kTilesetAllocationFailedText,
                                      MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    tileset->path = kCollisionTilesPath;
    tileset->isCollisionTileset = true;

    std::string message;
    std::vector<uint8_t> rgba;
    // The built-in page is decoded only if the file fails, so a missing file alone raises no
    // message box.
    if (!io::LoadImageFile(*tileset, message, rgba) &&
        !decodeBuiltInPage(*tileset, message, rgba)) {
        workspace.services.messageBox(workspace.caption(model::kTileLoadErrorAction), message,
                                      MessageIcon::Warning, MessageButtons::Ok);
        model::DiscardTileset(workspace, *tileset);
        return false;
    }

    // Registration forgets it again when it refuses the tileset.
    workspace.project.collisionTileset = tileset.get();
    // Every map has it; bringing it back is not an edit of the map.
    model::UndoPause pause(workspace.undo);
    return model::RegisterTileset(workspace, std::move(tileset), std::move(rgba)) != nullptr;
}

} // namespace brixa::io
