/*
 * Takes a map from its preconditions to the point where files are written. exportMap checks the
 * tilesets and the tile groups, reduces the map to its palettes and tiles, and then either reports
 * the counts or checks the limits and hands the reduction to the writer callback. A failed check
 * shows its own message and returns false, so the later steps can rely on the earlier ones. The
 * reduction is a local of exportMap that the writer gets by reference and may change.
 */
#include "export/ExportMap.h"

#include "export/PaletteReduction.h"
#include "export/TileReduction.h"

namespace brixa::exporting {

using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// The suffix is appended to the program title as it stands, so callers pass its leading " - "
// themselves.
void inform(model::Workspace& workspace, const std::string& suffix, const std::string& text,
            MessageIcon icon) {
    workspace.services.messageBox(workspace.title + suffix, text, icon, MessageButtons::Ok);
}

std::string countLine(const char* label, int count, int limit) {
    std::string line = label + std::to_string(count);
    // A count equal to the limit still fits: 16 palettes of 16 print plainly, 17 get the mark. The
    // mark is text alone and stops nothing.
    if (count > limit)
        line += " (Error!!!)";
    return line;
}

} // namespace

bool hasUsableTilesets(const model::MapProject& project, const model::TilesetRegistry& registry) {
    return registry.hasNonCollision() && project.tilesetLoaded;
}

bool checkTilesetsUsable(model::Workspace& workspace, bool countsOnly) {
    if (hasUsableTilesets(workspace.project, workspace.registry))
        return true;
    if (countsOnly)
        inform(workspace, " - Unique Counts", "No tiles to compare against.",
               MessageIcon::Information);
    else
        inform(workspace, " - Export",
               "There are no tiles in the project so there is nothing to export.",
               MessageIcon::Information);
    return false;
}

namespace {

// Group 2 needs a group 1 and is refused in un-optimised mode; tells the user.
// Sets groupingUsed when a layer uses group 2.
bool checkTileGroups(model::Workspace& workspace, bool& groupingUsed) {
    // The flags record which groups occur. A map without graphics layers leaves both false and
    // passes, with groupingUsed set to false.
    bool group1 = false;
    bool group2 = false;
    for (const model::MapLayer* layer = workspace.project.firstLayer; layer; layer = layer->next) {
        // Other layers are skipped, so a tileGroup2 flag on one of them cannot bring group 2 into
        // play.
        if (!layer->isGraphicsLayer())
            continue;
        (tileGroupOf(*layer) == 2 ? group2 : group1) = true;
    }
    // Tested before the un-optimised mode, so a map with nothing but group 2 layers gets this
    // message in either mode.
    if (group2 && !group1) {
        inform(workspace, " - Export", "There must be a tile 1 grouping.", MessageIcon::Warning);
        return false;
    }
    if (workspace.project.unoptimised && group2) {
        inform(workspace, " - Export", "Unoptimized mode cannot use tile grouping.",
               MessageIcon::Warning);
        return false;
    }
    // Written on success only; after a refusal the caller's variable keeps its old value.
    groupingUsed = group2;
    return true;
}

} // namespace

ExportReduction reduceMap(const model::MapProject& project, const model::TilesetRegistry& registry,
                          bool withGroup2) {
    ExportReduction reduction;
    // countsReportText reads this flag later to choose between one tile line and a line per group.
    reduction.groupingUsed = withGroup2;
    reducePalettes(reduction, project, registry, project.unoptimised);
    reduceTiles(reduction, project, registry, 1);
    if (withGroup2)
        reduceTiles(reduction, project, registry, 2);
    return reduction;
}

namespace {

// The counts report's caption suffix and text.
std::string countsReportSuffix(bool unoptimised) {
    return unoptimised ? " - Counts" : " - Unique Counts";
}

std::string countsReportText(const ExportReduction& reduction, bool unoptimised) {
    std::string text = countLine(unoptimised ? "Number of 16 colour palettes: \n\t"
                                             : "Number of unique 16 colour palettes detected: \n\t",
                                 reduction.paletteCount(), kMaxPalettes);
    // This branch needs no group 2 line, because checkTileGroups has already refused an
    // un-optimised map that uses group 2.
    if (unoptimised) {
        text += countLine("\n\nNumber of tiles detected: \n\t", reduction.tileCount(1), kMaxTiles);
    } else if (reduction.groupingUsed) {
        text += countLine("\n\nNumber of unique tiles detected in Group1: \n\t",
                          reduction.tileCount(1), kMaxTiles);
        text += countLine("\n\nNumber of unique tiles detected in Group2: \n\t",
                          reduction.tileCount(2), kMaxGroup2Tiles);
    } else {
        text += countLine("\n\nNumber of unique tiles detected: \n\t", reduction.tileCount(1),
                          kMaxTiles);
    }
    return text;
}

} // namespace

bool exportMap(model::Workspace& workspace, const ExportOptions& options,
               const ExportWriter& writeFiles) {
    if (!checkTilesetsUsable(workspace, options.countsOnly))
        return false;
    bool groupingUsed = false;
    if (!checkTileGroups(workspace, groupingUsed))
        return false;

    ExportReduction reduction;
    {
        // The inner block ends the wait cursor before a message box can open below, which is why
        // reduction is declared outside it.
        platform::ScopedWaitCursor wait(workspace.services);
        reduction = reduceMap(workspace.project, workspace.registry, groupingUsed);
    }

    const bool unoptimised = workspace.project.unoptimised;
    // The report comes before the overflow checks, so a map that is too large still gets its
    // numbers, marked by countLine, and the call returns true.
    if (options.countsOnly) {
        inform(workspace, countsReportSuffix(unoptimised), countsReportText(reduction, unoptimised),
               MessageIcon::Information);
        return true;
    }
    // The offset uses up palette slots: with an offset of 4, 12 palettes make 16 and pass, while
    // 13 make 17 and are refused.
    if (options.paletteBankOffset + reduction.paletteCount() > kMaxPalettes) {
        inform(workspace, " - Palette Overflow",
               "There are more than 16 unique palettes in your exported data.\n\nNOTE: if you "
               "have applied a palette bank offset, this will reduce the over-all number of "
               "palettes that can be exported.  If possible, reduce the bank offset.  If this "
               "isn't possible, the only other solution is to use fewer unique palettes on your "
               "map.",
               MessageIcon::Warning);
        return false;
    }
    // The same sum for the tiles of group 1: an offset of 256 leaves room for 768, so 769 tiles
    // give 1025 and are refused.
    if (options.tileIndexOffset + reduction.tileCount(1) > kMaxTiles) {
        inform(workspace, " - Tile Overflow",
               "There are more than 1024 unique tiles in your exported data.\n\nNOTE: if you "
               "have applied a tile index offset, this will reduce the over-all number of tiles "
               "that can be exported.  If possible, reduce the index offset.  If this isn't "
               "possible, the only other solution is to use fewer unique tiles on your map.",
               MessageIcon::Warning);
        return false;
    }
    // Calling an empty std::function throws, so a missing writer is turned into false here.
    return writeFiles ? writeFiles(workspace, options, reduction) : false;
}

bool showUniqueCounts(model::Workspace& workspace) {
    ExportOptions options;
    options.countsOnly = true;
    // The empty writer is enough, because counts mode returns before the writer is looked at.
    return exportMap(workspace, options, {});
}

} // namespace brixa::exporting
