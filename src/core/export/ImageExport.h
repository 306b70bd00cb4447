#pragma once

#include "export/ExportReduction.h"
#include "model/IndexedImage.h"
#include "model/MapLayer.h"
#include "model/TilesetRegistry.h"
#include "model/Workspace.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace brixa::exporting {

// The palettes one layer uses, banks with equal colours 1-15 counted once, in
// the order the layer's cells (row-major) first use them.
struct LayerPalettes {
    std::vector<PaletteKey> uniquePalettes; // position = palette number in the image
    std::unordered_map<PaletteKey, int> paletteNumber;

    int count() const { return int(uniquePalettes.size()); }
};

// Cells whose tileset is missing add nothing.
LayerPalettes CollectLayerPalettes(const model::MapLayer& layer,
                                   const model::TilesetRegistry& registry);

enum class LayerRenderResult { Done, OutOfMemory, MissingTileset };

// Draws the layer into `image` (8 pixels per cell each way, flips applied,
// pixel = palette number x 16 + low 4 bits) with the unique palettes in its
// colour table. A cell whose tile index lies outside its tileset is drawn in
// its palette's colour 0.
LayerRenderResult RenderLayerImage(const model::MapLayer& layer,
                                   const model::TilesetRegistry& registry,
                                   const LayerPalettes& palettes, model::IndexedImage& image);

// "Export Active Layer to BMP...": checks the layer, asks for the file and
// writes the 256-colour BMP. True when the file was written.
bool ExportActiveLayerToBmp(model::Workspace& workspace);
// The same, writing to `path` instead of asking.
bool ExportActiveLayerToBmpFile(model::Workspace& workspace, const std::string& path);

// "Export Active Tileset": writes the active tileset's image as a BMP. True
// when the file was written; false when there is no active tileset, the
// dialog was cancelled or the writer failed (it says why).
bool ExportActiveTileset(model::Workspace& workspace);
bool ExportActiveTilesetToFile(model::Workspace& workspace, const std::string& path);

// "Export Active Tileset's Palette": its 16 banks as a palette file for paint
// programs, JASC-PAL, GIMP or Adobe by the chosen name's extension. True when
// written; false without an active tileset, on Cancel or when the write
// failed (it says why).
bool ExportActiveTilesetPalette(model::Workspace& workspace);
bool ExportActiveTilesetPaletteToFile(model::Workspace& workspace, const std::string& path);

} // namespace brixa::exporting
