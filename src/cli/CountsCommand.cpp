// brixa-cli counts MAP.brx: the "Unique Tile Count" report of a map file.

#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "export/ExportMap.h"
#include "model/Workspace.h"

namespace brixa::cli {

namespace {

// Loads the single map named on the command line into a session of its own and hands the workspace
// to the unique count, reporting a failed load or count through the exit code.
int runCounts(const std::vector<std::string>& args, const CliContext& context);

// runCounts is declared ahead because it and kCounts refer to each other.
const CliCommandInfo kCounts{
    "counts", "MAP.brx",
    "print the numbers of unique palettes and tiles the map would export (Unique Tile Count)",
    runCounts};

const CliCommandRegistration registration(kCounts);

int runCounts(const std::vector<std::string>& args, const CliContext& context) {
    if (args.size() != 1 || args[0].empty())
        return usageError(kCounts);
    CliSession session(context);
    if (!session.loadMap(args[0]))
        return kExitFailed;
    return exporting::showUniqueCounts(session.workspace()) ? kExitOk : kExitFailed;
}

} // namespace

} // namespace brixa::cli
