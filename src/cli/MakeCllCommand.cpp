// brixa-cli make-cll IMAGE [--load-existing] [--filter]: makes the collision
// set of a tile page as the Make .CLL Wizard does and writes its .cll.

#include "cli/CliSession.h"
#include "io/CollisionProject.h"
#include "io/CollisionSetFile.h"
#include "io/CollisionTileset.h"

#include <cstdio>

namespace brixa::cli {

namespace {

int runMakeCll(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kMakeCll{"make-cll", "IMAGE [--load-existing] [--filter]",
                              "generate the collision set of a tile page (from its .cll with "
                              "--load-existing, keeping only 90% matches with --filter) and "
                              "write it as a .cll; prints the path written",
                              runMakeCll};

const CliCommandRegistration registration(kMakeCll);

int runMakeCll(const std::vector<std::string>& args, const CliContext& context) {
    std::string image;
    bool loadExisting = false;
    bool filter = false;
    for (const std::string& arg : args) {
        if (arg == "--load-existing")
            loadExisting = true;
        else if (arg == "--filter")
            filter = true;
        else if (image.empty() && !arg.empty() && arg[0] != '-')
            image = arg;
        else
            return usageError(kMakeCll);
    }
    if (image.empty())
        return usageError(kMakeCll);

    CliSession session(context);
    model::Workspace& workspace = session.workspace();
    // As when the editor's view is created: the collision tiles come first.
    if (!io::LoadCollisionTileset(workspace))
        return kExitFailed;
    if (!io::BuildCollisionProject(workspace, image, loadExisting, true, filter))
        return kExitFailed;
    if (!io::ExportCollisionSet(workspace))
        return kExitFailed;
    std::printf("%s\n", io::CollisionSetWritePath(image).c_str());
    return kExitOk;
}

} // namespace

} // namespace brixa::cli
