// brixa-cli layer-bmp MAP.brx LAYER OUT.bmp: Export Active Layer to BMP for
// one layer of a map file, chosen by its position in the list or its name.

#include "cli/CliSession.h"
#include "export/ImageExport.h"

namespace brixa::cli {

namespace {

int runLayerBmp(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kLayerBmp{
    "layer-bmp", "MAP.brx LAYER OUT.bmp",
    "write one layer as a 256-colour BMP, or an indexed PNG for a name ending in .png (LAYER: "
    "position in the layer list from 0, or name)",
    runLayerBmp};

const CliCommandRegistration registration(kLayerBmp);

// Layer names are C identifiers, so a number always means a position.
model::MapLayer* findLayer(const model::MapProject& project, const std::string& which) {
    const std::optional<int> position = parseInteger(which);
    int index = 0;
    for (model::MapLayer* layer = project.firstLayer; layer; layer = layer->next, ++index) {
        if (position ? index == *position : layer->nameString() == which)
            return layer;
    }
    return nullptr;
}

int runLayerBmp(const std::vector<std::string>& args, const CliContext& context) {
    if (args.size() != 3 || args[0].empty() || args[1].empty() || args[2].empty())
        return usageError(kLayerBmp);
    CliSession session(context);
    if (!session.loadMap(args[0]))
        return kExitFailed;
    model::Workspace& workspace = session.workspace();
    model::MapLayer* layer = findLayer(workspace.project, args[1]);
    if (!layer)
        return commandFailed("the map has no layer '" + args[1] + "' (" +
                             std::to_string(workspace.project.layerCount()) + " layers)");
    workspace.project.activeLayer = layer;
    return exporting::ExportActiveLayerToBmpFile(workspace, args[2]) ? kExitOk : kExitFailed;
}

} // namespace

} // namespace brixa::cli
