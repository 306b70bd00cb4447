// brixa-cli convert IN.brx OUT.brx: brings a map of any version up to version 7
// (version 8 when its layers have background settings).

#include "app/MapFileCommands.h"
#include "cli/CliSession.h"

#include <filesystem>

namespace brixa::cli {

namespace {

int runConvert(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kConvert{
    "convert", "IN.brx OUT.brx",
    "load a map of any version (1 to 8) and save it as version 7 (8 when its layers "
    "use another background kind or pinned blocks)",
    runConvert};

const CliCommandRegistration registration(kConvert);

int runConvert(const std::vector<std::string>& args, const CliContext& context) {
    if (args.size() != 2 || args[0].empty() || args[1].empty())
        return usageError(kConvert);
    CliSession session(context);
    if (!session.loadMap(args[0]))
        return kExitFailed;

    // As Save Map As would: the map now lives at OUT, and the file says so.
    std::error_code error;
    const std::filesystem::path target = std::filesystem::absolute(args[1], error);
    session.workspace().project.path = error ? args[1] : target.lexically_normal().string();
    return app::SaveMap(session.workspace(), false) ? kExitOk : kExitFailed;
}

} // namespace

} // namespace brixa::cli
