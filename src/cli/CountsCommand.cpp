// brixa-cli counts MAP.brx: the "Unique Tile Count" report of a map file.

#include "cli/CliCommand.h"
#include "cli/ConsoleServices.h"
#include "export/ExportMap.h"
#include "io/MapFile.h"
#include "model/Workspace.h"
#include "qtcore/QtSettingsStore.h"

namespace brixa::cli {

namespace {

int runCounts(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kCounts{
    "counts", "MAP.brx",
    "print the numbers of unique palettes and tiles the map would export (Unique Tile Count)",
    runCounts};

const CliCommandRegistration registration(kCounts);

int runCounts(const std::vector<std::string>& args, const CliContext& context) {
    if (args.size() != 1 || args[0].empty())
        return usageError(kCounts);
    ConsoleServices services(context.answerYes);
    qtcore::QtSettingsStore settings;
    platform::HeadlessTextures textures;
    model::Workspace workspace(services, settings, textures);
    if (!io::LoadMap(workspace, args[0]))
        return kExitFailed;
    return exporting::showUniqueCounts(workspace) ? kExitOk : kExitFailed;
}

} // namespace

} // namespace brixa::cli
