#pragma once

#include "export/ExportReduction.h"
#include "export/targets/MapLayout.h"
#include "model/Workspace.h"

#include <functional>
#include <string>

namespace brixa::exporting {

struct ExportOptions {
    std::string path; // export folder, ending in "/"; empty for the counts report
    int paletteBankOffset = 0;
    int tileIndexOffset = 0;
    int saturationDelta = 0;
    int luminanceDelta = 0;
    bool countsOnly = false;
    // The order of the map arrays' entries; the collision arrays keep cell order.
    MapLayout mapLayout = MapLayout::Cells;
};

// Writes the export files once the reduction and its checks have passed. It
// shows its own wait cursor and result message and may add to the error
// counters. Returns true when it ran to its result message.
using ExportWriter = std::function<bool(model::Workspace&, const ExportOptions&, ExportReduction&)>;

// The whole export: preconditions, tile-group check, reduction, then either
// the counts report (countsOnly) or the overflow checks and the writer. True
// when the counts report was shown or the writer returned true.
bool exportMap(model::Workspace& workspace, const ExportOptions& options,
               const ExportWriter& writeFiles);

// The "Unique Tile Count" command: exportMap in counts mode.
bool showUniqueCounts(model::Workspace& workspace);

// A tileset other than the collision tileset is registered and the project
// says one is loaded.
bool hasUsableTilesets(const model::MapProject& project, const model::TilesetRegistry& registry);

// hasUsableTilesets, else tells the user (counts or export wording).
bool checkTilesetsUsable(model::Workspace& workspace, bool countsOnly);

// Palettes, group 1 and, when withGroup2, group 2, with fresh error counters.
ExportReduction reduceMap(const model::MapProject& project, const model::TilesetRegistry& registry,
                          bool withGroup2);

} // namespace brixa::exporting
