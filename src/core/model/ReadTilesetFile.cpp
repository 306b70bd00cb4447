/*
 * Loads an image file into a new tileset, which the caller then owns, and tells the user when that
 * fails. Both failures leave the tileset null; allocationFailed is set only when memory ran out.
 */
#include "model/ReadTilesetFile.h"

#include "io/ImageFile.h"
#include "model/Allocation.h"
#include "model/TilesetRegistration.h"

namespace brixa::model {

using platform::MessageButtons;
using platform::MessageIcon;

ReadTilesetResult ReadTilesetFile(Workspace& workspace, const std::string& path,
                                  std::vector<uint8_t>& rgba) {
    ReadTilesetResult result;
    result.tileset = allocateObject<Tileset>();
    if (!result.tileset) {
        workspace.services.messageBox(workspace.title, kTilesetAllocationFailedText,
                                      MessageIcon::Warning, MessageButtons::Ok);
        result.allocationFailed = true;
        return result;
    }
    result.tileset->path = path;
    std::string message;
    if (!io::LoadImageFile(*result.tileset, message, rgba)) {
        workspace.services.messageBox(workspace.caption(kTileLoadErrorAction), message,
                                      MessageIcon::Warning, MessageButtons::Ok);
        // Whatever the failed load left in the tileset or the pixel buffer is dropped, so the
        // caller gets no partial page.
        DestroyTileset(*result.tileset);
        result.tileset.reset();
        rgba.clear();
    }
    return result;
}

} // namespace brixa::model
