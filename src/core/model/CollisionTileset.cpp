/*
 * Creates the collision tileset and registers it with the workspace. The image comes from the file
 * at kCollisionTilesPath or, when that cannot be loaded, from the page built into the program.
 * Failure to allocate or to decode either image is shown in a message box and returns false.
 */
#include "model/CollisionTileset.h"

#include "io/BmpReader.h"
#include "io/ImageFile.h"
#include "model/Allocation.h"
#include "model/BuiltInCollisionPage.h"
#include "model/TilesetRegistration.h"

namespace brixa::model {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

bool decodeBuiltInPage(Tileset& tileset, std::string& message, std::vector<uint8_t>& rgba) {
    const std::vector<uint8_t>& bytes = BuiltInCollisionBmp();
    if (!io::ReadBmp(tileset, bytes.data(), bytes.size(), message, rgba))
        return false;
    ComputeTileMetrics(tileset);
    return true;
}

} // namespace

bool LoadCollisionTileset(Workspace& workspace) {
    std::unique_ptr<Tileset> tileset = allocateObject<Tileset>();
    if (!tileset) {
        workspace.services.messageBox(workspace.title, kTilesetAllocationFailedText,
                                      MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    tileset->path = kCollisionTilesPath;
    tileset->isCollisionTileset = true;

    std::string message;
    std::vector<uint8_t> rgba;
    // The built-in page is tried only after the file fails, and a message appears only if both do.
    if (!io::LoadImageFile(*tileset, message, rgba) &&
        !decodeBuiltInPage(*tileset, message, rgba)) {
        workspace.services.messageBox(workspace.caption(kTileLoadErrorAction), message,
                                      MessageIcon::Warning, MessageButtons::Ok);
        DiscardTileset(workspace, *tileset);
        return false;
    }

    // Registration forgets it again when it refuses the tileset.
    workspace.project.collisionTileset = tileset.get();
    return RegisterTileset(workspace, std::move(tileset), std::move(rgba)) != nullptr;
}

} // namespace brixa::model
