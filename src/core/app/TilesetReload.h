#pragma once

#include "model/Workspace.h"

#include <set>
#include <string>

namespace brixa::app {

inline constexpr const char* kReloadTilesetStepName = "Reload Tileset";

// What became of a reload.
enum class ReloadOutcome {
    Reloaded,   // the new page is in place, as one undoable step
    Unchanged,  // the file holds the page the tileset already has
    Unreadable, // the file cannot be read now; the old pixels stay
    Declined,   // the user kept the old page rather than lose tiles that cells use
    Refused,    // the new page's texture could not be made; the old page stays
    NoTileset,  // no tileset has that identifier
};

// Reads tile pages again after their files changed on disk (an artist saved
// them in another program) and puts each new page in the place of the old one,
// keeping the tileset's identifier, so every cell keeps its tileset and tile.
class TilesetReloader {
public:
    // Asks first when the new page has fewer tiles than cells use. A page that
    // cannot be read is reported once, until it can be read again.
    ReloadOutcome reload(model::Workspace& workspace, int tilesetId);

private:
    std::set<int> reportedUnreadable_;
};

// The file a tileset's page is read from again: the collision tileset's
// path as it is, any other page found as the map names it (see TilePageFile).
std::string TilePageFileOf(const model::Workspace& workspace, const model::Tileset& tileset);

// How many primary and secondary cells show a tile of the tileset at or past
// `tileCount`: the tiles a page of that many tiles would no longer have.
int CellsPastTile(const model::Workspace& workspace, const model::Tileset& tileset, int tileCount);

} // namespace brixa::app
