#pragma once

// A Tiled map made into a Brixa map: tile layers become tile layers (the one
// whose name or class holds the collision word becomes the collision layer),
// object layers become entity layers, each tileset's image a tile page. What
// the console cannot show is refused with the cells named, never changed.

#include "io/MapFileFormat.h"
#include "io/tiled/TiledMap.h"

#include <string>
#include <vector>

namespace brixa::io::tiled {

inline constexpr const char* kDefaultCollisionWord = "collision";

struct TiledImportOptions {
    // A tile layer whose name or class holds this word (in any case) becomes
    // the collision layer; the first such layer only.
    std::string collisionWord = kDefaultCollisionWord;
    // The entity types' names by number: an object whose type or class is one
    // of them (in any case), or a number, becomes an entity of that type.
    std::vector<std::string> entityTypes;
};

struct TiledImport {
    // The map as if read from a .brx file: header, layers bottom first and
    // the tile pages with identifiers 1, 2, ... in the map's tileset order.
    // The collision layer's cells name identifier header.nextTilesetId + 1,
    // the next one handed out: the collision tileset's once it is loaded.
    MapFileContents contents;
    // What was left out or taken another way, one line each, for the notice
    // shown after opening; empty when the map came over whole.
    std::vector<std::string> notes;
};

// `path` names the map in messages. False with `message` saying what cannot
// be taken and where; `out` is then left empty.
bool ImportTiledMap(const TiledMap& map, const std::string& path, const TiledImportOptions& options,
                    TiledImport& out, std::string& message);

// Reads the .tmx or .tmj file with its tilesets and images and imports it.
bool OpenTiledMap(const std::string& path, const TiledImportOptions& options, TiledImport& out,
                  std::string& message);

// Whether the path's file name ends in .tmx or .tmj (in any case).
bool NamesTiledMap(const std::string& path);

} // namespace brixa::io::tiled
