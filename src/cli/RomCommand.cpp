// brixa-cli rom BASE.gba MAP.brx OUT.gba: the Run Map ROM image of a map file,
// written to OUT.gba and not launched.

#include "cli/CliSession.h"
#include "rom/RomAssembly.h"

namespace brixa::cli {

namespace {

int runRom(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kRom{"rom", "BASE.gba MAP.brx OUT.gba",
                          "append the packed map to a copy of the base ROM, as Run Map does, and "
                          "write it to OUT.gba",
                          runRom};

const CliCommandRegistration registration(kRom);

int runRom(const std::vector<std::string>& args, const CliContext& context) {
    if (args.size() != 3 || args[0].empty() || args[1].empty() || args[2].empty())
        return usageError(kRom);
    CliSession session(context);
    if (!session.loadMap(args[1]))
        return kExitFailed;
    return rom::AssembleRomImage(session.workspace(), args[0], args[2]) ? kExitOk : kExitFailed;
}

} // namespace

} // namespace brixa::cli
