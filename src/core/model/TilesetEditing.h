#pragma once

#include "model/Workspace.h"

#include <memory>
#include <string>

namespace brixa::model {

inline constexpr const char* kUpdateTilesetStepName = "Update Tileset";
inline constexpr const char* kRemoveTilesetStepName = "Remove Tileset";

// Puts `replacement` (its texture uploaded, its name set) in the place of the
// tileset with identifier `id`, as one undoable step: the replacement takes
// the identifier and the collision role, the old tileset (pixels, palette,
// size, texture) goes to the history, and the cells of the tileset take the
// palette banks of the new image. Null, with nothing changed, when no tileset
// has that identifier; the replacement is then discarded. `pageFileFollows`:
// the caller has written the new page to its file, and undo and redo write
// the page they bring back there too.
Tileset* ReplaceTileset(Workspace& workspace, int id, std::unique_ptr<Tileset> replacement,
                        const std::string& stepName = kUpdateTilesetStepName,
                        bool pageFileFollows = false);

// Takes the tileset out of the project as one undoable step: cells that show
// it show tile 0 of the collision tileset, the next tileset becomes the active
// one and its brush goes. False when there is no such tileset.
bool RemoveTileset(Workspace& workspace, int id);

} // namespace brixa::model
