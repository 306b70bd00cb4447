/*
 * Turns an image file into a map layer through a chain of model calls: read the tileset, register
 * it, create a layer of matching size and fill it from the tile page. Each call needs the result
 * of the one before, so a null tileset or layer ends the import with null.
 */
#include "layers/ImportLayer.h"

#include "io/ReadTilesetFile.h"
#include "model/FillLayerWithTilePage.h"
#include "model/ProjectEditing.h"
#include "model/TilesetRegistration.h"

namespace brixa::layers {

model::MapLayer* ImportLayerFromImageFile(model::Workspace& workspace, const std::string& path) {
    std::vector<uint8_t> rgba;
    io::ReadTilesetResult read = io::ReadTilesetFile(workspace, path, rgba);
    if (!read.tileset)
        return nullptr;
    // The tile page, the layer and its cells are one step.
    model::UndoStepScope step(workspace.undo, "Import Layer");
    model::Tileset* tileset =
        model::RegisterTileset(workspace, std::move(read.tileset), std::move(rgba));
    if (!tileset)
        return nullptr;
    workspace.services.requestRepaint(); // the tile page gets its new tab

    // Integer division: a strip narrower than a tile at the right or bottom edge adds no column or
    // row.
    const int width = tileset->image.width / model::kTileSize;
    const int height = tileset->image.height / model::kTileSize;
    model::MapLayer* layer = model::CreateLayer(workspace, kImportedLayerName, width, height, 1.0f,
                                                1.0f, model::LayerKind::Secondary, false);
    if (!layer)
        return nullptr;
    model::FillLayerWithTilePage(workspace, *layer, *tileset);
    return layer;
}

} // namespace brixa::layers
