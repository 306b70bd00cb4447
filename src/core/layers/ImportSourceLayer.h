#pragma once

#include "layers/ImportSourceData.h"
#include "model/IndexedImage.h"
#include "model/TileCell.h"
#include "model/Workspace.h"

#include <string>
#include <vector>

namespace brixa::layers {

inline constexpr const char* kImportSourceStepName = "Import Layer";

// The tile page and cells that show imported data as the console would: a
// 4-bit tile gets a page tile for each bank the map draws it in, its pixels
// bank x 16 + colour, so a cell's picture needs nothing but its page tile;
// the first bank a tile is drawn in keeps the tile's own number. 8-bit tiles
// keep their numbers and pixels. Cells keep the entries' flips and banks.
struct SourcePage {
    model::IndexedImage image;
    std::vector<model::TileCell> cells; // tile, palette and flips; row-major
    int width = 0;
    int height = 0;
};

// False with `message` when an entry names a tile the tile data lacks.
bool BuildSourcePage(const SourceData& data, SourcePage& page, std::string& message);

// Writes the page as an indexed PNG at `pagePath`, registers it as a new
// tileset and adds a secondary layer `layerName` showing it, as one undo
// step. Returns the layer, or null after telling the user why.
model::MapLayer* ImportSourceLayer(model::Workspace& workspace, const SourceData& data,
                                   const std::string& pagePath, const std::string& layerName);

} // namespace brixa::layers
