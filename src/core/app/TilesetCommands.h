#pragma once

#include "io/ImageFile.h"
#include "model/Workspace.h"

#include <string>
#include <vector>

namespace brixa::app {

inline constexpr const char* kTilesetFilter = io::kTilePageFilter;
inline constexpr const char* kTilesetDefaultExtension = ".bmp";

// Where tileset dialogs start: "DefTilesetPath" when the preferences ask for
// it, else the folder of the last tileset chosen.
std::string TilesetStartFolder(const model::Workspace& workspace);

// Reads and registers each image in turn, reporting those that fail; stops
// when no Tileset record can be made. The last one registered becomes the
// active tileset. Returns how many were registered. The loop of Open
// Tilesets, shared with images dropped on the view.
int LoadTilesetFiles(model::Workspace& workspace, const std::vector<std::string>& paths);

// File > Open Tilesets: reads and registers each chosen image. Returns how
// many tilesets were registered.
int OpenTilesets(model::Workspace& workspace);

// Replaces the active tileset's image with another of the same width and at
// least its height, keeping its identifier (and so every cell that uses it).
// True when it was replaced.
bool UpdateActiveTileset(model::Workspace& workspace);

// How many primary and secondary cells use a tileset, and how many of those
// show a blank tile (or a tile the tileset does not have).
struct TilesetUse {
    int total = 0;
    int blank = 0;
};
TilesetUse CountTilesetUse(const model::Workspace& workspace, const model::Tileset& tileset);

// The question Remove Active Tileset asks for that use.
std::string RemoveTilesetQuestion(const TilesetUse& use);

// Removes the active tileset after asking when cells use it; those cells
// become tile 0 of the collision tileset. True when it was removed.
bool RemoveActiveTileset(model::Workspace& workspace);

} // namespace brixa::app
