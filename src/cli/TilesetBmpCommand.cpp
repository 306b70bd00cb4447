// brixa-cli tileset-bmp MAP.brx TILESET_ID OUT.bmp: Export Active Tileset for
// one tileset of a map file.

#include "cli/CliSession.h"
#include "export/ImageExport.h"

namespace brixa::cli {

namespace {

// Exports one tileset of a map by loading the map, making the requested tileset the active one and
// calling the export that works on the active tileset.
int runTilesetBmp(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kTilesetBmp{"tileset-bmp", "MAP.brx TILESET_ID OUT.bmp",
                                 "write the image of the map's tileset with that identifier as "
                                 "an 8-bit BMP (an indexed PNG for a name ending in .png)",
                                 runTilesetBmp};

const CliCommandRegistration registration(kTilesetBmp);

int runTilesetBmp(const std::vector<std::string>& args, const CliContext& context) {
    // Any count other than three leaves id empty, and the test below then stops before it reads
    // args.
    const std::optional<int> id = args.size() == 3 ? parseInteger(args[1]) : std::nullopt;
    if (!id || args[0].empty() || args[2].empty())
        return usageError(kTilesetBmp);
    CliSession session(context);
    if (!session.loadMap(args[0]))
        return kExitFailed;
    model::Workspace& workspace = session.workspace();
    // Checked first, so that activeTilesetId is only set to a tileset the registry holds.
    if (!workspace.registry.find(*id))
        return commandFailed("the map has no tileset with identifier " + std::to_string(*id));
    workspace.project.activeTilesetId = *id;
    return exporting::ExportActiveTilesetToFile(workspace, args[2]) ? kExitOk : kExitFailed;
}

} // namespace

} // namespace brixa::cli
