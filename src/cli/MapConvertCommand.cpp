// brixa-cli convert IN OUT.brx: brings a map of any version up to version 7
// (version 8 when its layers have background settings), or makes a Tiled map
// (.tmx, .tmj) a Brixa map. The output's format follows its extension.

#include "app/MapFileCommands.h"
#include "cli/CliSession.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace brixa::cli {

namespace {

int runConvert(const std::vector<std::string>& args, const CliContext& context);

const CliCommandInfo kConvert{"convert", "IN OUT.brx",
                               "load a map (.brx of any version 1 to 8, or a Tiled .tmx or .tmj) "
                               "and save it as a version 7 .brx (8 when its layers use another "
                               "background kind or pinned blocks)",
                               runConvert};

const CliCommandRegistration registration(kConvert);

// Why no map can be written under this name; empty for a .brx name.
std::string outputRefusal(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".brx")
        return "";
    if (extension == ".tmx" || extension == ".tmj")
        return "cannot write \"" + path + "\": Brixa opens Tiled maps (" + extension +
               ") but does not write them yet; name the output .brx.";
    return "cannot write \"" + path + "\": " +
           (extension.empty() ? std::string("the name has no extension")
                              : "no format brixa-cli writes ends in " + extension) +
           "; name the output .brx.";
}

int runConvert(const std::vector<std::string>& args, const CliContext& context) {
    if (args.size() != 2 || args[0].empty() || args[1].empty())
        return usageError(kConvert);
    if (const std::string refusal = outputRefusal(args[1]); !refusal.empty())
        return commandFailed(refusal);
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
