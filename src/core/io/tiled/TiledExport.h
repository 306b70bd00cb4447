#pragma once

// A Brixa map saved as a Tiled map.
//
// Layers keep their drawing order, name, visibility, lock and parallax; a
// translucent layer gets the opacity kTranslucentOpacity. Entity layers
// become object layers of point objects, the collision layer a tile layer
// of the collision page's tileset. Flips are the GIDs' flip bits.
//
// Every page (tileset) of the map is written beside it as an 8-bit indexed
// PNG with its own pixels and all 256 colours, colour 0 of each bank clear,
// and its own tileset (a .tsx or .tsj named like the image, or embedded).
// A cell drawn in its tile's own bank (the bank of the tile's top-left
// pixel, which is the bank painting gives a cell) refers to that tileset,
// so Tiled shows it as Brixa does. A cell drawn in another bank B refers to
// a second tileset of the page, "<name> bank B", whose PNG has the same
// pixels and bank B's 16 colours in every bank: Tiled shows what the
// console shows. The properties of BrixaProperties.h say which page and
// bank each tileset is, and keep what Tiled has no place for.
//
// Files are named after the map: "level.tmx" gets "level-<id>-<page>.png"
// and "level-<id>-<page>.tsx", "level-<id>-<page>-bank<B>.png" and so on.

#include "io/tiled/TiledWriting.h"
#include "model/IndexedImage.h"
#include "model/MapProject.h"
#include "model/TilesetRegistry.h"

#include <string>
#include <vector>

namespace brixa::io::tiled {

// A translucent layer's opacity; any opacity below 1 reads as translucent.
inline constexpr double kTranslucentOpacity = 0.5;

struct TiledExportOptions {
    CellEncoding encoding = CellEncoding::Zlib;
    bool embedTilesets = false;
};

// An image a tileset shows and where it goes.
struct TilesetImage {
    std::string path;
    model::IndexedImage image;
};

struct TiledExport {
    TiledMap map;
    std::vector<TilesetImage> images;
};

// The Tiled map of the project, to be written at `mapPath` (.tmx or .tmj,
// which also decides between .tsx and .tsj), with the images its tilesets
// show. False with `message` when there is nothing to export or a cell
// names a page that is not loaded, a tile its page does not have or a bank
// past 15 (the first such cell is named).
bool BuildTiledExport(const model::MapProject& project, const model::TilesetRegistry& registry,
                      const std::string& mapPath, const TiledExportOptions& options,
                      TiledExport& out, std::string& message);

// Builds the export and writes it: the images, the tileset files, then the
// map, each file atomically. False with `message` at the first failure.
bool ExportTiledMap(const model::MapProject& project, const model::TilesetRegistry& registry,
                    const std::string& mapPath, const TiledExportOptions& options,
                    std::string& message);

} // namespace brixa::io::tiled
