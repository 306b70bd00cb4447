#pragma once

#include "model/Workspace.h"

#include <string>

namespace brixa::layers {

inline constexpr const char* kImportImageDialogTitle = "Import Tileset As Layer";
inline constexpr const char* kImportedLayerName = "BMP_tilepage";

// Loads the image as a new tileset, as Open Tilesets does, and lays the whole
// tile page out as a new secondary layer "BMP_tilepage" of one cell per tile,
// tile 0 at the top left. Returns the new layer, or null after telling the
// user why (a tileset loaded before the layer was refused stays loaded).
model::MapLayer* ImportLayerFromImageFile(model::Workspace& workspace, const std::string& path);

} // namespace brixa::layers
