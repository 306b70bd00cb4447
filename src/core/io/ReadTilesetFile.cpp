/*
 * Makes a tileset record, has the image loader fill it and shows a message box on either kind of
 * failure. The path is set before loading because the loader is handed only the record. The
 * returned pointer is null after both failures, and allocationFailed tells them apart.
 */
#include "io/ReadTilesetFile.h"

#include "base/Allocation.h"
#include "io/ImageFile.h"
#include "model/TilesetRegistration.h"

namespace brixa::io {

using platform::MessageButtons;
using platform::MessageIcon;

ReadTilesetResult ReadTilesetFile(model::Workspace& workspace, const std::string& path,
                                  std::vector<uint8_t>& rgba) {
    ReadTilesetResult result;
    result.tileset = base::allocateObject<model::Tileset>();
    if (!result.tileset) {
        workspace.services.messageBox(workspace.title, model::kTilesetAllocationFailedText,
                                      MessageIcon::Warning, MessageButtons::Ok);
        result.allocationFailed = true;
        return result;
    }
    result.tileset->path = path;
    std::string message;
    if (!io::LoadImageFile(*result.tileset, message, rgba)) {
        workspace.services.messageBox(workspace.caption(model::kTileLoadErrorAction), message,
                                      MessageIcon::Warning, MessageButtons::Ok);
        // DestroyTileset needs the record still alive, so it runs before the pointer is reset.
        model::DestroyTileset(*result.tileset);
        result.tileset.reset();
        rgba.clear();
    }
    return result;
}

} // namespace brixa::io
